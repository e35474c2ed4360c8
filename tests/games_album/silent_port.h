#pragma once
// A loopback port where no server answers: connections wait in its queue, never served, until
// the port is closed, which resets every one of them. A test that closes it only where it settles
// sees each failure arrive there, as it does each answer of a server it holds.
namespace albumtest {

class SilentPort {
 public:
  // Listens on that port (a free one for 0).
  explicit SilentPort(int port = 0);
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  int port() const { return port_; }
  // Resets the connections waiting; until listen() a connection is refused at once.
  void close();
  // Takes connections again, on the same port; false when that failed.
  bool listen();

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace albumtest
