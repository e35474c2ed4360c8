#pragma once
// A container with a timeline: frames, labels, a playhead, frame scripts and timeline children.
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip_def.h"
#include "runtime/container.h"

namespace rt {

class MovieClip : public Sprite {
 public:
  MovieClip();  // one empty frame, stopped
  explicit MovieClip(const ClipInit& init);
  ~MovieClip() override;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return def_->totalFrames; }
  bool isPlaying() const { return playing_; }
  // The label at or before the playhead ("" if none); the label exactly at it ("" if none).
  std::string currentLabel() const;
  std::string currentFrameLabel() const;
  const std::vector<FrameLabel>& labels() const { return def_->labels; }
  bool hasLabel(const std::string& label) const { return labelFrame(label) > 0; }
  const ClipDef& definition() const { return *def_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // A frame outside 1..totalFrames, or an unknown label, is written to the trace and the clip
  // stays where it was (its playing state unchanged).
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void nextFrame();
  void prevFrame();

  // Code scripts run after the library's actions of the same frame; a new one for a frame replaces
  // the previous code script of that frame.
  void addFrameScript(int frame, std::function<void()> fn);

  // Runtime use, once per tick for clips on the stage: move the playhead of a playing clip.
  void advance();
  // Runs the script of the frame the playhead arrived at, if it has not run for this arrival.
  // Returns true when something ran.
  bool runPendingScript();
  bool scriptPending() const { return scriptPending_; }
  MovieClip* asMovieClip() override { return this; }

 protected:
  void childRemoved(const DisplayObject* child) override;

 private:
  int labelFrame(const std::string& label) const;
  void seek(int frame);  // moves the playhead and brings the timeline children in line
  void syncTimeline();
  void applyKeys(const Placement& p, DisplayObject& obj) const;
  void insertTimelineChild(std::size_t placementIndex, const DisplayObjectPtr& obj);

  std::shared_ptr<const ClipDef> def_;
  int frame_ = 1;
  bool playing_ = true;
  bool scriptPending_ = true;  // frame 1 counts as arrived at creation
  std::map<int, std::function<void()>> codeScripts_;
  // Live timeline children by placement index.
  std::map<std::size_t, DisplayObject*> placed_;
  // Timeline children that code removed inside their span.
  std::set<std::size_t> removedByCode_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
