#pragma once
// A bare TCP connection to the server, for what a well-behaved HTTP client never does: send a
// head in pieces, stay idle, declare a body it never sends. It may come from any address of
// 127.0.0.0/8 (all of it is loopback), so that tests can act as several callers.
#include <chrono>
#include <string>
#include <string_view>

namespace gallery::test {

class RawClient {
 public:
  // A `receiveBuffer` of a few KB makes a client that reads slowly: the server's answer stops
  // moving once that much is in flight.
  RawClient(int port, const std::string& from = "127.0.0.1", int receiveBuffer = 0);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool send(std::string_view bytes);  // false once the server has closed or reset the connection
  // Reads until `until` appears, the server closes, or `bound` passes; returns what came.
  std::string readUntil(std::string_view until, std::chrono::seconds bound);
  std::string readToEnd(std::chrono::seconds bound) { return readUntil({}, bound); }
  // Whether the server ends the connection (close or reset) within `bound`.
  bool endedWithin(std::chrono::milliseconds bound);
  bool ended() const { return ended_; }

 private:
  int fd_ = -1;
  bool ended_ = false;
};

// Lets this process hold `n` more descriptors, for tests that open hundreds of connections.
void allowDescriptors(size_t n);

}  // namespace gallery::test
