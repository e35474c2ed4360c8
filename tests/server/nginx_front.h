#pragma once
// nginx in front of gallery servers, as server/deploy/ ships it: the shipped locations
// (fetelune-locations.conf) inside a configuration of the test's own, plain HTTP on a free
// loopback port, everything nginx writes in a temporary folder. One process (no master), so that
// the test can end it as it ends a server.
#include <sys/types.h>

#include <string>
#include <vector>

namespace gallery::test {

class NginxFront {
 public:
  static std::string executable();  // "" when nginx is not installed

  // Spreads requests over the servers at these loopback ports; sends pictures from mediaDir.
  NginxFront(const std::string& dir, const std::vector<int>& serverPorts, const std::string& mediaDir);
  ~NginxFront();
  NginxFront(const NginxFront&) = delete;
  NginxFront& operator=(const NginxFront&) = delete;

  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace gallery::test
