// Three servers on one PostgreSQL database and one media folder behind nginx (server/deploy/):
// uploads, goods and lists go through nginx while one server is killed, and nothing answered is
// lost, counted twice or seen differently by the servers that are left.
#include <signal.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "nginx_front.h"
#include "server_fixture.h"

namespace gallery::test {
namespace {

const char* kHandler = "/sp/app/platebook/PlatebookHandler.php";

json postTo(httplib::Client& c, const httplib::Params& form) {
  auto r = c.Post(kHandler, form);
  if (!r || r->status != 200) return json();
  json a = json::parse(r->body, nullptr, false);
  return a.is_discarded() ? json() : a;
}

// Every entry of a table's "new" list as one server lists it: id to its goods.
std::map<int64_t, int64_t> listedBy(int port, const std::string& table) {
  httplib::Client c("127.0.0.1", port);
  std::map<int64_t, int64_t> goods;
  for (int page = 0;; ++page) {
    json a = postTo(c, {{"proc", "getinfo"}, {"sort", "new"}, {"app_id", table}, {"page", std::to_string(page)},
                        {"count", "50"}});
    if (!a.is_object() || a["data"].empty()) break;
    for (auto& e : a["data"]) goods[e["id"].get<int64_t>()] = e["good"].get<int64_t>();
  }
  return goods;
}

class ProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testkit::NginxFront::executable().empty())
      GTEST_SKIP() << "nginx is not installed (scripts/deps installs nginx-light)";
    pg_ = std::make_unique<testkit::PgCluster>();
    pg_->createDatabase("fetelune");
    // Every caller comes through nginx from 127.0.0.1: the per-address limits would count them
    // all as one; the limits have tests of their own.
    const std::vector<std::string> options = {"--trust-proxy", "--media-accel", "/_fetelune_media/",
                                              "--list-cache-ms", "0", "--ids-per-hour", "0", "--ids-per-day", "0",
                                              "--votes-per-address", "0"};
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
      servers_.push_back(std::make_unique<testkit::ServerProcess>(data_.path(), pg_->conninfo(), options));
      ports.push_back(servers_.back()->port());
    }
    nginx_ = std::make_unique<testkit::NginxFront>(nginxDir_.path(), ports, data_.path() + "/media");
  }

  int frontPort() const { return nginx_->port(); }
  std::vector<int> livePorts() const {
    std::vector<int> ports;
    for (auto& s : servers_)
      if (s->running()) ports.push_back(s->port());
    return ports;
  }

  testkit::TempDir data_{"fetelune-proxy-data"}, nginxDir_{"fetelune-proxy-nginx"};
  std::unique_ptr<testkit::PgCluster> pg_;
  std::vector<std::unique_ptr<testkit::ServerProcess>> servers_;
  std::unique_ptr<testkit::NginxFront> nginx_;
};

// What the children's requests came to, as they were sent before or after the kill.
struct Outcomes {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<AnsweredUpload> uploads;
  std::set<std::string> gaveGood;  // the children whose good was answered at least once
  int failedInFlight = 0, failedAfterKill = 0, answeredAfterKill = 0;

  void record(bool ok, bool afterKill) {
    if (ok) answeredAfterKill += afterKill;
    else ++(afterKill ? failedAfterKill : failedInFlight);
    cv.notify_all();
  }
};

