#pragma once
// nginx in front of gallery servers, as server/deploy/ ships it: the shipped locations
// (fetelune-locations.conf) inside a configuration of the test's own, plain HTTP on a free
// loopback port, everything nginx writes in a temporary folder.
#include <sys/types.h>

#include <string>
#include <vector>

namespace gallery::testkit {

struct NginxShape {
  // 0: one process that does everything (a test ends it as it ends a server); else a master
  // with this many workers, as in production.
  int workers = 0;
  // Idle connections kept open to the servers (production keeps some; 0: one per request, so a
  // test never depends on when nginx notices that a killed server closed them).
  int keepalive = 0;
  // Also serves /static/ from this folder itself, without a server: the load run's anchor.
  std::string staticDir;
};

class NginxFront {
 public:
  static std::string executable();  // "" when nginx is not installed

  // Spreads requests over the servers at these loopback ports; sends pictures from mediaDir.
  NginxFront(const std::string& dir, const std::vector<int>& serverPorts, const std::string& mediaDir,
             NginxShape shape = {});
  ~NginxFront();
  NginxFront(const NginxFront&) = delete;
  NginxFront& operator=(const NginxFront&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }  // with workers 0, the one process that answers

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace gallery::testkit
