#pragma once
// What a screen tells the child: the kind of the Notice sign shown on it, as a test sees it.
#include <string>

#include "runtime/container.h"
#include "runtime/movie_clip.h"
#include "utils/Notice.h"

namespace noticeprobe {

// The kind of the sign on screen that has not left yet, or "" when there is none.
inline std::string shownOn(const rt::Container& screen) {
  auto sign = screen.child<rt::MovieClip>(Notice::SYMBOL);
  auto card = sign ? sign->child<rt::MovieClip>("card") : nullptr;
  return card && sign->currentLabel() != "gone" ? card->currentLabel() : "";
}

}  // namespace noticeprobe
