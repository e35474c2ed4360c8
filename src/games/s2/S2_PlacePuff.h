#pragma once
// A puff of the tower: one of the three to pick from, one of the fifteen slots, or the one under
// the finger. It shows the picture it was last given in its child container "image"; a slot that
// was never given one has none (bmpData is null) and shows its empty look.
#include <memory>

#include "runtime/bitmap_data.h"
#include "runtime/library.h"
#include "runtime/movie_clip.h"

class S2_PlacePuff : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "S2_PlacePuff";

  explicit S2_PlacePuff(const rt::ClipInit& init, rt::BitmapDataPtr bmpData = nullptr);

  // A new one from the library, showing bmpData; null without a library.
  static std::shared_ptr<S2_PlacePuff> create(const rt::Library* library, rt::BitmapDataPtr bmpData = nullptr);
  static void bind(rt::Library& library);

  // Keeps bmpData; a picture replaces what "image" showed, none leaves it as it was.
  void Change(rt::BitmapDataPtr bmpData);
  const rt::BitmapDataPtr& bmpData() const { return _bmpData; }

 private:
  rt::BitmapDataPtr _bmpData;
};
