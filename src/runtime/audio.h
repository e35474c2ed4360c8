#pragma once
// Sound: decoded sounds played on channels. A backend does the decoding and the playing: the
// silent one (the default) keeps exact timing on the runtime clock, so headless runs and tests
// hear nothing but see every channel end when its sound's length has passed; the SDL_mixer one
// (runtime/sdl/audio_sdl.h) plays for real. Channel ends arrive on the main thread between frames,
// as "soundComplete" on the channel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/event.h"
#include "runtime/result.h"

namespace rt {

namespace events {
inline constexpr const char* SOUND_COMPLETE = "soundComplete";
}  // namespace events

struct SoundTransform {
  double volume = 1;  // 0 silent .. 1 full
};

// A sound as one backend decoded it.
class AudioData {
 public:
  virtual ~AudioData() = default;
  virtual double lengthMs() const = 0;
};

class AudioBackend {
 public:
  using VoiceId = std::uint64_t;  // 0: none
  virtual ~AudioBackend() = default;

  // Decodes a whole file's bytes (WAV or Ogg Vorbis).
  virtual Result<std::shared_ptr<const AudioData>> decode(std::string_view bytes) = 0;
  // Starts data from startMs at volume. finished runs on the main thread, between frames, once
  // the voice has played to its end, and never after stop(). Returns 0 when no voice is free.
  virtual VoiceId start(const std::shared_ptr<const AudioData>& data, double startMs, double volume,
                        std::function<void()> finished) = 0;
  virtual void setVolume(VoiceId voice, double volume) = 0;
  virtual void stop(VoiceId voice) = 0;
};

// The backend sounds are decoded by and played on. Sounds keep the backend they were made with,
// so the host sets it once at start, before the library's sounds are made.
const std::shared_ptr<AudioBackend>& audio();
// Null installs the silent backend. Channels still playing on the old backend are stopped.
void setAudioBackend(std::unique_ptr<AudioBackend> backend);
std::unique_ptr<AudioBackend> silentAudio();

class Sound;

// One playback. It stays alive while it plays, whether or not anybody holds it.
class SoundChannel : public EventDispatcher {
 public:
  // Milliseconds into the sound: where it was started, plus the time it has played.
  double position() const;
  double volume() const { return volume_; }
  void setVolume(double volume);
  bool playing() const { return voice_ != 0; }
  // Ends the playback without "soundComplete"; position() keeps where it stopped.
  void stop();

 private:
  friend class Sound;
  SoundChannel(std::shared_ptr<AudioBackend> backend, double lengthMs, double startMs,
               double volume);
  void finished();

  std::shared_ptr<AudioBackend> backend_;
  AudioBackend::VoiceId voice_ = 0;
  double length_, start_, startedAt_, stoppedAt_ = -1;
  double volume_;
};

class Sound : public EventDispatcher, public std::enable_shared_from_this<Sound> {
 public:
  // An empty sound: it plays nothing until a load brings it data.
  static std::shared_ptr<Sound> make();
  // A sound symbol of the clip library by its class name. An unknown name or a file that does not
  // decode gives an empty sound and a trace line. Each symbol's file is decoded once.
  static std::shared_ptr<Sound> create(const std::string& className);
  // The decoded bytes of a file (WAV or Ogg Vorbis); an empty sound and a trace line when they
  // do not decode. name says where the bytes came from, for the trace.
  static std::shared_ptr<Sound> fromBytes(std::string_view bytes, const std::string& name);

  // Loads from an address (a file path, a file:// URL, or an http(s) one) and tells between
  // frames: "progress" when the bytes are in, then "complete", or "ioError" (and a trace line)
  // when they cannot be had or decoded. A failed load leaves the sound as it was.
  void load(const std::string& url);
  std::uint64_t bytesLoaded() const { return loaded_; }
  std::uint64_t bytesTotal() const { return total_; }

  bool empty() const { return !data_; }
  double length() const;  // ms; 0 while empty
  // A new channel from startMs, at the transform's volume (full without one); null when the
  // sound is empty or the backend has no free voice.
  std::shared_ptr<SoundChannel> play(double startMs = 0,
                                     std::optional<SoundTransform> transform = std::nullopt);

 private:
  Sound() = default;
  static std::shared_ptr<Sound> withData(std::shared_ptr<const AudioData> data);
  void arrived(const std::string& url, std::string_view bytes);
  void failLoad(const std::string& url, const std::string& why);

  std::shared_ptr<AudioBackend> backend_;
  std::shared_ptr<const AudioData> data_;
  std::uint64_t loaded_ = 0, total_ = 0;
};

using SoundPtr = std::shared_ptr<Sound>;
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace rt
