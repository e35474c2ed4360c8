#pragma once
// The loader of an image store: a runtime loader that carries its key as its name and the URL
// it is queued to load, so that it can be shown at once and filled when its turn comes.
#include <cstdint>
#include <string>

#include "runtime/loader.h"

class Cache : public rt::Loader {
 public:
  explicit Cache(std::string source) : _source(std::move(source)) {}

  const std::string& source() const { return _source; }
  // Loads the source: rt::events::COMPLETE or an rt::IOErrorEvent follows between frames.
  void start() { load(_source); }

  // The store's count of edits when this loader was queued; an image set or removed after that
  // is newer than what this loader brings.
  std::uint64_t queuedAt = 0;

 private:
  std::string _source;
};
