#pragma once
// The loader of an image store: a display object that can be shown at once and shows its image
// once loaded. Loads run between frames, never inside the call that starts them, and read
// file URLs ("file://" + absolute path) of PNG files.
#include <string>

#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/event.h"

// Sent with rt::events::IO_ERROR when a load fails.
struct CacheErrorEvent : rt::Event {
  explicit CacheErrorEvent(std::string text) : rt::Event(rt::events::IO_ERROR), text(std::move(text)) {}
  std::string text;
};

class Cache : public rt::Sprite {
 public:
  explicit Cache(std::string url) : _url(std::move(url)) {}

  const std::string& url() const { return _url; }
  // The loaded image, or null before (and after a failed) load.
  const rt::BitmapDataPtr& bitmapData() const { return _bitmapData; }

  // Sends rt::events::COMPLETE when the image is in, or a CacheErrorEvent.
  void load();

 private:
  void finish();

  std::string _url;
  rt::BitmapDataPtr _bitmapData;
};
