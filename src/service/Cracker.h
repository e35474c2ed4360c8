#pragma once
// A party cracker: a clip whose timeline fires it (crackL or crackR from a frame script) and
// which throws paper strips and stars out of its mouth, its own origin. The pieces go into a layer
// "container" on top of the drawing, so that they move, fade and scale with the cracker.
#include <memory>
#include <vector>

#include "framework/CParticle.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/movie_clip.h"

class Cracker : public rt::MovieClip {
 public:
  static constexpr int PIECES = 20;

  explicit Cracker(const rt::ClipInit& init);

  // Up and to the right, or up and to the left.
  void crackL();
  void crackR();

  const std::shared_ptr<rt::Sprite>& container() const { return _container; }
  // Shared by every cracker of a run: Paper1 to Paper3 and Star1 to Star8, made with the first
  // one, and the two emitters, made with the first pieces they throw.
  static const std::vector<rt::BitmapDataPtr>& stars() { return _stars; }
  static CParticle& parCrackerL();
  static CParticle& parCrackerR();
  // The run ends: the pictures and the emitters with their pieces go, and the first cracker of a
  // next run makes its own from that run's library.
  static void Reset();

 private:
  std::shared_ptr<rt::Sprite> _container;
  static inline std::vector<rt::BitmapDataPtr> _stars;
  static inline std::unique_ptr<CParticle> _parCrackerL, _parCrackerR;
};
