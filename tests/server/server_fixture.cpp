/*
 * Runs a server process for each test and turns form posts into parsed JSON. SetUp fixes the
 * order: database, then prepareData, then the server, then a client bound to its port. The upload,
 * list and common id helpers build a form and go through post, which records a test failure when
 * the answer is missing or malformed. The free functions at the end make the pictures, either
 * drawn and cached or assembled chunk by chunk.
 */
#include "server_fixture.h"

#include <signal.h>

#include <map>
#include <mutex>

#include "base64.h"
#include "demo_art.h"
#include "png_check.h"
#include "text.h"

namespace gallery::test {

// gtest accepts only letters, digits and underscores in these names.
std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void ServerTest::SetUp() {
  // A server refusing a body early closes while the client still writes: that write must fail,
  // not end the test process.
  signal(SIGPIPE, SIG_IGN);
  if (GetParam() == Backend::Postgres) {
    // No fsync in the test cluster: the tests kill servers, never the machine.
    pg_ = std::make_unique<testkit::PgCluster>(false);
    pg_->createDatabase("fetelune");
    db_ = pg_->conninfo();
  }
  prepareData();
  startServer();
}

void ServerTest::startServer() {
  server_ = std::make_unique<testkit::ServerProcess>(dir_.path(), db_, serverOptions());
  // Built after the server because it needs that server's port; a restart must replace both.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  client_->set_read_timeout(30);
}

json ServerTest::post(const httplib::Params& form, const std::string& from) {
  httplib::Client other("127.0.0.1", port());
  other.set_interface(from);  // the source address the connection is made from
  // The shared client serves the default address; `other` opens no connection unless it is the one
  // posting.
  auto r = (from == "127.0.0.1" ? *client_ : other).Post("/sp/app/platebook/PlatebookHandler.php", form);
  if (!r) {
    ADD_FAILURE() << "no answer: " << httplib::to_string(r.error());
    // An empty object lets the caller carry on: a["result"] reads as null, and a.value(...) gives
    // its default.
    return json::object();
  }
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/json; charset=utf-8");
  try {
    return json::parse(r->body);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not JSON: " << r->body;
    return json::object();
  }
}

httplib::Result ServerTest::get(const std::string& path, const httplib::Headers& headers) {
  return client_->Get(path.c_str(), headers);
}

std::string ServerTest::admin(const std::vector<std::string>& args, int expectCode) {
  std::string out;
  // args must hold at least the command, since at(0) throws on an empty list.
  EXPECT_EQ(testkit::runAdmin(dir_.path(), db_, args, &out), expectCode) << args.at(0);
  return out;
}

std::string ServerTest::newCommonId(const httplib::Params& links, const std::string& from) {
  httplib::Params form = links;
  form.emplace("proc", "getcommonid");
  form.emplace("app_id", "fetelune");
  json a = post(form, from);
  EXPECT_EQ(a["result"], true) << a.dump();
  return a.value("common_id", "");
}

std::string ServerTest::commonIdIssuedAgo(int64_t seconds, const std::string& address) {
  // Opened on the first call and kept for the rest of the test, beside the server's own use of the
  // same database.
  if (!store_) store_ = std::make_unique<Store>(dir_.path(), db_, 1);
  return store_->commonIdFor({}, {address, nowEpoch() - seconds}).value();
}

json ServerTest::upload(const std::string& table, const httplib::Params& extra, int variant) {
  httplib::Params form = {{"proc", "upload"}, {"app_id", table}};
  for (auto& kv : extra) form.insert(kv);
  // Params is a multimap, so a default added next to a caller's field would send both. Checking
  // count first lets a test replace a picture, even with an empty one.
  if (!form.count("image")) form.emplace("image", sampleBase64(variant));
  if (!form.count("thumbnail")) form.emplace("thumbnail", sampleBase64(variant));
  return post(form);
}

int64_t ServerTest::uploadOk(const std::string& table, const httplib::Params& extra, int variant) {
  json a = upload(table, extra, variant);
  EXPECT_EQ(a["result"], true) << a.dump();
  // -1 stands for an answer without an id.
  return a.value("id", int64_t(-1));
}

json ServerTest::getInfo(const std::string& table, const std::string& sort, int page, int count,
                         const httplib::Params& extra) {
  httplib::Params form = {{"proc", "getinfo"},
                          {"sort", sort},
                          {"app_id", table},
                          {"page", std::to_string(page)},
                          {"count", std::to_string(count)}};
  for (auto& kv : extra) form.insert(kv);
  json a = post(form);
  EXPECT_EQ(a["result"], true) << a.dump();
  return a;
}

const std::string& samplePng(int variant) {
  static std::mutex mu;
  static std::map<int, std::string> cache;
  std::lock_guard lock(mu);
  // References into a std::map survive later insertions, and a drawn picture is not changed again,
  // so callers may keep the result after the lock is released.
  auto& png = cache[variant];
  if (png.empty()) png = drawSweet("alvetta", variant, 54, 72);
  return png;
}

std::string sampleBase64(int variant) { return base64Encode(samplePng(variant)); }

std::string pngChunk(const std::string& type, const std::string& data) {
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16 & 255), char(v >> 8 & 255), char(v & 255)};
  };
  // The CRC covers type and data but not the length. A chunk with no data is therefore 12 bytes: 4
  // of length, 4 of type, 4 of CRC.
  return be32(uint32_t(data.size())) + type + data + be32(crc32(type + data));
}

std::string craftPng(uint32_t width, uint32_t height, const std::string& idat) {
  std::string ihdr;
  // Big-endian, high byte first: 1025 becomes 0, 0, 4, 1. With the five bytes added below, the
  // header data is 13 bytes long.
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr += char(v >> s & 255);
  ihdr += std::string{8, 6, 0, 0, 0};  // 8-bit RGBA, no interlace
  // `idat` goes in as given, without compression, so a test can pass bytes that are not zlib data
  // under a correct CRC.
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) + pngChunk("IEND", "");
}

}  // namespace gallery::test
