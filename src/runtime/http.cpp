/*
 * Sends HTTP requests on one background thread and hands the answers to the main thread. get(),
 * postForm() and upload() build a Transfer; start() checks the address, numbers the request and
 * submits it to the Worker, whose loop drives curl and reports to finished(). From there an answer
 * is posted to the main thread at once or, in lockstep, held until settle() or setLockstep(false)
 * releases it. The counters started_, finished_ and handedOver_ share doneMutex_, and a number
 * once taken must reach finished(), or settle() keeps waiting.
 */
#include "runtime/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <thread>

#include "runtime/timer.h"

namespace rt {
namespace {

constexpr const char* WEB_PROTOCOLS = "http,https";
// The type matters: curl_easy_setopt is variadic and reads this option as a long.
constexpr long MAX_REDIRECTS = 5;

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Only text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Works on bytes, so a UTF-8 "é" becomes "%C3%A9", and a space becomes "%20" rather than "+". The
// loop variable is unsigned so that bytes above 127 index HEX correctly.
std::string percentEncode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += char(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string formEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // After the first field out holds at least "=", so this test separates fields even when a name
    // is empty: {a: "1 2"}, {b: "&"} gives "a=1%202&b=%26".
    if (!out.empty()) out += '&';
    out += percentEncode(name);
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

bool isWebUrl(std::string_view url) {
  std::size_t schemeEnd;
  if (startsWithNoCase(url, "http://")) schemeEnd = 7;
  else if (startsWithNoCase(url, "https://")) schemeEnd = 8;
  else return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  std::string_view rest = url.substr(schemeEnd);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty()) return false;
  std::size_t userEnd = authority.rfind('@');
  std::string_view hostPort = userEnd == std::string_view::npos ? authority : authority.substr(userEnd + 1);
  if (!hostPort.empty() && hostPort.front() == '[') return hostPort.find(']') > 1;  // [v6 literal]
  return !hostPort.empty() && hostPort.front() != ':';
}

// One request and what has arrived of its answer. Owned by the worker while it runs.
struct Http::Transfer {
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string requestBody;
  std::string received;
  // curl writes here while the transfer runs, so the buffer has to live as long as the easy handle
  // uses it.
  char errorText[CURL_ERROR_SIZE] = {};
  std::size_t answerLimit = Http::FORM_ANSWER_LIMIT;
  bool tooLarge = false;
  HttpHandler handler;
  std::uint64_t sequence = 0;
  std::chrono::milliseconds stallLimit{0};
  // Bytes moved either way when last looked at, and when that count last changed.
  curl_off_t moved = -1;
  std::chrono::steady_clock::time_point lastMoved;
  bool resent = false;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The easy handle goes first because it still refers to the mime data and the header list.
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    curl_slist_free_all(headers);
  }
  void addHeader(const char* line) { headers = curl_slist_append(headers, line); }

  // Returning less than was handed over ends the transfer: an answer past the limit is dropped
  // as it arrives instead of filling memory.
  static size_t collect(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    if (t->received.size() + size * count > t->answerLimit) {
      t->tooLarge = true;
      return 0;
    }
    t->received.append(data, size * count);
    return size * count;
  }

  // True once no byte has moved for stallLimit; otherwise notes what moved.
  bool stalled(std::chrono::steady_clock::time_point now) {
    // Header bytes count as well, so an answer that has so far sent only headers is not taken for
    // a stalled one. With moved at -1 the first look always registers as movement and restarts the
    // clock.
    curl_off_t up = 0, down = 0;
    long headers = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headers);
    if (up + down + headers != moved) {
      moved = up + down + headers;
      lastMoved = now;
      return false;
    }
    return now - lastMoved >= stallLimit;
  }

  HttpResponse timedOut(const std::string& why) {
    // The code passed in only fills the response; outcome and error are then replaced, while the
    // status and any partial body are kept.
    HttpResponse r = response(CURLE_OPERATION_TIMEDOUT);
    r.outcome = HttpResponse::Outcome::Failed;
    r.error = why;
    return r;
  }

  HttpResponse response(CURLcode code) {
    HttpResponse r;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(received);
    // Checked before the code, because collect() refusing data makes curl report a write error,
    // which would hide the real reason.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.body.clear();
      r.error = "the answer is larger than " + std::to_string(answerLimit) + " bytes";
    } else if (code != CURLE_OK) {
      r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (r.status >= 400) {
      // The body stays in the response, so a handler can still read what the server said about the
      // error.
      r.error = "HTTP status " + std::to_string(r.status);
    } else {
      r.outcome = HttpResponse::Outcome::Ok;
    }
    return r;
  }
};

// The thread that drives every transfer through one multi handle. Requests come in through a
// locked queue and a wake-up; finished transfers go out through the done callback.
struct Http::Worker {
  using Done = std::function<void(std::uint64_t, HttpResponse, HttpHandler)>;

