/*
 * Drives one TCP connection with plain socket calls, so that a test decides when bytes are sent
 * and read. The constructor connects or leaves fd_ at -1. Reads wait in poll before recv, which
 * keeps them within their bound. A failed send, or a recv that returns zero or less, sets ended_,
 * and nothing clears it.
 */
#include "raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gallery::test {

RawClient::RawClient(int port, const std::string& from, int receiveBuffer) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  // Set before connect, because the TCP handshake settles the window scale from the buffer size.
  if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  // Sends never block the test for long: the server may have stopped reading on purpose.
  timeval bound{30, 0};
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(uint16_t(port));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawClient::~RawClient() {
  if (fd_ >= 0) close(fd_);
}

bool RawClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      ended_ = true;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

std::string RawClient::readUntil(std::string_view until, std::chrono::seconds bound) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + bound;
  // An empty `until` would be found at position 0, so it is tested first; readToEnd relies on
  // this.
  while (until.empty() || got.find(until) == std::string::npos) {
    // Recomputed on each pass, so bytes that trickle in cannot stretch the bound.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
    char buf[4096];
    ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) {
      ended_ = true;
      break;
    }
    got.append(buf, size_t(n));
  }
  return got;
}

bool RawClient::endedWithin(std::chrono::milliseconds bound) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  while (!ended_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
    char buf[4096];
    // The bytes read here are dropped, so a later readUntil will not return them.
    if (recv(fd_, buf, sizeof buf, 0) <= 0) ended_ = true;
  }
  return true;
}

void allowDescriptors(size_t n) {
  rlimit r{};
  getrlimit(RLIMIT_NOFILE, &r);
  rlim_t want = r.rlim_cur + n;
  if (r.rlim_cur < want) {
    // With a soft limit of 1024, n = 600 asks for 1624, or gets the hard limit if that is lower.
    r.rlim_cur = std::min(want, r.rlim_max);
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

}  // namespace gallery::test
