#pragma once
// A real HTTP server on a free loopback port whose answers the test scripts, and that records
// every request it received, with the form fields in the order they were sent.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/http.h"

namespace nettest {

struct Recorded {
  std::string method;
  std::string path;    // without the query
  std::string target;  // with the query
  std::string contentType;
  std::string body;                                  // form posts only
  std::vector<std::pair<std::string, std::string>> form;  // decoded, in order
  std::multimap<std::string, httplib::MultipartFormData> parts;  // multipart posts
  httplib::Headers headers;

  // The value of the first form field of that name ("" when absent), and whether there is one.
  std::string field(const std::string& name) const;
  bool has(const std::string& name) const;
  std::vector<std::string> fieldNames() const;
};

struct Reply {
  Reply(int status = 200, std::string body = "{}", std::string contentType = "application/json")
      : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
  // Announce the whole body, send only its first half, then drop the connection.
  Reply& truncated() {
    truncate = true;
    return *this;
  }
  // Hold the answer until the test releases this name (or the server stops).
  Reply& heldUntil(std::string name) {
    holdUntil = std::move(name);
    return *this;
  }
  Reply& header(const std::string& name, const std::string& value) {
    headers.emplace(name, value);
    return *this;
  }

  int status;
  std::string body;
  std::string contentType;
  bool truncate = false;
  std::string holdUntil;
  httplib::Headers headers;
};

using Script = std::function<Reply(const Recorded&)>;

class ScriptedServer {
 public:
  explicit ScriptedServer(Script script);
  ~ScriptedServer();

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return origin() + path; }

  std::vector<Recorded> requests() const;
  std::size_t requestCount() const;
  // Waits (at most ten seconds) until count requests have arrived.
  bool waitForRequests(std::size_t count);
  void release(const std::string& name);
  // While held, every answer waits (after its request is recorded) until they are let go again
  // or the server stops, on top of any name it waits for.
  void holdAnswers(bool held);

 private:
  void handle(const httplib::Request& req, httplib::Response& res);

  Script script_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_, arrived_;
  std::set<std::string> releasedNames_;
  bool stopping_ = false;
  bool holding_ = false;
  std::vector<Recorded> requests_;
};

// The origin of a server that has stopped: a loopback port where nothing answers any more.
std::string stoppedServerOrigin();

// Runs the main-thread queue until pred holds, waiting on the HTTP worker in between, for at
// most ten seconds. True when pred came to hold.
bool pumpUntil(const std::function<bool()>& pred, rt::Http& http = rt::Http::shared());
// Runs the queue until every transfer of http has ended and been delivered.
bool pumpUntilIdle(rt::Http& http = rt::Http::shared());

// Collects trace lines while alive.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& text) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace nettest
