#pragma once
// A display object that loads an image (PNG) from a file or from an http(s) address and shows it
// as its one child once decoded. Reading and decoding run on a worker thread, so a large picture
// never stalls a frame; the decoded bitmap is handed over between frames through postToMain, and
// "complete" or "ioError" (an IOErrorEvent) follows there.
#include <memory>
#include <string>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/event.h"

namespace rt {

// A failed load or transfer, with why.
struct IOErrorEvent : Event {
  explicit IOErrorEvent(std::string text) : Event(events::IO_ERROR), text(std::move(text)) {}
  std::string text;
};

class Loader : public Container {
 public:
  Loader() = default;
  ~Loader() override;

  // Starts loading: an "http://" or "https://" address goes through Http::shared(); anything
  // else is a file, with or without a "file://" prefix. What was shown is taken away at once,
  // and a load still running is forgotten (its outcome never arrives).
  void load(const std::string& url);
  // Takes the picture away and forgets a running load.
  void unload();

  bool loading() const { return pending_ != nullptr; }
  const std::string& url() const { return url_; }
  // The picture shown, once complete; null before, after a failure and after unload.
  const std::shared_ptr<Bitmap>& content() const { return content_; }
  BitmapDataPtr bitmapData() const { return content_ ? content_->bitmapData() : nullptr; }

  // The bitmap shown is smoothed when scaled; on by default, as pictures are mostly shown scaled.
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s);

  struct Pending;  // one load's link back to its loader

 private:
  void finish(Result<BitmapDataPtr> decoded);

  std::string url_;
  std::shared_ptr<Pending> pending_;
  std::shared_ptr<Bitmap> content_;
  bool smoothing_ = true;
};

// Blocks until every picture handed to the decoder so far is decoded and its outcome queued for
// the main thread. Lockstep runs wait here so that a picture arrives at a frame fixed by the run.
void waitForDecodes();

// For runs without a frame loop (tests, tools): waits for the worker and for transfers, running
// the main-thread queue, until every load started so far has delivered its outcome (or been
// dropped).
void deliverLoads();

}  // namespace rt
