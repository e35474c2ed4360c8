/*
 * Reads a PNG from a file URL in a task posted to the main loop, so listeners can still be added
 * after load(). The outcome is reported by event: COMPLETE, or an error event for another scheme
 * or a failed decode.
 */
#include "file/Cache.h"

#include <string_view>

#include "runtime/bitmap.h"
#include "runtime/png.h"
#include "runtime/timer.h"

namespace {
constexpr std::string_view kFileScheme = "file://";
}

void Cache::load() {
  // A loader dropped before its turn (a store disposed, a screen left) loads nothing.
  std::weak_ptr<Cache> self = std::static_pointer_cast<Cache>(shared_from_this());
  rt::postToMain([self] {
    if (auto cache = self.lock()) cache->finish();
  });
}

void Cache::finish() {
  if (!std::string_view(_url).starts_with(kFileScheme)) {
    CacheErrorEvent failed("Cache: cannot load " + _url + ": only file URLs are read");
    dispatchEvent(failed);
    return;
  }
  auto decoded = rt::decodePNGFile(_url.substr(kFileScheme.size()));
  if (!decoded) {
    CacheErrorEvent failed("Cache: " + decoded.error());
    dispatchEvent(failed);
    return;
  }
  // Bitmap and child are in place before COMPLETE, whose listeners read them.
  _bitmapData = decoded.value();
  removeChildren();
  addChild(std::make_shared<rt::Bitmap>(_bitmapData));
  rt::Event complete(rt::events::COMPLETE);
  dispatchEvent(complete);
}
