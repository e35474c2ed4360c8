#pragma once
// Whether a stage would look different from when it was last drawn: a record of everything its
// pixels depend on (the shown tree, each object's place and look, the versions of its drawings
// and bitmaps, its texts), compared with the last one. A host leaves a frame in which nothing
// changed undrawn, unsent and unshown.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;
class Stage;

class FrameChanges {
 public:
  // True the first time, and whenever something that is drawn changed since the last call.
  bool changed(const Stage& stage);
  // The same for what obj draws (its content and children), whatever its own place and look.
  bool contentChanged(const DisplayObject& obj);

 private:
  bool compare();
  void record(const DisplayObject& obj, int maskDepth);
  void recordContent(const DisplayObject& obj, int maskDepth);

  std::vector<std::uint64_t> facts_, lastFacts_;
  std::vector<std::string> texts_, lastTexts_;
  bool first_ = true;
};

}  // namespace rt
