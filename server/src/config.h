#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace gallery {

struct Config {
  std::string dataDir;               // --data: SQLite file, media/, ads/, static/
  std::string db;                    // --db: PostgreSQL connection string; empty for SQLite
  std::string listen = "127.0.0.1";  // --listen
  int port = 8642;                   // --port (0: any free port, printed on start)
  std::string publicUrl;             // --public-url: how clients reach us; default http://listen:port
  size_t threads = 128;              // --threads: HTTP worker threads (each request in progress holds one)
  size_t maxConnsPerAddr = 64;       // --max-conns-per-addr: open connections of one address (0: any)
  size_t dbPool = 0;                 // --db-pool: database connections; default min(threads, 32)
  size_t maxBody = 8u << 20;         // --max-body: request body cap in bytes
  int64_t listCacheMs = 1000;        // --list-cache-ms: how long "new"/"pop" pages are kept (0: off)
  bool trustProxy = false;           // --trust-proxy: take the caller's address from X-Forwarded-For
  bool quiet = false;                // --quiet: no start-up line
  std::string appId = "fetelune";

  std::string mediaDir() const { return dataDir + "/media"; }
  std::string adsDir() const { return dataDir + "/ads"; }
  std::string staticDir() const { return dataDir + "/static"; }
};

// Reads the options shared by the server and the admin commands; unknown options are left in
// `rest` in their order. Throws std::invalid_argument with a usage message on bad input.
Config parseConfig(const std::vector<std::string>& args, std::vector<std::string>& rest);

}  // namespace gallery
