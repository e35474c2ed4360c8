#pragma once
// A real HTTP server on a free loopback port, for the storage classes that fetch and send.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "runtime/http.h"
#include "runtime/timer.h"

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request per connection: a kept-alive one would hold stop() for its whole timeout.
    server.set_keep_alive_max_count(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();  // stop() only reaches a running server
  }
  ~LoopbackServer() {
    server.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Waits for every transfer in flight and runs what they handed to the main thread.
  static void finishTransfers() {
    auto& http = rt::Http::shared();
    while (http.inFlight() > 0) http.waitForCompletion(std::chrono::steady_clock::now() + std::chrono::seconds(30));
    rt::runDue();
  }

  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};
