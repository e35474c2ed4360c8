#pragma once
// The server's front door: one thread accepts connections, reads each request head (and a
// small body) under a deadline, caps the connections one address may hold, and sends what is
// left of answers; a pool of workers serves complete requests. Idle, slow and half-sent
// connections, and slow readers, cost a socket and a buffer, never a worker; requests still
// sending a body may hold at most half the workers, so that the rest stay free for the others.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "connection.h"

namespace gallery {

struct FrontLimits {
  size_t workers = 128;
  size_t perAddress = 64;                                 // open connections of one address; 0: any number
  Clock::duration headTimeout = std::chrono::seconds(5);  // from the accept or the first byte to a whole head
  Clock::duration keepAlive = std::chrono::seconds(10);   // idle time between requests
  Clock::duration silence = std::chrono::seconds(30);     // longest wait for one read, or for an answer to move
  Clock::duration stopGrace = std::chrono::seconds(10);   // for requests in progress after stop()
  uint64_t maxBody = 8u << 20;                            // how long a body of unknown length may take
};

class HttpFront {
 public:
  // Serves one request from the stream, as httplib's per-request step does; `closeConnection`
  // asks for a "Connection: close" answer, `closed` reports that the request asked for one.
  using Serve = std::function<bool(httplib::Stream&, bool closeConnection, bool& closed)>;

  HttpFront(FrontLimits limits, Serve serve);
  ~HttpFront();

  int bind(const std::string& host, int port);  // the port (chosen by the OS for 0), or -1
  void run();                                   // serves until stop(); then finishes requests in progress
  void stop();                                  // from any thread

 private:
  void accept();
  void onEvent(Connection& c);
  void dispatchIfComplete(Connection& c);
  void afterAnswer(Connection& c);
  void sweep();
  void beginStop();
  void takeReturns();
  void watch(Connection& c, uint32_t events);
  void close(Connection& c);
  void refuse(Connection& c, const std::string& answer);
  void drain(Connection& c);
  void resumeAccepting();

  void work();
  Connection::Then serveOne(Connection& c);
  bool nextArrivesAtOnce(Connection& c);

  FrontLimits limits_;
  Serve serve_;
  size_t maxBodyReaders_;
  int listenFd_ = -1, epollFd_ = -1;
  int wakeFd_ = -1;  // a worker gave a connection back
  int stopFd_ = -1;  // readable from stop() on, for good
  bool acceptPaused_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> largeInProgress_{0};  // requests with bodies over a megabyte

  // Front thread only.
  std::unordered_map<Connection*, std::unique_ptr<Connection>> conns_;
  std::unordered_map<std::string, size_t> perAddress_;
  std::vector<std::unique_ptr<Connection>> graveyard_;  // closed, freed after the current round

  // Shared with the workers.
  std::mutex mu_;
  std::condition_variable ready_;
  std::deque<Connection*> complete_;  // requests received whole
  std::deque<Connection*> bodies_;    // requests whose body is still to come
  size_t readingBodies_ = 0;
  std::vector<std::pair<Connection*, Connection::Then>> returns_;
  bool quit_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace gallery