TEST_F(ProxyTest, AServerKilledMidwayLosesNothingAnsweredAndNoRequestNginxCouldRetry) {
  constexpr int kUploaders = 8, kEach = 24, kKillAfter = 40, kGivers = 12, kGoodsEach = 12;
  httplib::Client setup("127.0.0.1", frontPort());
  json first = postTo(setup, {{"proc", "upload"}, {"app_id", "alvetta"}, {"image", sampleBase64(0)},
                              {"thumbnail", sampleBase64(0)}});
  ASSERT_EQ(first["result"], true) << first.dump();
  const int64_t liked = first["id"];
  std::vector<std::string> children;
  for (int i = 0; i < kGivers; ++i)
    children.push_back(postTo(setup, {{"proc", "getcommonid"}, {"app_id", "fetelune"}})["common_id"]);

  Outcomes out;
  std::atomic<bool> killed{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kUploaders; ++t)
    threads.emplace_back([&, t] {
      httplib::Client front("127.0.0.1", frontPort());
      front.set_read_timeout(60);
      for (int i = 0; i < kEach; ++i) {
        bool afterKill = killed.load();
        int variant = (t + i) % 4;
        json a = postTo(front, {{"proc", "upload"}, {"app_id", "alvetta"}, {"user_id", "kid" + std::to_string(t)},
                                {"image", sampleBase64(variant)}, {"thumbnail", sampleBase64(variant)}});
        std::lock_guard lock(out.mu);
        bool ok = a.is_object() && a["result"] == true;
        if (ok) out.uploads.push_back({a["id"], a["media_id"], a["thumb_id"], variant});
        out.record(ok, afterKill);
      }
    });
  // Each child gives the same picture a good again and again, round the servers.
  for (const std::string& child : children)
    threads.emplace_back([&, child] {
      httplib::Client front("127.0.0.1", frontPort());
      for (int i = 0; i < kGoodsEach; ++i) {
        bool afterKill = killed.load();
        json a = postTo(front, {{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(liked)},
                                {"common_id", child}});
        std::lock_guard lock(out.mu);
        bool ok = a.is_object() && a["result"] == true;
        if (ok) out.gaveGood.insert(child);
        out.record(ok, afterKill);
      }
    });
  {
    std::unique_lock lock(out.mu);
    out.cv.wait(lock, [&] { return out.uploads.size() >= size_t(kKillAfter); });
  }
  servers_[1]->kill(SIGKILL);  // returns once the process is gone and its sockets are closed
  killed = true;
  for (auto& t : threads) t.join();

  ASSERT_GT(out.answeredAfterKill, 0) << "the kill came after every request had been sent";
  // Only what the killed server held when it died can fail: nginx sends no upload or good twice.
  // Everything asked after it died goes to the others.
  EXPECT_EQ(out.failedAfterKill, 0);
  EXPECT_LE(out.failedInFlight, kUploaders + kGivers);
  const auto& answered = out.uploads;

  // Each child's good counts once on every server left, however many times and through whichever
  // server it was sent (one in flight at the kill may have counted unanswered).
  for (int port : livePorts()) {
    int64_t goods = listedBy(port, "alvetta")[liked];
    EXPECT_GE(goods, int64_t(out.gaveGood.size())) << "server at " << port;
    EXPECT_LE(goods, int64_t(kGivers)) << "server at " << port;
  }

  // Every answered upload is listed by each server that is left, and its pictures come whole
  // through nginx from the shared folder.
  std::set<int64_t> ids;
  for (auto& u : answered) ids.insert(u.id);
  for (int port : livePorts()) {
    auto listed = listedBy(port, "alvetta");
    for (int64_t id : ids) EXPECT_TRUE(listed.count(id)) << "entry " << id << " not listed by the server at " << port;
  }
  httplib::Client front("127.0.0.1", frontPort());
  for (auto& u : answered) {
    for (auto& m : {u.mediaId, u.thumbId}) {
      auto r = front.Get("/media/" + m + ".png:thumb");
      ASSERT_TRUE(r);
      ASSERT_EQ(r->status, 200) << "entry " << u.id;
      EXPECT_EQ(r->body, samplePng(u.variant)) << "entry " << u.id;
      EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
      EXPECT_EQ(r->get_header_value("ETag"), "\"" + m + "\"");
      EXPECT_EQ(r->get_header_value_count("Cache-Control"), 1u);
    }
  }
}

