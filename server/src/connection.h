#pragma once
// One client connection of the HTTP front, and the stream a worker reads its request from and
// writes its answer to (the parser behind the front speaks through httplib::Stream).
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "request_head.h"

namespace gallery {

using Clock = std::chrono::steady_clock;

struct Connection {
  enum class State {
    Waiting,   // idle between requests
    Reading,   // a request head (and a small body) is arriving
    Busy,      // a worker has it
    Flushing,  // the front sends what is left of an answer
    Draining,  // answered and shut for writing: the rest of what the client sends is dropped
  };
  enum class Then { KeepAlive, Drain, Close };  // what follows an answer

  int fd = -1;
  std::string peer;  // numeric address: callers are counted and told apart by it
  int peerPort = 0;
  std::string in;    // bytes received; those from `used` on are not yet given to the parser
  size_t used = 0;
  std::string out;   // answer bytes from `sent` on are not yet taken by the socket
  size_t sent = 0;
  State state = State::Reading;
  Clock::time_point deadline;  // when the front gives up on the current state
  uint32_t watching = 0;       // the epoll events asked for; 0: not in the epoll set
  RequestHead head;            // of the request a worker has
  bool bodyToCome = false;     // its body was not awaited in the front
  Then then = Then::Close;
  size_t drained = 0;

  std::string_view unread() const { return std::string_view(in).substr(used); }
  void compact() {
    in.erase(0, used);
    used = 0;
  }
  size_t pendingOut() const { return out.size() - sent; }
  // Sends after what is pending, as much as the socket takes now, and keeps the rest; false
  // when the connection is broken.
  bool send(const char* data, size_t size);
  bool flush();
};

// Serves the connection's buffered bytes first, then its socket; every wait for input is
// bounded by the silence limit, by the deadline of the whole request, and, once `stopFd`
// becomes readable, by a short grace. Answers never wait: what the socket does not take is
// left in the connection for the front to send, so a client that reads slowly holds no worker.
class ConnectionStream final : public httplib::Stream {
 public:
  struct Limits {
    Clock::time_point readBy;  // the whole request must have arrived by then
    Clock::duration silence;   // longest wait for one read
    Clock::duration stopGrace;
  };
  ConnectionStream(Connection& c, Limits limits, int stopFd) : c_(c), limits_(limits), stopFd_(stopFd) {}

  // Bytes given to the parser since the start.
  size_t consumed() const { return consumed_; }

  bool is_readable() const override;
  bool is_writable() const override { return c_.fd >= 0; }
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return c_.fd; }

 private:
  bool wait(short events, Clock::time_point limit) const;

  Connection& c_;
  Limits limits_;
  int stopFd_;
  mutable Clock::time_point stopBy_ = Clock::time_point::max();
  size_t consumed_ = 0;
};

// The numeric address and port of a socket address, as the parser reports them to handlers.
void numericAddress(const sockaddr* addr, socklen_t len, std::string& host, int& port);

}  // namespace gallery
