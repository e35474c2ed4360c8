#include "media/WebViewer.h"

#include "runtime/timer.h"
#include "runtime/web_view.h"

namespace {
std::unique_ptr<rt::WebView>& openView() {
  static std::unique_ptr<rt::WebView> view;
  return view;
}
}  // namespace

bool WebViewer::isSupported() { return rt::WebView::isSupported(); }

void WebViewer::Show(rt::Stage& stage, const rt::Rect& rect, const std::string& url,
                     std::function<void()> onClose) {
  // Two views over each other could never both be closed by the caller.
  Close();
  auto view = std::make_unique<rt::WebView>(stage);
  view->setViewport(rect);
  // Between frames, like every other outcome, and never inside the view's own dispatch: the
  // callback usually closes the view.
  if (onClose) view->addEventListener(rt::WebView::FOCUS_OUT, [onClose](rt::Event&) { rt::postToMain(onClose); });
  view->loadURL(url);
  openView() = std::move(view);
}

void WebViewer::Close() { openView().reset(); }
