#pragma once
// A real fetelune-server on a free loopback port, on SQLite or on a throwaway PostgreSQL cluster,
// and the small client calls the tests make to it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pg_cluster.h"
#include "server_process.h"
#include "store.h"

namespace gallery::test {

using nlohmann::json;

enum class Backend { Sqlite, Postgres };
inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

class ServerTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  // Options of every start. The list cache is off, so that changes made with the admin command
  // show at once; CacheTest covers the cache.
  virtual std::vector<std::string> serverOptions() const { return {"--list-cache-ms", "0"}; }
  // Runs before the first start, with the database (and its cluster) ready but untouched.
  virtual void prepareData() {}
  void startServer();
  // Ends the server with a signal (SIGKILL: a crash) and forgets it.
  void killServer(int sig) {
    server_->kill(sig);
    server_.reset();
  }

  // Posts a form to the handler and parses the JSON answer (fails the test if it is not JSON).
  // `from` is the caller's address: any of 127.0.0.0/8, all of which reach the server.
  json post(const httplib::Params& form, const std::string& from = "127.0.0.1");
  httplib::Result get(const std::string& path, const httplib::Headers& headers = {});
  std::string admin(const std::vector<std::string>& args, int expectCode = 0);

  std::string newCommonId(const httplib::Params& links = {}, const std::string& from = "127.0.0.1");
  // A common id as if the server had issued it to `address` that many seconds ago.
  std::string commonIdIssuedAgo(int64_t seconds, const std::string& address);
  // Uploads a small real picture; extra fields are added to the form.
  json upload(const std::string& table, const httplib::Params& extra = {}, int variant = 0);
  int64_t uploadOk(const std::string& table, const httplib::Params& extra = {}, int variant = 0);
  json getInfo(const std::string& table, const std::string& sort, int page, int count,
               const httplib::Params& extra = {});

  const std::string& dataDir() const { return dir_.path(); }
  const std::string& db() const { return db_; }
  int port() const { return server_->port(); }
  pid_t serverPid() const { return server_->pid(); }
  double serverMemoryMb(const std::string& field = "VmRSS") const { return server_->memoryMb(field); }

 private:
  testkit::TempDir dir_;
  std::unique_ptr<testkit::PgCluster> pg_;
  std::string db_;
  std::unique_ptr<testkit::ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
  std::unique_ptr<Store> store_;  // the test's own view of the database, opened when first needed
};

// An upload the server answered: its entry, its two pictures, and the sample it sent.
struct AnsweredUpload {
  int64_t id;
  std::string mediaId, thumbId;
  int variant;
};

// A small real PNG of a sweet (cached), and its Base64.
const std::string& samplePng(int variant = 0);
std::string sampleBase64(int variant = 0);
// One PNG chunk: length, type, data, CRC.
std::string pngChunk(const std::string& type, const std::string& data);
// A hand-made PNG with valid CRCs: one IHDR of the given size, one IDAT with `idat`, IEND.
std::string craftPng(uint32_t width, uint32_t height, const std::string& idat);

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

#define FETELUNE_ON_BOTH_DATABASES(Suite) \
  INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName)

}  // namespace gallery::test
