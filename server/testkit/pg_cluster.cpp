/*
 * Creates a PostgreSQL cluster in a fresh directory and tears it down again. The constructor finds
 * the binaries, makes the directory, then runs initdb and pg_ctl through run(), which turns a
 * non-zero status into an exception carrying the setup log. From then on conninfo() gives the way
 * in, and createDatabase() uses it to reach the built-in "postgres" database and add others.
 */
#include "pg_cluster.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "sql.h"

namespace gallery::testkit {

namespace fs = std::filesystem;

std::string PgCluster::binDir() {
  std::vector<fs::path> found;
  std::error_code ec;
  // With the error code, a missing directory gives an empty loop, and so "", instead of an
  // exception.
  for (auto& v : fs::directory_iterator("/usr/lib/postgresql", ec))
    if (fs::exists(v.path() / "bin" / "initdb") && fs::exists(v.path() / "bin" / "pg_ctl")) found.push_back(v.path() / "bin");
  if (found.empty()) return "";
  // Versions compare as numbers: as text "9.6" would sort after "16", while atoi gives 9 and 16,
  // so 16 comes last and is taken.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  return found.back().string();
}

// Commands run through the shell; every path in them is ours (mkdtemp under /tmp).
std::string PgCluster::run(const std::string& command) const {
  std::string cmd = command;
  if (geteuid() == 0) cmd = "runuser -u nobody -- " + cmd;
  cmd += " >>" + dir_ + "/setup.log 2>&1";
  if (int rc = std::system(cmd.c_str()); rc != 0) {
    std::string log;
    if (FILE* f = fopen((dir_ + "/setup.log").c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
      fclose(f);
    }
    throw std::runtime_error("PostgreSQL command failed (" + std::to_string(rc) + "): " + command + "\n" + log);
  }
  return "";
}

PgCluster::PgCluster(bool durable, int sharedBuffersMb) : bin_(binDir()) {
  if (bin_.empty())
    throw std::runtime_error(
        "PostgreSQL server binaries not found under /usr/lib/postgresql/*/bin (install the Debian package "
        "postgresql; scripts/deps does)");
  std::string tmpl = "/tmp/fetelune-pg-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  // mkdtemp makes the directory for its owner alone, so nobody must own it before initdb can write
  // there.
  if (geteuid() == 0) {
    struct passwd* pw = getpwnam("nobody");
    if (!pw) throw std::runtime_error("no user nobody to run PostgreSQL as");
    if (chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) throw std::runtime_error("chown failed");
  }
  run(bin_ + "/initdb -D " + dir_ + "/data -U fetelune --auth=trust --no-sync -E UTF8 --locale=C.UTF-8");
  // With TCP off, the port only names the socket file inside dir_, so clusters side by side can
  // all use 5432.
  std::string opts = "-c listen_addresses='' -k " + dir_ + " -c max_connections=200 -c shared_buffers=" +
                     std::to_string(sharedBuffersMb) + "MB";
  if (!durable) opts += " -c fsync=off -c synchronous_commit=off";
  // -w waits, for up to 60 s, until the server accepts connections, so conninfo() works once the
  // constructor returns.
  run(bin_ + "/pg_ctl -D " + dir_ + "/data -w -t 60 -l " + dir_ + "/server.log -o \"" + opts + "\" start");
}

PgCluster::~PgCluster() {
  try {
    // An immediate stop skips the final checkpoint, which is of no use to data deleted next. No
    // exception may leave a destructor.
    run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop");
  } catch (...) {
  }
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string PgCluster::conninfo(const std::string& db) const {
  return "host=" + dir_ + " port=5432 user=fetelune dbname=" + db;
}

void PgCluster::createDatabase(const std::string& db) {
  auto c = openPostgres(conninfo("postgres"));
  c->script("CREATE DATABASE \"" + db + "\"");
}

}  // namespace gallery::testkit
