#pragma once
// One registered sound with at most one playback at a time: its volume, a timed fade, looping
// and a completion callback. A SoundManager keeps one per id.
#include <functional>
#include <memory>
#include <optional>

#include "runtime/audio.h"
#include "runtime/timer.h"

class SoundEX {
 public:
  static constexpr double FADE_DEFAULT_TIME = 2;  // seconds
  using Callback = std::function<void(rt::Event&)>;

  explicit SoundEX(rt::SoundPtr sound);
  // A dropped entry falls silent: nothing could reach its playback any more.
  ~SoundEX();
  SoundEX(const SoundEX&) = delete;
  SoundEX& operator=(const SoundEX&) = delete;

  rt::SoundPtr sound;   // may be replaced; the next Play uses the new one
  rt::SoundChannelPtr ch;  // the current playback; null when not playing

  double volume() const { return _volume; }
  void setVolume(double volume);
  bool isPlaying() const { return ch != nullptr; }
  bool bLoop() const { return _bLoop; }
  bool bPause() const { return _bPause; }
  double position() const { return _position; }  // where Pause stopped, in ms
  const rt::SoundTransform& trans() const { return _trans; }
  bool fading() const { return _fadeTimer && _fadeTimer->running(); }

  // Starts over from startMs at the transform's volume (full without one), not at volume().
  void Play(bool loop = false, double startMs = 0,
            std::optional<rt::SoundTransform> transform = std::nullopt,
            Callback onComplete = nullptr);
  // Ends the playback and forgets the callback; a running fade goes on.
  void Stop();
  void Pause();
  // Continues a paused sound from where it stopped, at full volume and without its callback.
  void Resume();
  void FadeIn(bool loop = false, double seconds = FADE_DEFAULT_TIME, double startMs = 0,
              std::optional<rt::SoundTransform> transform = std::nullopt,
              Callback onComplete = nullptr);
  void FadeOut(double seconds = FADE_DEFAULT_TIME);
  // Ten equal volume steps over the time; a target of 0 or less stops the sound at the end.
  void Fade(double targetVolume, double seconds = FADE_DEFAULT_TIME);

 private:
  static constexpr unsigned FADE_STEPS = 10;

  void hComplete(rt::Event& e);
  void hFadeTimer();
  void unwatch();

  double _volume = 1;
  rt::SoundTransform _trans;
  bool _bLoop = false;
  bool _bPause = false;
  double _position = 0;
  Callback _hComplete;
  std::unique_ptr<rt::Timer> _fadeTimer;
  unsigned _fadeCount = 0;
  double _fadeVolS = 0, _fadeVolE = 0;
  rt::ListenerId _chListener = 0;
};
