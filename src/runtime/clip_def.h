#pragma once
// What a clip symbol of the library holds: its frames, labels, timeline placements with keyframe
// tweens, and the actions of its frame scripts.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;
class MovieClip;

// The transform of a placement at one keyframe. With tween set, the values glide linearly to the
// next keyframe of the same placement.
struct Keyframe {
  int frame = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1, rotationX = 0;
  bool tween = false;
};

// One instance on the timeline: created when the playhead enters [firstFrame, lastFrame], the
// same object on every frame of that span, removed when the playhead leaves it.
struct Placement {
  std::string instanceName;  // may be empty
  std::string symbol;        // library symbol to create
  int layer = 0;             // higher layers are drawn above lower ones
  int firstFrame = 1, lastFrame = 1;
  std::vector<Keyframe> keys;  // sorted by frame; the first is at firstFrame
  bool visible = true;
};

struct FrameAction {
  enum class Kind { Stop, Play, GotoAndPlay, GotoAndStop, Call };
  Kind kind;
  std::string arg;  // a label, a frame number as text, or the name of a registered function
};

struct FrameLabel {
  int frame;
  std::string name;
};

class SymbolFactory;

struct ClipDef {
  std::string symbol;     // the symbol's (class) name
  std::string baseClass;  // a bound C++ class to build it with when the symbol itself is not bound
  int totalFrames = 1;
  std::vector<FrameLabel> labels;  // sorted by frame
  std::vector<Placement> placements;
  std::map<int, std::vector<FrameAction>> scripts;
  const SymbolFactory* factory = nullptr;  // creates the placed symbols and runs "call" actions
  std::string source;                      // file and line, for messages
};

// The library, as a clip needs it.
class SymbolFactory {
 public:
  virtual ~SymbolFactory() = default;
  virtual std::shared_ptr<DisplayObject> create(const std::string& symbol,
                                                const std::string& instanceName) const = 0;
  virtual void runAction(const std::string& name, MovieClip& clip) const = 0;
};

// Handed to the constructor of MovieClip and of every class bound to a clip symbol, so that the
// first frame's children and the instance name are there when the subclass constructor runs.
struct ClipInit {
  std::shared_ptr<const ClipDef> def;
  std::string name;
};

}  // namespace rt
