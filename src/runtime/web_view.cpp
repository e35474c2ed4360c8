/*
 * Keeps a web page's address, rectangle and life cycle, and tells a backend about them. A view is
 * reported as shown at its first accepted loadURL, as changed on later loads or moves, and as
 * closed once in dispose. The backend gets the view itself and can read the rectangle and address
 * from it, so these are stored before it is called.
 */
#include "runtime/web_view.h"

#include <algorithm>

#include "runtime/http.h"
#include "runtime/trace.h"

namespace rt {
namespace {
std::shared_ptr<WebViewBackend>& currentBackend() {
  static std::shared_ptr<WebViewBackend> backend = std::make_shared<RecordingWebViews>();
  return backend;
}
}  // namespace

void setWebViewBackend(std::shared_ptr<WebViewBackend> backend) { currentBackend() = std::move(backend); }
std::shared_ptr<WebViewBackend> webViewBackend() { return currentBackend(); }

void RecordingWebViews::record(Entry::Action action, const WebView& view) {
  log_.push_back({action, view.viewport(), view.location()});
}

void RecordingWebViews::shown(WebView& view) {
  record(Entry::Action::Shown, view);
  open_.push_back(&view);
}

void RecordingWebViews::changed(WebView& view) { record(Entry::Action::Changed, view); }

void RecordingWebViews::closed(WebView& view) {
  record(Entry::Action::Closed, view);
  std::erase(open_, &view);
}

void RecordingWebViews::blurAll() {
  auto views = open_;  // a listener may close its view
  for (WebView* v : views)
    if (std::find(open_.begin(), open_.end(), v) != open_.end()) v->focusLost();
}

// The backend is taken here and kept, so installing another one later does not change where this
// view reports.
WebView::WebView(Stage& stage) : stage_(&stage), backend_(webViewBackend()) {}

WebView::~WebView() { dispose(); }

void WebView::setViewport(const Rect& r) {
  viewport_ = r;
  // Before the first load there is no page to move; the rectangle goes out with shown.
  if (shown_ && backend_) backend_->changed(*this);
}

bool WebView::loadURL(const std::string& url) {
  if (disposed_) return false;
  if (!isWebUrl(url)) {
    trace("WebView: refused to load " + url);
    return false;
  }
  // A page is a request too: none leaves while the app is offline.
  if (!Http::shared().sending()) {
    trace("WebView: " + std::string(Http::NOT_SENDING) + ": " + url);
    return false;
  }
  location_ = url;
  if (!backend_) return true;
  if (shown_) {
    backend_->changed(*this);
  } else {
    shown_ = true;
    backend_->shown(*this);
  }
  return true;
}

void WebView::dispose() {
  if (disposed_) return;
  // Set first, so that a dispose called again from the backend's closed returns at once.
  disposed_ = true;
  if (shown_ && backend_) backend_->closed(*this);
  removeAllEventListeners();
}

void WebView::focusLost() {
  if (disposed_) return;
  Event e(FOCUS_OUT);
  dispatchEvent(e);
}

}  // namespace rt