  explicit Worker(Done done) : done_(std::move(done)), multi_(curl_multi_init()) {
    // Started in the body rather than the initialiser list: run() uses the mutex, flags and
    // queues, which are declared after thread_ and would not be constructed yet.
    thread_ = std::thread([this] { run(); });
  }
  ~Worker() {
    stopping_ = true;
    curl_multi_wakeup(multi_);
    // After the join no other thread touches running_ or multi_, so they can be taken down here.
    // Handles leave the multi handle before it is cleaned up. Transfers still running or queued
    // are dropped without their handlers being called.
    thread_.join();
    for (auto& [easy, t] : running_) curl_multi_remove_handle(multi_, easy);
    running_.clear();
    curl_multi_cleanup(multi_);
  }

  void submit(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(t));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a
    // request queued in between does not wait out the poll.
    curl_multi_wakeup(multi_);
  }

  // Ends every transfer submitted so far as timed out, on the worker's own thread.
  void endAll() {
    endAll_ = true;
    curl_multi_wakeup(multi_);
  }

  // Only notes the number; the worker ends the transfer in endCancelled(). A number that is no
  // longer running matches nothing and is dropped.
  void cancel(std::uint64_t sequence) {
    {
      std::lock_guard lock(mutex_);
      cancelled_.push_back(sequence);
    }
    curl_multi_wakeup(multi_);
  }

 private:
  static constexpr std::chrono::milliseconds MAX_POLL{1000};

  void run() {
    while (!stopping_) {
      takeIncoming();
      int stillRunning = 0;
      curl_multi_perform(multi_, &stillRunning);
      // Finished transfers are collected before anything is ended below, so an answer that is
      // already complete is not reported as timed out or cancelled.
      collectFinished();
      if (endAll_.exchange(false)) {
        // A request may have been queued after the first takeIncoming() of this round but before
        // endAll(); taking the queue again includes it.
        takeIncoming();
        endWhere([](Transfer&) { return true; }, "no answer in the time the run waits for one");
      }
      endCancelled();
      auto now = std::chrono::steady_clock::now();
      endWhere([now](Transfer& t) { return t.stalled(now); }, "no byte moved for the stall limit");
      curl_multi_poll(multi_, nullptr, 0, int(untilNextStallCheck(now).count()), nullptr);
    }
  }

  void endCancelled() {
    std::vector<std::uint64_t> ids;
    {
      std::lock_guard lock(mutex_);
      ids.swap(cancelled_);
    }
    if (ids.empty()) return;
    // The request to cancel may still be in the queue, and endWhere() looks only at running_.
    takeIncoming();
    endWhere([&ids](Transfer& t) { return std::ranges::find(ids, t.sequence) != ids.end(); }, "cancelled");
  }

  void endWhere(const std::function<bool(Transfer&)>& ends, const std::string& why) {
    for (auto it = running_.begin(); it != running_.end();) {
      if (!ends(*it->second)) {
        ++it;
        continue;
      }
      // Ownership moves out before the erase, since the response is still read from the easy
      // handle; the Transfer is destroyed at the end of this pass.
      std::unique_ptr<Transfer> t = std::move(it->second);
      it = running_.erase(it);
      curl_multi_remove_handle(multi_, t->easy);
      done_(t->sequence, t->timedOut(why), std::move(t->handler));
    }
  }

  // The poll wakes in time for the first transfer that could stall out.
  std::chrono::milliseconds untilNextStallCheck(std::chrono::steady_clock::time_point now) const {
    auto wait = MAX_POLL;
    for (const auto& [easy, t] : running_) {
      // With a limit of 30000 ms and the last movement 29400 ms ago, 600 ms are left. Rounding up
      // avoids waking just before the limit, and the minimum of 1 ms keeps an overdue transfer
      // from giving a negative wait.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(t->lastMoved + t->stallLimit - now);
      wait = std::clamp(left, std::chrono::milliseconds(1), wait);
    }
    return wait;
  }

  void takeIncoming() {
    std::vector<std::unique_ptr<Transfer>> batch;
    {
      std::lock_guard lock(mutex_);
      // Swapping the queue out keeps the lock short: submit() is not blocked while handles are
      // added, and done_, which takes another mutex, runs without this one.
      batch.swap(incoming_);
    }
    for (auto& t : batch) {
      CURL* easy = t->easy;
      if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        done_(t->sequence, t->response(CURLE_FAILED_INIT), std::move(t->handler));
        continue;
      }
      // The stall clock starts here, so time spent in the queue does not count.
      t->lastMoved = std::chrono::steady_clock::now();
      running_.emplace(easy, std::move(t));
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running_.find(msg->easy_handle);
      if (it == running_.end()) continue;
      // Copied first, because msg is no longer valid once the handle is removed.
      CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi_, it->first);
      // On a resend the Transfer stays in running_ under the same handle, and its handler waits
      // for the second attempt.
      if (resendOnNewConnection(*it->second, code)) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      running_.erase(it);
      done_(t->sequence, t->response(code), std::move(t->handler));
    }
  }

  // A server closes a kept-alive connection when it has been idle for a while; a request sent on
  // it at that moment breaks. curl sends such a request again only when its send had ended, so a
  // body larger than one send (an upload) fails instead. Broken in its send, with nothing
  // answered, the request cannot have been handled: it goes once more, on a new connection.
  bool resendOnNewConnection(Transfer& t, CURLcode code) {
    long connects = -1, headerBytes = -1;
    curl_easy_getinfo(t.easy, CURLINFO_NUM_CONNECTS, &connects);
    curl_easy_getinfo(t.easy, CURLINFO_HEADER_SIZE, &headerBytes);
    // Zero new connections means that a kept one was reused, and zero header bytes that no answer
    // had begun. The resent flag limits this to one repeat.
    if (t.resent || code != CURLE_SEND_ERROR || connects != 0 || headerBytes != 0) return false;
    t.resent = true;
    t.received.clear();
    t.errorText[0] = '\0';
    t.moved = -1;  // the stall limit counts afresh
    t.lastMoved = std::chrono::steady_clock::now();
    curl_easy_setopt(t.easy, CURLOPT_FRESH_CONNECT, 1L);
    // If the handle cannot be added, false lets collectFinished() report the original send error.
    return curl_multi_add_handle(multi_, t.easy) == CURLM_OK;
  }

  Done done_;
  CURLM* multi_;
  std::thread thread_;
  std::atomic<bool> stopping_ = false, endAll_ = false;
  // Guards incoming_ and cancelled_. The worker thread alone uses running_ while it lives, so that
  // map needs no lock.
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::vector<std::uint64_t> cancelled_;
  std::map<CURL*, std::unique_ptr<Transfer>> running_;
};

