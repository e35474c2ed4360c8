#pragma once
// A web page shown over a rectangle of the stage, above everything the app draws. The page itself
// is drawn by a backend: a platform's embedded web view in a window, or, headless, a recorder of
// what was shown, for tests and scripted runs. Without a backend the platform has no web view.
#include <memory>
#include <string>
#include <vector>

#include "runtime/event.h"
#include "runtime/geom.h"

namespace rt {

class Stage;
class WebView;

class WebViewBackend {
 public:
  virtual ~WebViewBackend() = default;
  // A view appears with its viewport and first address; later changes of either; its end.
  virtual void shown(WebView& view) = 0;
  virtual void changed(WebView& view) = 0;
  virtual void closed(WebView& view) = 0;
};

// Keeps a log of what every view showed and the views open now.
class RecordingWebViews : public WebViewBackend {
 public:
  struct Entry {
    enum class Action { Shown, Changed, Closed };
    Action action;
    Rect viewport;
    std::string url;
  };
  void shown(WebView& view) override;
  void changed(WebView& view) override;
  void closed(WebView& view) override;

  const std::vector<Entry>& log() const { return log_; }
  const std::vector<WebView*>& open() const { return open_; }
  // As if the user moved the input focus out of every open page.
  void blurAll();

 private:
  void record(Entry::Action action, const WebView& view);
  std::vector<Entry> log_;
  std::vector<WebView*> open_;
};

// The backend the run uses; a recorder until a host installs another, or none (null) on a
// platform without an embedded web view.
void setWebViewBackend(std::shared_ptr<WebViewBackend> backend);
std::shared_ptr<WebViewBackend> webViewBackend();

class WebView : public EventDispatcher {
 public:
  // Sent when the page gives up the input focus.
  static constexpr const char* FOCUS_OUT = "focusOut";

  static bool isSupported() { return webViewBackend() != nullptr; }

  // Over the given stage; backends place the viewport by it.
  explicit WebView(Stage& stage);
  ~WebView() override;  // disposes

  Stage& stage() const { return *stage_; }
  // In stage pixels, like the pointer.
  void setViewport(const Rect& r);
  const Rect& viewport() const { return viewport_; }
  // The page appears with its first address. Only http and https pages are loaded: anything
  // else returns false, with a trace line, and leaves the view as it was.
  bool loadURL(const std::string& url);
  const std::string& location() const { return location_; }
  // Takes the page off the screen for good.
  void dispose();
  bool disposed() const { return disposed_; }

  // Backends call this when the page loses the input focus.
  void focusLost();

 private:
  Stage* stage_;
  std::shared_ptr<WebViewBackend> backend_;  // the one that showed this view
  Rect viewport_;
  std::string location_;
  bool shown_ = false, disposed_ = false;
};

}  // namespace rt
