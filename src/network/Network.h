#pragma once
// The app's one way of talking HTTP to the gallery server. Every call starts its own request at
// once and returns; each request ends in exactly one event to the callback, between frames, in
// the order the answers arrive. The client keeps no state beyond its callback, so any number of
// requests may be in flight, and answers to a client that is gone are dropped.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/http.h"
#include "runtime/value.h"

class Network {
 public:
  static constexpr const char* EVENT_POST_COMPLETE = "post_complete";
  static constexpr const char* EVENT_FILE_UPLOAD_COMPLETE = "file_upload_complete";
  static constexpr const char* EVENT_IOERROR = "ioerror";
  static constexpr const char* EVENT_SECURITY_ERROR = "security_error";
  // The multipart field that carries an uploaded file.
  static constexpr const char* UPLOAD_FILE_FIELD = "file";

  // What an event carries: the request as it was sent, so that a receiver knows which of its
  // requests ended, and the answer's text (the two completes) or the error's text (the errors).
  struct Data {
    std::string url;
    rt::Value fields;  // a map, in the order sent
    std::string text;
  };
  using Callback = std::function<void(const std::string& event, const Data& data)>;

  explicit Network(Callback callback = nullptr);
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // Replaces the callback; requests already in flight report to the new one.
  void init(Callback callback);

  // A form post: each field's text form (strings as they are, integers in decimal, booleans as
  // "true"/"false"), URL-encoded as UTF-8 in the map's order. cache false asks for a fresh answer.
  void POST(const std::string& url, const rt::Value& fields, bool cache = false);
  // A multipart post of the fields and the file.
  void uploadFile(const std::string& url, const std::filesystem::path& file,
                  const rt::Value& fields = rt::Value());
  // Ends every request of this client still in flight, each in its one io error event.
  void cancelAll();

 private:
  struct Shared {
    Callback callback;
    std::vector<rt::Http::RequestId> inFlight;
  };
  using IdSlot = std::shared_ptr<rt::Http::RequestId>;
  // The handler that turns a finished transfer into this client's one event; it runs between
  // frames, after track() has filled the slot with its request's id.
  rt::HttpHandler reporter(const char* completeEvent, Data data, IdSlot id) const;
  void track(const IdSlot& slot, rt::Http::RequestId id);

  // Completions hold this weakly: a client destroyed with requests in flight hears nothing more.
  std::shared_ptr<Shared> _shared;
};