Http::Http() {
  initCurlOnce();
  // This callback runs on the worker thread; handlers reach the main thread only through
  // postToMain().
  worker_ = std::make_unique<Worker>([this](std::uint64_t sequence, HttpResponse r, HttpHandler h) {
    finished(sequence, std::move(r), std::move(h));
  });
}

// The worker is joined before the other members go, because its callback still uses the mutex and
// counters of this object.
Http::~Http() { worker_.reset(); }

Http& Http::shared() {
  static Http http;
  return http;
}

void Http::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds stall) {
  std::lock_guard lock(doneMutex_);
  // start() copies these values into each request, so a change affects only requests started
  // later.
  connectTimeout_ = connect;
  stallTimeout_ = stall;
}

void Http::setLockstep(bool on) {
  std::lock_guard lock(doneMutex_);
  lockstep_ = on;
  if (on) return;
  handOverHeld();
}

// Waits until every started request has finished. At the deadline the rest are ended as timed out,
// and the second wait has no deadline because the worker then finishes them itself. The lock is
// released around endAll(), and finished() needs it to report.
void Http::settle(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(doneMutex_);
  auto allFinished = [this] { return finished_ == started_; };
  if (!doneChanged_.wait_until(lock, deadline, allFinished)) {
    lock.unlock();
    worker_->endAll();
    lock.lock();
    doneChanged_.wait(lock, allFinished);
  }
  handOverHeld();
}

int Http::inFlight() const {
  std::lock_guard lock(doneMutex_);
  // Answers held in lockstep still count as in flight; an answer stops counting when it is posted,
  // which may be before its handler has run.
  return int(started_ - handedOver_);
}

bool Http::waitForCompletion(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(doneMutex_);
  // Compares with the count seen by the previous call, so an answer handed over between two calls
  // is noticed at once. Answers held in lockstep do not end the wait.
  bool arrived = doneChanged_.wait_until(lock, deadline, [this] { return handedOver_ != waitedFor_; });
  waitedFor_ = handedOver_;
  return arrived;
}

void Http::handOverHeld() {
  for (auto& [sequence, answer] : held_) handOver(std::move(answer.first), std::move(answer.second));
  held_.clear();
}

// Callers hold doneMutex_, which guards handedOver_. The lambda is mutable so that it can move the
// response into the handler, and an empty handler is skipped.
void Http::handOver(HttpResponse response, HttpHandler handler) {
  postToMain([response = std::move(response), handler = std::move(handler)]() mutable {
    if (handler) handler(std::move(response));
  });
  ++handedOver_;
}

void Http::finished(std::uint64_t sequence, HttpResponse response, HttpHandler handler) {
  {
    std::lock_guard lock(doneMutex_);
    // Counted in both modes, as settle() waits for held answers too.
    ++finished_;
    if (lockstep_)
      held_.emplace(sequence, std::pair(std::move(response), std::move(handler)));
    else
      handOver(std::move(response), std::move(handler));
  }
  doneChanged_.notify_all();
}

