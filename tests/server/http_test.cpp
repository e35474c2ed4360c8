// The media host, house-ad lists, prize page and the limits of what a request may carry.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "demo_art.h"
#include "server_fixture.h"

namespace gallery::test {
namespace {

using HttpTest = ServerTest;

TEST_P(HttpTest, MediaIsServedBySuffixWithCachingHeaders) {
  json up = upload("alvetta");
  ASSERT_EQ(up["result"], true);
  std::string media = up["media_id"], thumb = up["thumb_id"];
  // All three spellings give the same bytes; a suffix chooses no other size.
  for (std::string suffix : {"", ":orig", ":large"}) {
    auto r = get("/media/" + media + ".png" + suffix);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << suffix;
    EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(r->body, samplePng());
    EXPECT_NE(r->get_header_value("Cache-Control").find("max-age"), std::string::npos);
  }
  EXPECT_EQ(get("/media/" + thumb + ".png:orig")->status, 200);
  // The ETag goes back exactly as received, quotes included. A 304 then spares the client a second
  // download of a picture it already holds.
  auto etag = get("/media/" + media + ".png")->get_header_value("ETag");
  EXPECT_EQ(get("/media/" + media + ".png", {{"If-None-Match", etag}})->status, 304);
}

TEST_P(HttpTest, MediaIdsCannotReachOtherFiles) {
  json up = upload("alvetta");
  std::string media = up["media_id"];
  // The bait is a real file directly above the media directory, with its own name as its content.
  // A path that escapes would find something to serve, and the body check below would notice.
  std::ofstream(dataDir() + "/secret.png") << "secret";
  // The paths climb with dots plain and encoded, name a directory made of the id's first two
  // characters, put text after a valid name, change the case of the extension, and ask for a
  // well-formed id that no picture has.
  for (std::string path : std::vector<std::string>{"/media/../gallery.sqlite3", "/media/..%2fgallery.sqlite3", "/media/%2e%2e/secret.png", "/media/../secret.png",
        "/media/" + media.substr(0, 2) + "/" + media + ".png", "/media/" + media + ".png/../../secret.png",
        "/media/" + media + ".png:../../x", "/media/" + media + ".PNG", "/media/0123456789abcdef0123456789abcdef.png",
        "/media/" + media + "%00.png", "/media/secret.png", "/static/../secret.png", "/static/%2e%2e/secret.png"}) {
    auto r = get(path);
    ASSERT_TRUE(r) << path;
    // Either status will do, since a path may be turned down as malformed or simply match nothing;
    // what counts is that no file comes back.
    EXPECT_TRUE(r->status == 404 || r->status == 400) << path << " -> " << r->status;
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << path;
  }
}

TEST_P(HttpTest, ControlCharactersInPathsAreRefused) {
  std::ofstream(dataDir() + "/static/ok.txt") << "plain";
  // Fetched plainly first to show that the file exists and is served, so the 400s below are due to
  // the control characters and not to a missing file.
  auto plain = get("/static/ok.txt");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->get_header_value("Content-Type"), "text/plain");
  // A NUL would end the file name before the extension the type is taken from.
  for (std::string path : {"/static/ok.txt%00.html", "/static/ok.txt%00", "/static/ok%0a.txt", "/static/%7fok.txt",
                           "/static/ok.txt%1f.html", "/gallery/%00", "/healthz%0d%0a"}) {
    auto r = get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 400) << path;
    EXPECT_EQ(r->body.find("plain"), std::string::npos) << path;
  }
}

TEST_P(HttpTest, HouseAdListsComeFromBannersOrTheOperatorsList) {
  std::ofstream(dataDir() + "/banner.png", std::ios::binary) << drawBanner(0);
  admin({"banner-add", "cookies", dataDir() + "/banner.png"});
  // The two refusals differ in their expected outcome: 2 for a name that is not acceptable, 1
  // further down for a file that turns out not to be a PNG.
  admin({"banner-add", "../evil", dataDir() + "/banner.png"}, 2);
  std::ofstream(dataDir() + "/notpng.png") << "nope";
  admin({"banner-add", "bad", dataDir() + "/notpng.png"}, 1);

  std::string base = "http://127.0.0.1:" + std::to_string(port());
  auto r = get("/sp/ad_system/link.php?os=ios");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "text/plain; charset=utf-8");
  // Each line is picture address, comma, link. Both are absolute and built on the host and port
  // the test connects to, and a banner without an operator's list links to the gallery page.
  EXPECT_EQ(r->body, base + "/sp/ad_system/banner/cookies.png," + base + "/gallery/\n");
  auto img = get("/sp/ad_system/banner/cookies.png");
  EXPECT_EQ(img->status, 200);
  EXPECT_EQ(img->get_header_value("Content-Type"), "image/png");

  std::ofstream(dataDir() + "/ads.txt") << "https://a.example/1.png,https://a.example/app1\r\n\r\nno comma here\n"
                                        << "https://a.example/2.png,https://a.example/app2,extra\n";
  admin({"ads-set", "en", "and", dataDir() + "/ads.txt"});
  // The stored list is tidied: the CRLF becomes a plain newline, the blank line and the one
  // without a comma are dropped, and a third field is kept as it is.
  EXPECT_EQ(get("/sp/ad_system_en/link.php?os=and")->body,
            "https://a.example/1.png,https://a.example/app1\nhttps://a.example/2.png,https://a.example/app2,extra\n");
  // The list was set for "and" only, so "ios" in the same language still gets the banner lines.
  EXPECT_EQ(get("/sp/ad_system_en/link.php?os=ios")->body, get("/sp/ad_system/link.php?os=and")->body);  // defaults
  EXPECT_EQ(get("/sp/ad_system/link.php?os=windows")->status, 400);
  std::ofstream(dataDir() + "/bad.txt") << "javascript:alert(1),https://x\n";
  admin({"ads-set", "ja", "all", dataDir() + "/bad.txt"}, 1);
}

