#pragma once
// HTTP for the app: form posts, plain GETs (text or bytes alike) and multipart file uploads, all
// asynchronous. One worker thread drives every transfer; each finished transfer is handed to
// the main thread with postToMain, so handlers run between frames in the order the transfers
// finished, never inside the call that started them. In lockstep (runs on the virtual clock)
// finished transfers are held instead and handed over by settle(), in the order they were started,
// so an answer reaches the app at a frame fixed by the run rather than by the socket.
//
// Only http and https leave the app; anything else is refused without being sent, and so is every
// request while sending is switched off. An HTTP error status (400 and above) is a failed
// transfer. HTTPS verifies certificates and host names.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Name and value pairs, sent in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX: safe as a form name or
// value and as one path segment of an address.
std::string percentEncode(std::string_view text);
// application/x-www-form-urlencoded: name=value pairs joined by "&", both percent-encoded.
std::string formEncode(const FormFields& fields);
// An absolute http:// or https:// address with a host, free of spaces and control characters.
bool isWebUrl(std::string_view url);

struct HttpResponse {
  enum class Outcome { Ok, Failed, Refused };
  Outcome outcome = Outcome::Failed;
  long status = 0;      // the HTTP status; 0 when no answer arrived
  std::string body;     // the answer's bytes (also the error page of a failed status)
  std::string error;    // why it failed or was refused, for the trace
  bool ok() const { return outcome == Outcome::Ok; }
};
using HttpHandler = std::function<void(HttpResponse)>;

class Http {
 public:
  Http();
  ~Http();  // transfers still running are dropped and their handlers never run
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The instance the app and the runtime's loaders use.
  static Http& shared();

  // Each request is known by the id it is started with, for cancel().
  using RequestId = std::uint64_t;
  RequestId get(const std::string& url, HttpHandler done);
  // cache false asks every cache on the way for a fresh answer.
  RequestId postForm(const std::string& url, const FormFields& fields, HttpHandler done, bool cache = false);
  // A multipart/form-data post of the fields followed by the file under fileField.
  RequestId upload(const std::string& url, const std::filesystem::path& file, const std::string& fileField,
                   const FormFields& fields, HttpHandler done);
  // Ends a request still running as failed (error "cancelled"), through the main-thread queue like
  // every other outcome; one that has already finished is left as it is.
  void cancel(RequestId id);

  // Off, every request started afterwards is refused before anything is sent (its handler still
  // runs, through the main-thread queue, as Refused); transfers already under way go on. This is
  // the one switch between the app and the network: every request of the app starts here.
  void setSending(bool on) { sending_ = on; }
  bool sending() const { return sending_; }
  static constexpr const char* NOT_SENDING = "not sent: the app is offline";

  // Applies to transfers started afterwards. A server that never answers would otherwise leave
  // a screen waiting for ever. The stall limit ends a transfer in which no byte moved, either way,
  // for that long: a slow upload that keeps moving finishes however long it takes.
  static constexpr std::chrono::milliseconds DEFAULT_CONNECT_TIMEOUT{10'000};
  static constexpr std::chrono::milliseconds DEFAULT_STALL_TIMEOUT{30'000};
  void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds stall);

  // The most an answer may hold: forms and uploads are answered with JSON, a GET may bring a
  // picture. A larger answer fails as it arrives (or at once, when its length is announced).
  static constexpr std::size_t FORM_ANSWER_LIMIT = 4u << 20;
  static constexpr std::size_t GET_ANSWER_LIMIT = 16u << 20;

  // Holds finished transfers back from the main thread until settle(). Turning it off hands over
  // what is held.
  void setLockstep(bool on);
  // Waits until every transfer started so far has finished, at most until the deadline; those
  // still running then end as timed out. Then hands everything held to the main thread in the
  // order the requests were started.
  void settle(std::chrono::steady_clock::time_point deadline);

  // Transfers started and not yet handed to the main thread.
  int inFlight() const;
  // Blocks until a completion has been handed to the main thread since the last call, or until
  // the deadline. For runs without a frame loop (tests, tools) that must wait for answers.
  bool waitForCompletion(std::chrono::steady_clock::time_point deadline);

 private:
  struct Transfer;
  struct Worker;
  RequestId start(const std::string& url, std::unique_ptr<Transfer> t);
  // A request that ends before any transfer (refused, or nothing to send) still ends through
  // the main-thread queue, like every other.
  RequestId endAtOnce(HttpResponse::Outcome outcome, std::string error, HttpHandler handler);
  std::uint64_t nextSequence();
  void finished(std::uint64_t sequence, HttpResponse response, HttpHandler handler);
  void handOver(HttpResponse response, HttpHandler handler);  // with doneMutex_ held
  void handOverHeld();                                        // in start order, with doneMutex_ held

  std::unique_ptr<Worker> worker_;
  std::atomic<bool> sending_{true};
  std::chrono::milliseconds connectTimeout_ = DEFAULT_CONNECT_TIMEOUT;
  std::chrono::milliseconds stallTimeout_ = DEFAULT_STALL_TIMEOUT;

  mutable std::mutex doneMutex_;
  std::condition_variable doneChanged_;
  std::uint64_t started_ = 0, finished_ = 0, handedOver_ = 0, waitedFor_ = 0;
  bool lockstep_ = false;
  std::map<std::uint64_t, std::pair<HttpResponse, HttpHandler>> held_;  // by start order
};

}  // namespace rt
