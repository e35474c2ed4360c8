/*
 * Moves bytes between a client socket and the buffers of its Connection. The stream's read hands
 * out buffered input before it receives more, and its write passes answers to send, which keeps
 * what the socket refuses for a later flush. The stream's waits go through one poll loop that also
 * watches the stop descriptor.
 */
#include "connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace gallery {

namespace {
// What the socket takes of `size` bytes without waiting; -1 when the connection is broken.
ssize_t sendSome(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) done += size_t(n);
    else if (n < 0 && errno == EINTR) continue;
    else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    else return -1;
  }
  return ssize_t(done);
}
}  // namespace

bool Connection::send(const char* data, size_t size) {
  // New bytes may go straight to the socket only when nothing older waits, or they would overtake
  // it; this also spares a copy.
  if (pendingOut() == 0) {
    ssize_t n = sendSome(fd, data, size);
    if (n < 0) return false;
    data += n;
    size -= size_t(n);
  }
  out.append(data, size);
  return flush();
}

// True means the connection still works, not that everything went out; pendingOut() tells what is
// left.
bool Connection::flush() {
  if (pendingOut() > 0) {
    ssize_t n = sendSome(fd, out.data() + sent, pendingOut());
    if (n < 0) return false;
    sent += size_t(n);
  }
  if (pendingOut() == 0) {
    // clear() alone would keep the memory, so above 64 KiB the string is swapped for an empty one.
    if (out.capacity() > (64u << 10)) std::string().swap(out);  // a large answer's buffer goes
    out.clear();
    sent = 0;
  }
  return true;
}

void numericAddress(const sockaddr* addr, socklen_t len, std::string& host, int& port) {
  char h[NI_MAXHOST], p[NI_MAXSERV];
  if (getnameinfo(addr, len, h, sizeof h, p, sizeof p, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    host.clear();
    port = 0;
    return;
  }
  host = h;
  port = std::atoi(p);
}

bool ConnectionStream::wait(short events, Clock::time_point limit) const {
  for (;;) {
    auto now = Clock::now();
    auto until = std::min(limit, stopBy_);
    if (now >= until) return false;
    pollfd fds[2] = {{c_.fd, events, 0}, {stopFd_, POLLIN, 0}};
    // After the stop is seen its descriptor is left out, because while it stays readable it would
    // wake each poll at once and spin the loop.
    bool watchStop = stopBy_ == Clock::time_point::max();
    // Rounded up, so a last fraction of a millisecond does not become 0 and spin the loop; waits
    // are cut to a minute to fit an int and then repeated.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    int n = ::poll(fds, watchStop ? 2 : 1, int(std::min<int64_t>(ms, 60000)));
    if (n < 0 && errno != EINTR) return false;
    if (n <= 0) continue;
    if (watchStop && fds[1].revents) stopBy_ = Clock::now() + limits_.stopGrace;
    if (fds[0].revents) return true;  // readiness, or an error the next call reports
  }
}

bool ConnectionStream::is_readable() const {
  return c_.used < c_.in.size() || wait(POLLIN, std::min(limits_.readBy, Clock::now() + limits_.silence));
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (c_.used == c_.in.size()) {
    // An answer the client must see before it sends more ("100 Continue") goes out first.
    while (c_.pendingOut() > 0)
      if (!c_.flush() || (c_.pendingOut() > 0 && !wait(POLLOUT, Clock::now() + limits_.silence))) return -1;
    c_.in.clear();
    c_.used = 0;
    // More than asked is fine: what follows this request stays buffered for the next one.
    char buf[16384];
    for (;;) {
      ssize_t n = ::recv(c_.fd, buf, sizeof buf, 0);
      if (n > 0) {
        c_.in.append(buf, size_t(n));
        break;
      }
      // 0 tells the parser that the client closed its side; a timeout or broken connection gives
      // -1.
      if (n == 0) return 0;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      if (!wait(POLLIN, std::min(limits_.readBy, Clock::now() + limits_.silence))) return -1;
    }
  }
  size_t n = std::min(size, c_.in.size() - c_.used);
  std::memcpy(ptr, c_.in.data() + c_.used, n);
  c_.used += n;
  consumed_ += n;
  return ssize_t(n);
}

// Reports the full size even when part of it still waits in out, so the parser does not offer
// those bytes again.
ssize_t ConnectionStream::write(const char* ptr, size_t size) { return c_.send(ptr, size) ? ssize_t(size) : -1; }

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = c_.peer;
  port = c_.peerPort;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (getsockname(c_.fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    numericAddress(reinterpret_cast<sockaddr*>(&addr), len, ip, port);
  } else {
    ip.clear();
    port = 0;
  }
}

}  // namespace gallery
