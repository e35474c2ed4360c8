/*
 * Drives one channel of one sound: Play replaces the channel, while Stop, Pause and the end of an
 * unlooped sound clear it, and a null ch means silent. The completion listener is removed before
 * its channel is let go. A fade runs on its own timer, apart from the playback, and works through
 * setVolume.
 */
#include "core/SoundEX.h"

SoundEX::SoundEX(rt::SoundPtr sound) : sound(std::move(sound)) {}

SoundEX::~SoundEX() {
  if (ch) {
    unwatch();
    ch->stop();
  }
}

void SoundEX::setVolume(double volume) {
  _volume = volume;
  if (ch) ch->setVolume(volume);
}

void SoundEX::Play(bool loop, double startMs, std::optional<rt::SoundTransform> transform,
                   Callback onComplete) {
  // Comes before the new callback is stored, because Stop clears _hComplete.
  Stop();
  if (transform) _trans = *transform;
  _bPause = false;
  _bLoop = loop;
  _hComplete = std::move(onComplete);
  ch = sound ? sound->play(startMs, transform) : nullptr;
  if (ch)
    _chListener = ch->addEventListener(rt::events::SOUND_COMPLETE,
                                       [this](rt::Event& e) { hComplete(e); });
}

// Needs a non-null ch; callers test it first or run from its own event.
void SoundEX::unwatch() {
  ch->removeEventListener(_chListener);
  _chListener = 0;
}

void SoundEX::Stop() {
  if (ch) {
    unwatch();
    ch->stop();
    ch = nullptr;
    _hComplete = nullptr;
  }
  _bPause = false;
}

void SoundEX::Pause() {
  if (!ch) return;
  // Read while the channel still exists; Resume passes it to Play as the start.
  _position = ch->position();
  unwatch();
  ch->stop();
  ch = nullptr;
  _bPause = true;
}

void SoundEX::Resume() {
  if (!_bPause) return;
  Play(_bLoop, _position);
  _bPause = false;
}

void SoundEX::FadeIn(bool loop, double seconds, double startMs,
                     std::optional<rt::SoundTransform> transform, Callback onComplete) {
  Play(loop, startMs, transform, std::move(onComplete));
  // Play comes first, then silence: Fade starts from _volume, so this makes it rise from 0.
  setVolume(0);
  Fade(1, seconds);
}

void SoundEX::FadeOut(double seconds) { Fade(0, seconds); }

void SoundEX::Fade(double targetVolume, double seconds) {
  if (!ch) return;
  // Ends a running fade, so that two timers never set the volume in turn; the new fade starts at
  // the volume reached.
  _fadeTimer.reset();
  if (seconds <= 0) {
    if (targetVolume <= 0)
      Stop();
    else
      setVolume(targetVolume);
    return;
  }
  _fadeVolS = _volume;
  _fadeVolE = targetVolume;
  _fadeCount = 0;
  // A fade of 2 seconds ticks every 2000 / 10 = 200 ms.
  _fadeTimer = std::make_unique<rt::Timer>(seconds * 1000 / FADE_STEPS, FADE_STEPS);
  _fadeTimer->addEventListener(rt::events::TIMER, [this](rt::Event&) { hFadeTimer(); });
  _fadeTimer->start();
}

// The timer stops itself after its last tick; it is let go by the next fade or with this entry,
// never from inside its own tick.
void SoundEX::hFadeTimer() {
  ++_fadeCount;
  // Computed from the start value, not added up: from 0 to 1, the third tick sets 0 + 3 * 1 / 10 =
  // 0.3.
  setVolume(_fadeVolS + _fadeCount * (_fadeVolE - _fadeVolS) / FADE_STEPS);
  if (_fadeCount < FADE_STEPS) return;
  if (_fadeVolE <= 0)
    Stop();
  else
    setVolume(_fadeVolE);
}

void SoundEX::hComplete(rt::Event& e) {
  // The callback may drop this entry, so everything of ours is done before it runs.
  Callback callback = _hComplete;
  if (_bLoop) {
    // Play forgets the stored callback through Stop, so the copy is handed back; it therefore runs
    // after every round of a loop.
    Play(_bLoop, 0, _trans, callback);
  } else {
    unwatch();
    ch = nullptr;
  }
  if (callback) callback(e);
}
