/*
 * Answers each GET or POST by turning it into a Recorded, asking the script for a Reply, storing
 * the record, and then waiting until the reply may go out. The test thread and the HTTP handler
 * threads meet in one mutex, which guards the request list, the released names and the two flags;
 * arrived_ wakes tests waiting for requests and released_ wakes held answers. The pump functions
 * drive the client side, alternating queued main-thread work with waits on the HTTP worker.
 */
#include "scripted_server.h"

#include <algorithm>

#include "runtime/timer.h"
#include "runtime/trace.h"

namespace nettest {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Malformed escapes are copied through unchanged, so "a%2Fb+c%" becomes "a/b c%": 2 * 16 + 15 is
// 47, the slash, and the last % has no digits after it.
std::string decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits before decoding, so an escaped & or = stays inside its name or value. "a=1&b" gives (a,
// 1) and (b, ""); a trailing & adds no pair, but "&&" yields one with an empty name.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> form;
  std::size_t pos = 0;
  while (pos < body.size()) {
    std::size_t amp = body.find('&', pos);
    std::string pair = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    std::size_t eq = pair.find('=');
    form.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return form;
}

}  // namespace

std::string Recorded::field(const std::string& name) const {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return {};
}

bool Recorded::has(const std::string& name) const {
  return std::any_of(form.begin(), form.end(), [&](const auto& f) { return f.first == name; });
}

// Repeated names stay repeated, in the order sent.
std::vector<std::string> Recorded::fieldNames() const {
  std::vector<std::string> names;
  for (const auto& f : form) names.push_back(f.first);
  return names;
}

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script)) {
  auto h = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  server_.Get(".*", h);
  server_.Post(".*", h);
  // Listening starts here; connections made before the thread accepts wait in the backlog.
  port_ = server_.bind_to_any_port("127.0.0.1");
  server_.set_keep_alive_max_count(1);  // a stopping server need not wait out idle connections
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() only reaches a server that is already running.
  while (!server_.is_running()) std::this_thread::yield();
}

// The flag must be set before joining: a handler still waiting on released_ would otherwise keep
// the listening thread from finishing.
ScriptedServer::~ScriptedServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_.stop();
  thread_.join();
}

std::vector<Recorded> ScriptedServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t ScriptedServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool ScriptedServer::waitForRequests(std::size_t count) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return requests_.size() >= count; });
}

std::string stoppedServerOrigin() {
  // The origin is built before the destructor closes the port on return.
  ScriptedServer gone([](const Recorded&) { return Reply(); });
  return gone.origin();
}

void ScriptedServer::release(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    // Names are never removed, so a release that comes before its request lets that answer
    // straight through.
    releasedNames_.insert(name);
  }
  released_.notify_all();
}

void ScriptedServer::holdAnswers(bool held) {
  {
    std::lock_guard lock(mutex_);
    holding_ = held;
  }
  released_.notify_all();
}

void ScriptedServer::handle(const httplib::Request& req, httplib::Response& res) {
  Recorded r;
  r.method = req.method;
  r.path = req.path;
  r.target = req.target;
  r.contentType = req.get_header_value("Content-Type");
  r.headers = req.headers;
  if (req.is_multipart_form_data()) {
    r.parts.insert(req.files.begin(), req.files.end());
  } else {
    r.body = req.body;
    // A prefix test, so a charset parameter after the type still counts as a form.
    if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) r.form = parseForm(req.body);
  }
  // Runs without the mutex, so a script may itself call requests() or release(), and may run for
  // several requests at once.
  Reply reply = script_(r);
  {
    std::unique_lock lock(mutex_);
    // Recorded before the wait, so a test can see a request whose answer is still held.
    requests_.push_back(std::move(r));
    arrived_.notify_all();
    released_.wait(lock, [&] {
      return stopping_ || (!holding_ && (reply.holdUntil.empty() || releasedNames_.count(reply.holdUntil) > 0));
    });
  }
  res.status = reply.status;
  for (const auto& [k, v] : reply.headers) res.set_header(k, v);
  if (!reply.truncate) {
    res.set_content(reply.body, reply.contentType);
    return;
  }
  // Shared ownership keeps the bytes alive, since the provider runs after this function and its
  // reply are gone.
  auto body = std::make_shared<std::string>(reply.body);
  res.set_content_provider(body->size(), reply.contentType,
                           [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                             sink.write(body->data(), body->size() / 2);
                             return false;  // drops the connection short of the announced length
                           });
}

bool pumpUntil(const std::function<bool()>& pred, rt::Http& http) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    rt::runDue();
    if (pred()) return true;
    // On false, work that became due during the wait gets one last run before pred decides the
    // result.
    if (!http.waitForCompletion(deadline)) {
      rt::runDue();
      return pred();
    }
  }
}

bool pumpUntilIdle(rt::Http& http) {
  bool idle = pumpUntil([&] { return http.inFlight() == 0; }, http);
  rt::runDue();  // the last completion may have been queued after the check
  return idle;
}

TraceCapture::TraceCapture() {
  // The sink holds this object's address, so the destructor has to unset it.
  rt::setTraceSink([this](std::string_view line) { lines_.emplace_back(line); });
}

TraceCapture::~TraceCapture() { rt::setTraceSink(nullptr); }

bool TraceCapture::contains(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace nettest