TEST_F(ProxyTest, GoodsCountOnceAcrossServersAndHiddenPicturesStayHidden) {
  httplib::Client front("127.0.0.1", frontPort());
  json up = postTo(front, {{"proc", "upload"}, {"app_id", "alvetta"}, {"image", sampleBase64(0)},
                           {"thumbnail", sampleBase64(0)}});
  ASSERT_EQ(up["result"], true) << up.dump();
  const int64_t entry = up["id"];
  const std::string id = std::to_string(entry), media = up["media_id"];

  // Twelve children, each giving a good twice: the requests go round the three servers.
  constexpr int kChildren = 12;
  for (int child = 0; child < kChildren; ++child) {
    json cid = postTo(front, {{"proc", "getcommonid"}, {"app_id", "fetelune"}});
    ASSERT_EQ(cid["result"], true) << cid.dump();
    for (int again = 0; again < 2; ++again)
      ASSERT_EQ(postTo(front, {{"proc", "good"}, {"app_id", "alvetta"}, {"id", id},
                               {"common_id", cid["common_id"].get<std::string>()}})["result"],
                true);
  }
  for (int port : livePorts()) EXPECT_EQ(listedBy(port, "alvetta")[entry], kChildren) << "server at " << port;

  // The proxy sends the file, the server decides: a hidden picture is not found through nginx,
  // and nginx's internal location cannot be asked for directly.
  EXPECT_EQ(front.Get("/media/" + media + ".png")->status, 200);
  EXPECT_EQ(front.Get("/_fetelune_media/" + media.substr(0, 2) + "/" + media + ".png")->status, 404);
  ASSERT_EQ(testkit::runAdmin(data_.path(), pg_->conninfo(), {"hide", id}), 0);
  EXPECT_EQ(front.Get("/media/" + media + ".png")->status, 404);
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void replaceIn(std::string& text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The production site as shipped, read by nginx itself (-t): only what names this machine
// (certificates, addresses, the place of the locations file) is put in the test's folder.
TEST(NginxSite, TheShippedSiteWithTlsIsValid) {
  if (testkit::NginxFront::executable().empty() || access("/usr/bin/openssl", X_OK) != 0)
    GTEST_SKIP() << "nginx or openssl is not installed (scripts/deps installs nginx-light)";
  testkit::TempDir dir("fetelune-nginx-site");
  const std::string d = dir.path();
  ASSERT_EQ(testkit::runCommand({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                 "-subj", "/CN=gallery.example", "-keyout", d + "/key.pem", "-out", d + "/cert.pem"}),
            0);
  std::string site = readText(FETELUNE_SOURCE_DIR "/server/deploy/fetelune-gallery.conf");
  replaceIn(site, "/etc/letsencrypt/live/gallery.example/fullchain.pem", d + "/cert.pem");
  replaceIn(site, "/etc/letsencrypt/live/gallery.example/privkey.pem", d + "/key.pem");
  replaceIn(site, "/etc/nginx/fetelune-locations.conf", FETELUNE_SOURCE_DIR "/server/deploy/fetelune-locations.conf");
  // nginx -t opens no socket; loopback addresses keep the machine's own out of the file all the same.
  replaceIn(site, "listen 80;\n    listen [::]:80;", "listen 127.0.0.1:1;");
  replaceIn(site, "listen 443 ssl http2;\n    listen [::]:443 ssl http2;", "listen 127.0.0.1:2 ssl http2;");
  std::ofstream(d + "/site.conf") << site;
  std::ofstream(d + "/nginx.conf") << "pid " << d << "/nginx.pid;\nerror_log " << d << "/error.log;\nevents {}\n"
                                   << "http {\n  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d
                                   << "/proxy;\n  include " << d << "/site.conf;\n}\n";
  int status = testkit::runCommand(
      {testkit::NginxFront::executable(), "-t", "-q", "-p", d, "-c", d + "/nginx.conf", "-e", d + "/error.log"});
  EXPECT_EQ(status, 0) << readText(d + "/error.log");
}

}  // namespace
}  // namespace gallery::test