TEST_P(HttpTest, PrizePageAndUnknownPaths) {
  auto r = get("/gallery/");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("<html"), std::string::npos);
  EXPECT_EQ(get("/nothing/here")->status, 404);
  EXPECT_EQ(get("/sp/app/platebook/PlatebookHandler.php")->status, 404);  // the handler takes posts only
}

TEST_P(HttpTest, OversizedBodiesAreRefusedBeforeTheyAreRead) {
  // Headers announcing 100 MB and a few bytes of it; the answer must come without the rest. (A
  // server that waited for the body would close after its read timeout, without a 413.)
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Bounds each recv to 60 seconds, so a server that never answers fails the test instead of
  // hanging it.
  timeval bound{60, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::string head =
      "POST /sp/app/platebook/PlatebookHandler.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000000\r\n\r\nproc=upload&image=";
  // MSG_NOSIGNAL makes a send on a closed connection return an error; otherwise SIGPIPE would end
  // the whole test program.
  ASSERT_EQ(send(fd, head.data(), head.size(), MSG_NOSIGNAL), ssize_t(head.size()));
  std::string answer;
  char buf[512];
  // Reads until the status line is complete, as it may arrive in pieces. A close, an error or the
  // timeout ends the loop as well, and the check below then fails on what did arrive.
  for (ssize_t n; answer.find("\r\n") == std::string::npos && (n = recv(fd, buf, sizeof buf, 0)) > 0;)
    answer.append(buf, size_t(n));
  close(fd);
  // rfind with position 0 looks at the start only, so this is a prefix test.
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;

  // A body just over the cap, sent in full, is refused too; the server carries on.
  httplib::Client c("127.0.0.1", port());
  // 9u << 20 is 9437184 bytes of image data alone.
  auto r = c.Post("/sp/app/platebook/PlatebookHandler.php", "proc=upload&app_id=alvetta&image=" + std::string(9u << 20, 'A'),
                  "application/x-www-form-urlencoded");
  // No answer at all is acceptable here, because the server may close while the client is still
  // sending. The two checks after it prove that nothing was stored and that the server still
  // works.
  if (r) {
    EXPECT_EQ(r->status, 413);  // else the connection was closed before all of it was sent
  }
  EXPECT_TRUE(getInfo("alvetta", "new", 0, 8)["data"].empty());
  EXPECT_EQ(upload("alvetta")["result"], true);
}

TEST_P(HttpTest, TheDemoSeedIsIdempotentAndLively) {
  admin({"seed-demo"});
  json contest = post({{"proc", "getcontest"}, {"app_id", "fetelune"}});
  ASSERT_EQ(contest["exists"], true);
  std::string table = contest["data"]["table_name"];
  json first = getInfo(table, "new", 0, 8);
  EXPECT_GE(first["data"].size(), 3u);
  EXPECT_FALSE(getInfo(table, "contest", 0, 8)["data"].empty());
  EXPECT_FALSE(post({{"proc", "getaward"}, {"table", table}, {"page", "0"}})["data"].empty());
  admin({"seed-demo"});
  // first was read before the second seeding. An equal total and the same contest id show that the
  // repeat added nothing, and the loop below that the pictures listed then are still served.
  EXPECT_EQ(getInfo(table, "new", 0, 8)["total"], first["total"]);
  EXPECT_EQ(post({{"proc", "getcontest"}, {"app_id", "fetelune"}})["data"]["id"], contest["data"]["id"]);
  for (auto& e : first["data"]) {
    auto r = get("/media/" + e["thumb_id"].get<std::string>() + ".png");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  EXPECT_NE(get("/sp/ad_system/link.php?os=and")->body.find("/sp/ad_system/banner/"), std::string::npos);
}

FETELUNE_ON_BOTH_DATABASES(HttpTest);

}  // namespace
}  // namespace gallery::test