void Http::cancel(RequestId id) { worker_->cancel(id); }

std::uint64_t Http::nextSequence() {
  std::lock_guard lock(doneMutex_);
  return started_++;
}

// A request that never reaches the worker still takes a number and passes through finished(), so
// the counters balance and its handler runs later from the main queue, not inside the caller's
// call.
Http::RequestId Http::endAtOnce(HttpResponse::Outcome outcome, std::string error, HttpHandler handler) {
  std::uint64_t sequence = nextSequence();
  HttpResponse r;
  r.outcome = outcome;
  r.error = std::move(error);
  finished(sequence, std::move(r), std::move(handler));
  return sequence;
}

Http::RequestId Http::start(const std::string& url, std::unique_ptr<Transfer> t) {
  if (!isWebUrl(url))
    return endAtOnce(HttpResponse::Outcome::Refused, "only http and https addresses are fetched: " + url,
                     std::move(t->handler));
  if (!sending_) return endAtOnce(HttpResponse::Outcome::Refused, std::string(NOT_SENDING) + ": " + url,
                                 std::move(t->handler));
  if (!t->easy) return endAtOnce(HttpResponse::Outcome::Failed, "no transfer handle", std::move(t->handler));
  std::chrono::milliseconds connect;
  {
    std::lock_guard lock(doneMutex_);
    // Taking the number counts the request as started before the worker can finish it, so
    // finished_ cannot overtake started_.
    t->sequence = started_++;
    connect = connectTimeout_;
    t->stallLimit = stallTimeout_;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, WEB_PROTOCOLS);
  // isWebUrl() sees only the first address; this holds redirect targets to the same two protocols.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, WEB_PROTOCOLS);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which do not suit a process with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(connect.count()));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "fetelune");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Transfer::collect);
  // The raw pointer stays good when the unique_ptr is moved, as the Transfer itself does not move
  // in memory.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // Stops an answer whose announced length is over the limit; collect() covers those that announce
  // none. The limit must therefore be set before start().
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->answerLimit));
  // Without this curl holds large bodies back for a second, waiting for "100 Continue".
  t->addHeader("Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  // Read before submit(), since t is empty afterwards and the worker may already have destroyed
  // the Transfer.
  RequestId id = t->sequence;
  worker_->submit(std::move(t));
  return id;
}

Http::RequestId Http::get(const std::string& url, HttpHandler done) {
  auto t = std::make_unique<Transfer>();
  t->handler = std::move(done);
  t->answerLimit = GET_ANSWER_LIMIT;
  if (t->easy) {
    // Set only for get(): a redirect answering a form or an upload is not followed and arrives as
    // an Ok response with its 3xx status.
    curl_easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t->easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  }
  return start(url, std::move(t));
}

Http::RequestId Http::postForm(const std::string& url, const FormFields& fields, HttpHandler done, bool cache) {
  auto t = std::make_unique<Transfer>();
  t->handler = std::move(done);
  t->requestBody = formEncode(fields);
  if (t->easy) {
    curl_easy_setopt(t->easy, CURLOPT_POST, 1L);
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->requestBody.size()));
    // curl keeps this pointer without copying the text, so requestBody must stay unchanged until
    // the transfer ends.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->requestBody.c_str());
  }
  t->addHeader("Content-Type: application/x-www-form-urlencoded");
  if (!cache) {
    t->addHeader("Cache-Control: no-cache");
    t->addHeader("Pragma: no-cache");
  }
  return start(url, std::move(t));
}

Http::RequestId Http::upload(const std::string& url, const std::filesystem::path& file, const std::string& fileField,
                  const FormFields& fields, HttpHandler done) {
  auto t = std::make_unique<Transfer>();
  t->handler = std::move(done);
  std::error_code ec;
  // With the error code argument a missing or unreadable path gives false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec))
    return endAtOnce(HttpResponse::Outcome::Failed, "no file to upload: " + file.string(), std::move(t->handler));
  if (t->easy) {
    t->mime = curl_mime_init(t->easy);
    for (const auto& [name, value] : fields) {
      curl_mimepart* part = curl_mime_addpart(t->mime);
      curl_mime_name(part, name.c_str());
      curl_mime_data(part, value.data(), value.size());
    }
    curl_mimepart* part = curl_mime_addpart(t->mime);
    curl_mime_name(part, fileField.c_str());
    // Only the path is recorded here; curl reads the file while sending, so it must stay in place
    // until the handler is called.
    curl_mime_filedata(part, file.c_str());
    curl_easy_setopt(t->easy, CURLOPT_MIMEPOST, t->mime);
  }
  return start(url, std::move(t));
}

}  // namespace rt
