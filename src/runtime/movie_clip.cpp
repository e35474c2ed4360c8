#include "runtime/movie_clip.h"

#include <algorithm>
#include <charconv>

#include "runtime/trace.h"

namespace rt {
namespace {

std::shared_ptr<const ClipDef> emptyClip() {
  static auto def = std::make_shared<const ClipDef>();
  return def;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

MovieClip::MovieClip() : def_(emptyClip()), playing_(false) {}

MovieClip::MovieClip(const ClipInit& init) : def_(init.def ? init.def : emptyClip()) {
  setName(init.name);
  playing_ = def_->totalFrames > 1;
  syncTimeline();
}

MovieClip::~MovieClip() = default;

std::string MovieClip::currentLabel() const {
  std::string label;
  for (const auto& l : def_->labels)
    if (l.frame <= frame_) label = l.name;
  return label;
}

std::string MovieClip::currentFrameLabel() const {
  for (const auto& l : def_->labels)
    if (l.frame == frame_) return l.name;
  return "";
}

int MovieClip::labelFrame(const std::string& label) const {
  for (const auto& l : def_->labels)
    if (l.name == label) return l.frame;
  return 0;
}

void MovieClip::gotoAndPlay(int f) {
  if (f < 1 || f > totalFrames()) {
    trace("MovieClip " + name() + ": no frame " + std::to_string(f));
    return;
  }
  playing_ = true;
  seek(f);
}

void MovieClip::gotoAndStop(int f) {
  if (f < 1 || f > totalFrames()) {
    trace("MovieClip " + name() + ": no frame " + std::to_string(f));
    return;
  }
  playing_ = false;
  seek(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
  if (int f = labelFrame(label)) return gotoAndPlay(f);
  trace("MovieClip " + name() + " (" + def_->symbol + "): no label \"" + label + "\"");
}

void MovieClip::gotoAndStop(const std::string& label) {
  if (int f = labelFrame(label)) return gotoAndStop(f);
  trace("MovieClip " + name() + " (" + def_->symbol + "): no label \"" + label + "\"");
}

void MovieClip::nextFrame() { gotoAndStop(std::min(frame_ + 1, totalFrames())); }
void MovieClip::prevFrame() { gotoAndStop(std::max(frame_ - 1, 1)); }

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
  if (fn) {
    codeScripts_[frame] = std::move(fn);
  } else {
    codeScripts_.erase(frame);
  }
}

void MovieClip::advance() {
  // A clip that has not yet shown the frame it arrived at stays there for this tick.
  if (!playing_ || scriptPending_ || totalFrames() <= 1) return;
  seek(frame_ == totalFrames() ? 1 : frame_ + 1);
}

bool MovieClip::runPendingScript() {
  if (!scriptPending_) return false;
  scriptPending_ = false;
  int arrived = frame_;
  auto keepAlive = shared_from_this();  // a script may remove this clip from the tree
  if (auto it = def_->scripts.find(arrived); it != def_->scripts.end()) {
    for (const auto& action : it->second) {
      if (frame_ != arrived) break;  // an earlier action moved the playhead; its frame runs anew
      switch (action.kind) {
        case FrameAction::Kind::Stop: stop(); break;
        case FrameAction::Kind::Play: play(); break;
        case FrameAction::Kind::GotoAndPlay:
        case FrameAction::Kind::GotoAndStop: {
          bool andPlay = action.kind == FrameAction::Kind::GotoAndPlay;
          // A frame number, else a label; a number too large for a frame reads as "no frame".
          int f = 0;
          auto [end, err] = std::from_chars(action.arg.data(), action.arg.data() + action.arg.size(), f);
          bool numeric = !action.arg.empty() && end == action.arg.data() + action.arg.size();
          if (numeric && err != std::errc{}) f = -1;
          if (numeric) {
            andPlay ? gotoAndPlay(f) : gotoAndStop(f);
          } else {
            andPlay ? gotoAndPlay(action.arg) : gotoAndStop(action.arg);
          }
          break;
        }
        case FrameAction::Kind::Call:
          if (def_->factory) def_->factory->runAction(action.arg, *this);
          break;
      }
    }
  }
  if (frame_ == arrived) {
    if (auto it = codeScripts_.find(arrived); it != codeScripts_.end()) {
      auto fn = it->second;  // the script may replace itself
      fn();
    }
  }
  return true;
}

void MovieClip::seek(int f) {
  if (f == frame_) return;  // staying on a frame is no new arrival
  frame_ = f;
  scriptPending_ = true;
  syncTimeline();
}

void MovieClip::applyKeys(const Placement& p, DisplayObject& obj) const {
  if (p.keys.empty()) return;
  std::size_t k = 0;
  while (k + 1 < p.keys.size() && p.keys[k + 1].frame <= frame_) ++k;
  Keyframe v = p.keys[k];
  if (v.tween && k + 1 < p.keys.size() && frame_ > v.frame) {
    const Keyframe& n = p.keys[k + 1];
    double t = double(frame_ - v.frame) / double(n.frame - v.frame);
    v.x = lerp(v.x, n.x, t);
    v.y = lerp(v.y, n.y, t);
    v.scaleX = lerp(v.scaleX, n.scaleX, t);
    v.scaleY = lerp(v.scaleY, n.scaleY, t);
    v.rotation = lerp(v.rotation, n.rotation, t);
    v.alpha = lerp(v.alpha, n.alpha, t);
    v.rotationX = lerp(v.rotationX, n.rotationX, t);
  }
  obj.timelineSet(Prop::X, v.x);
  obj.timelineSet(Prop::Y, v.y);
  obj.timelineSet(Prop::ScaleX, v.scaleX);
  obj.timelineSet(Prop::ScaleY, v.scaleY);
  obj.timelineSet(Prop::Rotation, v.rotation);
  obj.timelineSet(Prop::Alpha, v.alpha);
  obj.timelineSet(Prop::RotationX, v.rotationX);
}

void MovieClip::syncTimeline() {
  const auto& ps = def_->placements;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const Placement& p = ps[i];
    bool inSpan = p.firstFrame <= frame_ && frame_ <= p.lastFrame;
    auto live = placed_.find(i);
    if (live != placed_.end()) {
      if (inSpan) {
        applyKeys(p, *live->second);
      } else {
        DisplayObject* obj = live->second;
        placed_.erase(live);  // before removal, so that it does not count as taken by code
        removeChild(obj);
      }
      continue;
    }
    if (!inSpan) {
      removedByCode_.erase(i);
      continue;
    }
    if (removedByCode_.count(i) || !def_->factory) continue;
    auto obj = def_->factory->create(p.symbol, p.instanceName);
    if (!obj) continue;  // the library has written why
    if (!p.instanceName.empty()) obj->setName(p.instanceName);
    obj->setVisible(p.visible);
    applyKeys(p, *obj);
    insertTimelineChild(i, obj);
  }
}

void MovieClip::insertTimelineChild(std::size_t placementIndex, const DisplayObjectPtr& obj) {
  // Depth on the timeline: by layer, then by the placement's order in the clip, so that an
  // instance entering later still goes beneath the ones written after it.
  auto depth = [this](std::size_t i) { return std::pair(def_->placements[i].layer, i); };
  int insertAt = 0;
  for (int c = 0; c < numChildren(); ++c) {
    const DisplayObject* kid = children()[c].get();
    auto it = std::find_if(placed_.begin(), placed_.end(),
                           [kid](const auto& e) { return e.second == kid; });
    if (it == placed_.end()) continue;  // added by code: stays above the timeline
    if (depth(it->first) > depth(placementIndex)) break;
    insertAt = c + 1;
  }
  addChildAt(obj, insertAt);
  placed_[placementIndex] = obj.get();
}

void MovieClip::childRemoved(const DisplayObject* child) {
  // Taken off by code: the timeline forgets it and does not put a new one in its place before
  // its span has been left.
  for (auto it = placed_.begin(); it != placed_.end(); ++it) {
    if (it->second == child) {
      removedByCode_.insert(it->first);
      placed_.erase(it);
      return;
    }
  }
}

}  // namespace rt
