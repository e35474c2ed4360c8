/*
 * Builds the configuration in one pass over the arguments, then checks and completes it once they
 * have been read, so the order of options does not matter to rules that join two of them. A branch
 * that needs a value pulls it through a helper that converts it or throws; what no branch knows
 * goes to the caller's rest.
 */
#include "config.h"

#include <stdexcept>

#include "text.h"

namespace gallery {

Config parseConfig(const std::vector<std::string>& args, std::vector<std::string>& rest) {
  Config c;
  // Tells a limit typed by the operator from the default, even when both are 64, so --trust-proxy
  // does not wipe it.
  bool capGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      // Steps over the value, so the loop does not take it for an option; a still names the option
      // for the error text.
      return args[++i];
    };
    auto number = [&]() -> int64_t {
      auto v = parseInt(value());
      if (!v || *v < 0) throw std::invalid_argument(a + " needs a non-negative number");
      return *v;
    };
    auto moment = [&]() -> int64_t {
      auto t = parseLocalDateTime(value());
      if (!t) throw std::invalid_argument(a + " needs a local time \"YYYY-MM-DD HH:MM:SS\" that exists");
      return *t;
    };
    if (a == "--data") c.dataDir = value();
    else if (a == "--db") c.db = value();
    else if (a == "--listen") c.listen = value();
    else if (a == "--port") c.port = int(number());
    else if (a == "--public-url") c.publicUrl = value();
    else if (a == "--threads") c.threads = size_t(number());
    else if (a == "--max-conns-per-addr") c.maxConnsPerAddr = size_t(number()), capGiven = true;
    else if (a == "--db-pool") c.dbPool = size_t(number());
    else if (a == "--max-body") c.maxBody = size_t(number());
    else if (a == "--list-cache-ms") c.listCacheMs = number();
    else if (a == "--trust-proxy") c.trustProxy = true;
    else if (a == "--media-accel") c.mediaAccel = value();
    else if (a == "--ids-per-hour") c.idsPerHour = number();
    else if (a == "--ids-per-day") c.idsPerDay = number();
    else if (a == "--votes-per-address") c.votesPerAddress = number();
    else if (a == "--reporter-age-hours") c.reporterAgeHours = number();
    else if (a == "--quiet") c.quiet = true;
    else if (a == "--fixed-time") c.fixedTime = moment();
    else rest.push_back(a);
  }
  if (c.dataDir.empty()) throw std::invalid_argument("--data DIR is required");
  // The shortest accepted form is like /a/, as // has no name between its slashes.
  if (!c.mediaAccel.empty() && (c.mediaAccel.size() < 3 || c.mediaAccel.front() != '/' || c.mediaAccel.back() != '/' ||
                                c.mediaAccel.find_first_of(" \t\r\n") != std::string::npos))
    throw std::invalid_argument("--media-accel wants a path like /_media/, not " + c.mediaAccel);
  if (c.reporterAgeHours > 876000) throw std::invalid_argument("--reporter-age-hours is at most 876000 (a century)");
  if (c.threads == 0) c.threads = 1;
  // Behind a proxy every connection comes from the proxy; it is the one to limit its clients.
  if (c.trustProxy && !capGiven) c.maxConnsPerAddr = 0;
  // Needs the thread count already raised to at least 1, or 0 threads would leave an empty pool: 8
  // threads give 8, 128 give 32.
  if (c.dbPool == 0) c.dbPool = c.threads < 32 ? c.threads : 32;
  while (!c.publicUrl.empty() && c.publicUrl.back() == '/') c.publicUrl.pop_back();
  return c;
}

}  // namespace gallery
