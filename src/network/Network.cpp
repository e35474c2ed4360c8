/*
 * Sends form posts and file uploads through the shared HTTP service and turns each outcome into
 * one named event. A request's id is known only once it has started, after its handler was built,
 * so the two share a slot that track fills in. The handler uses it to take the request off the
 * in-flight list before calling back.
 */
#include "network/Network.h"

#include "runtime/http.h"
#include "runtime/trace.h"

namespace {

rt::FormFields formOf(const rt::Value& fields) {
  rt::FormFields form;
  for (const auto& [name, value] : fields.asMap()) form.emplace_back(name, value.toString());
  return form;
}

}  // namespace

Network::Network(Callback callback) : _shared(std::make_shared<Shared>()) { init(std::move(callback)); }

// Does not cancel requests. Releasing _shared makes their handlers' lock() fail, so they return
// without an event.
Network::~Network() = default;

void Network::init(Callback callback) { _shared->callback = std::move(callback); }

rt::HttpHandler Network::reporter(const char* completeEvent, Data data, IdSlot id) const {
  return [weak = std::weak_ptr<Shared>(_shared), completeEvent, data = std::move(data), id](rt::HttpResponse r) mutable {
    // The strong reference keeps the state alive through the callback, even if that destroys the
    // client.
    auto shared = weak.lock();
    if (!shared) return;
    std::erase(shared->inFlight, *id);
    const char* event = completeEvent;
    if (r.ok()) {
      data.text = std::move(r.body);
    } else {
      data.text = r.error;
      rt::trace("Network: " + r.error + " (" + data.url + ")");
      // Only a refused request is a security error; other failures are io errors. In both cases
      // text holds the error, not a body.
      event = r.outcome == rt::HttpResponse::Outcome::Refused ? EVENT_SECURITY_ERROR : EVENT_IOERROR;
    }
    // A copy: the callback may replace itself or end its client.
    if (Callback cb = shared->callback) cb(event, data);
  };
}

void Network::track(const IdSlot& slot, rt::Http::RequestId id) {
  *slot = id;
  _shared->inFlight.push_back(id);
}

void Network::POST(const std::string& url, const rt::Value& fields, bool cache) {
  auto slot = std::make_shared<rt::Http::RequestId>();
  track(slot, rt::Http::shared().postForm(url, formOf(fields), reporter(EVENT_POST_COMPLETE, {url, fields, {}}, slot),
                                          cache));
}

void Network::uploadFile(const std::string& url, const std::filesystem::path& file, const rt::Value& fields) {
  auto slot = std::make_shared<rt::Http::RequestId>();
  track(slot, rt::Http::shared().upload(url, file, UPLOAD_FILE_FIELD, formOf(fields),
                                        reporter(EVENT_FILE_UPLOAD_COMPLETE, {url, fields, {}}, slot)));
}

void Network::cancelAll() {
  // The list is not cleared here: each handler erases its own id when it runs between frames, so
  // the vector does not change during this loop.
  for (auto id : _shared->inFlight) rt::Http::shared().cancel(id);
}
