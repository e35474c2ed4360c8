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

namespace {
const char* kUsage =
    "usage: fetelune-server --data DIR [--port N] [--listen ADDR] [--db CONNINFO] [--public-url URL]\n"
    "                       [--threads N] [--db-pool N] [--max-body BYTES] [--list-cache-ms N] [--trust-proxy]\n"
    "                       [--max-conns-per-addr N] [--quiet]\n"
    "       fetelune-server admin --data DIR [--db CONNINFO] COMMAND ...   (admin help: fetelune-server admin)\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool admin = !args.empty() && args[0] == "admin";
  if (admin) args.erase(args.begin());
  if (!admin && !args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  gallery::Config cfg;
  std::vector<std::string> rest;
  try {
    cfg = gallery::parseConfig(args, rest);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fetelune-server: %s\n%s", e.what(), admin ? gallery::kAdminUsage : kUsage);
    return 2;
  }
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
  pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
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
      std::fflush(stdout);
    }
    server.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fetelune-server: %s\n", e.what());
    return 1;
  }
  return 0;
}
