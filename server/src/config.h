#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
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
  std::string mediaAccel;            // --media-accel /PREFIX/: the proxy sends visible pictures itself
  // What one address can do (an IPv6 address counts by its /64); 0 in a limit: no limit.
  int64_t idsPerHour = 5;            // --ids-per-hour: new common ids one address is issued in an hour
  int64_t idsPerDay = 20;            // --ids-per-day: and in a day
  int64_t votesPerAddress = 3;       // --votes-per-address: goods (and reports) of one entry from one address
  int64_t reporterAgeHours = 24;     // --reporter-age-hours: how long a reporter must be known to help hide
  bool quiet = false;                // --quiet: no start-up line
  std::optional<int64_t> fixedTime;  // --fixed-time "YYYY-MM-DD HH:MM:SS": the clock stands there (epoch)
  std::string appId = "fetelune";

  std::string mediaDir() const { return dataDir + "/media"; }
  std::string adsDir() const { return dataDir + "/ads"; }
  std::string staticDir() const { return dataDir + "/static"; }
};

// Reads the options shared by the server and the admin commands; unknown options are left in
// `rest` in their order. Throws std::invalid_argument with a usage message on bad input.
Config parseConfig(const std::vector<std::string>& args, std::vector<std::string>& rest);

}  // namespace gallery
