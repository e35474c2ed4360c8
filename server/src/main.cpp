// fetelune-server: the gallery server of Fetelune (handler, media host, contest pages,
// house-ad lists, prize page), and its operator's admin commands.
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "admin.h"
#include "config.h"
#include "http_server.h"
#include "text.h"

namespace {
const char* kUsage =
    "usage: fetelune-server --data DIR [--port N] [--listen ADDR] [--db CONNINFO] [--public-url URL]\n"
    "                       [--threads N] [--db-pool N] [--max-body BYTES] [--list-cache-ms N] [--trust-proxy]\n"
    "                       [--fixed-time \"YYYY-MM-DD HH:MM:SS\"] [--ids-per-hour 5] [--ids-per-day 20]\n"
    "                       [--votes-per-address 3] [--reporter-age-hours 24]\n"
    "                       [--max-conns-per-addr N] [--media-accel /PREFIX/] [--quiet]\n"
    "       fetelune-server admin --data DIR [--db CONNINFO] [--fixed-time ...] COMMAND ...\n"
    "                                                          (admin help: fetelune-server admin)\n"
    "What one address can do (an IPv6 address counts by its /64):\n"
    "  --ids-per-hour, --ids-per-day  new common ids it is issued in an hour, in a day (0: no limit)\n"
    "  --votes-per-address            goods, and reports, of one entry counted from it (0: no limit)\n"
    "  --reporter-age-hours           a report helps hide an entry only from a reporter known that long\n"
    "                                 (by its common id or its address), one per address (0: at once)\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The word admin counts only as the very first argument. It is then taken out, so parseConfig
  // reads the options alike in both modes.
  bool admin = !args.empty() && args[0] == "admin";
  if (admin) args.erase(args.begin());
  if (!admin && !args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  gallery::Config cfg;
  std::vector<std::string> rest;
  try {
    // What the parser does not take ends up in rest: the command words for runAdmin, whereas for
    // the server anything left there is an unknown option.
    cfg = gallery::parseConfig(args, rest);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fetelune-server: %s\n%s", e.what(), admin ? gallery::kAdminUsage : kUsage);
    return 2;
  }
  // Set before the split into admin and server, so both work at the fixed time.
  if (cfg.fixedTime) gallery::stopClockAt(*cfg.fixedTime);
  if (admin) return gallery::runAdmin(cfg, rest);
  if (!rest.empty()) {
    std::fprintf(stderr, "fetelune-server: unknown option %s\n%s", rest[0].c_str(), kUsage);
    return 2;
  }

  // SIGINT and SIGTERM stop the server cleanly; a thread waits for them.
  sigset_t sigs;
  sigemptyset(&sigs);
  sigaddset(&sigs, SIGINT);
  sigaddset(&sigs, SIGTERM);
  // Blocked before HttpServer is constructed, because a new thread inherits the mask of the thread
  // that creates it. In a thread that left them unblocked, either signal would take its default
  // action and end the process instead of waking sigwait.
  pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
  // A write to a connection the client has closed now fails with EPIPE instead of killing the
  // process.
  signal(SIGPIPE, SIG_IGN);

  try {
    gallery::HttpServer server(cfg);
    int port = server.bind();
    if (port <= 0) {
      std::fprintf(stderr, "fetelune-server: cannot listen on %s:%d\n", cfg.listen.c_str(), cfg.port);
      return 1;
    }
    std::thread waiter([&] {
      int sig = 0;
      sigwait(&sigs, &sig);
      server.stop();
    });
    waiter.detach();
    if (!cfg.quiet) {
      std::printf("fetelune-server listening on %s:%d (%s)\n", cfg.listen.c_str(), port,
                  cfg.db.empty() ? "SQLite" : "PostgreSQL");
      // With stdout going to a pipe or file the line would stay in the buffer while run() blocks,
      // and a script waiting for it would see nothing.
      std::fflush(stdout);
    }
    server.run();
  } catch (const std::exception& e) {
    // Failures while starting or serving exit with 1, and bad arguments with 2, so a caller can
    // tell them apart.
    std::fprintf(stderr, "fetelune-server: %s\n", e.what());
    return 1;
  }
  return 0;
}
