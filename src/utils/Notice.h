#pragma once
// A sign that tells the child how something went, in a picture and a few words of hiragana: a
// picture that could not be saved or sent, a gallery that cannot be reached, a name the server
// would not take, a list with nothing in it yet, a picture kept or on its way to the printer. One library clip serves every screen; it pops
// in over a screen and, unless it is asked to stay, leaves by itself after three seconds.
#include <memory>
#include <string>

#include "core/SoundManager.h"
#include "runtime/container.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

class Notice {
 public:
  static constexpr const char* SYMBOL = "Notice";
  // The kinds, as the card's frame labels.
  static constexpr const char* NOT_SAVED = "notSaved";
  static constexpr const char* UPLOAD_FAILED = "uploadFailed";
  static constexpr const char* OFFLINE = "offline";
  static constexpr const char* FAILED = "failed";
  static constexpr const char* NAME_REFUSED = "nameRefused";
  static constexpr const char* EMPTY = "empty";          // a list without entries
  static constexpr const char* EMPTY_OWN = "emptyOwn";   // the child has put nothing up yet
  static constexpr const char* KEPT = "kept";             // a picture kept outside the app
  static constexpr const char* PRINTING = "printing";     // a picture on its way to the printer
  // The effect every failure sounds, from its owner's sounds: a falling glide.
  static constexpr const char* SOUND = "remove";

  // Puts up the sign of kind on screen, centred at `at` in the screen's space, in place of the
  // one this notice showed before. A failure also sounds SOUND through sound, when given. A
  // lasting sign stays until hide() or the next tell().
  void tell(const std::shared_ptr<rt::Container>& screen, const std::string& kind, rt::Point at,
            SoundManager* sound = nullptr, bool lasting = false);
  void hide();
  // The kind on screen, or "" when none is (also once a brief one has left).
  std::string shown() const;

 private:
  std::weak_ptr<rt::MovieClip> _clip;
  std::string _kind;
};
