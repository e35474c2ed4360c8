#include "runtime/sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>

#include "runtime/timer.h"
#include "runtime/trace.h"

namespace rt {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_FRAMES = 1024;
constexpr int VOICES = 32;  // sounds at once; a start beyond gets no channel

class SdlAudio;
SdlAudio* openBackend = nullptr;  // main thread only

// The voice each mixer channel plays. Written by the main thread before the channel starts, read
// by the finished callback, which SDL_mixer calls on its audio thread.
std::array<std::atomic<AudioBackend::VoiceId>, VOICES> voiceOnChannel{};

class MixData : public AudioData {
 public:
  MixData(Mix_Chunk* chunk, double lengthMs) : chunk(chunk), length(lengthMs) {}
  ~MixData() override { Mix_FreeChunk(chunk); }
  double lengthMs() const override { return length; }

  Mix_Chunk* const chunk;
  const double length;
};

class SdlAudio : public AudioBackend {
 public:
  SdlAudio(int frequency, int frameBytes) : frequency_(frequency), frameBytes_(frameBytes) {
    openBackend = this;
    Mix_ChannelFinished(&SdlAudio::channelDone);
  }

  ~SdlAudio() override {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_)
      if (voice.part) Mix_FreeChunk(voice.part);
    openBackend = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Result<std::shared_ptr<const AudioData>> decode(std::string_view bytes) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return Status::failure(std::string("undecodable sound: ") + Mix_GetError());
    double ms = double(chunk->alen / frameBytes_) * 1000.0 / frequency_;
    return std::shared_ptr<const AudioData>(std::make_shared<MixData>(chunk, ms));
  }

  VoiceId start(const std::shared_ptr<const AudioData>& data, double startMs, double volume,
                std::function<void()> finished) override {
    auto mix = std::dynamic_pointer_cast<const MixData>(data);
    int channel = freeChannel();
    if (!mix || channel < 0) return 0;
    VoiceId id = next_++;
    Voice voice{channel, nullptr, mix, std::move(finished)};
    Uint32 offset = Uint32(std::llround(startMs * frequency_ / 1000.0)) * frameBytes_;
    if (offset >= mix->chunk->alen) {
      // Started at or past its end: it ends at once, as the silent backend would have it.
      voices_.emplace(id, std::move(voice));
      postToMain([id] {
        if (openBackend) openBackend->ended(id);
      });
      return id;
    }
    Mix_Chunk* chunk = mix->chunk;
    if (offset > 0) voice.part = chunk = Mix_QuickLoad_RAW(mix->chunk->abuf + offset, mix->chunk->alen - offset);
    voiceOnChannel[channel] = id;
    Mix_Volume(channel, level(volume));
    if (!chunk || Mix_PlayChannel(channel, chunk, 0) < 0) {
      trace(std::string("Audio: cannot play: ") + Mix_GetError());
      voiceOnChannel[channel] = 0;
      if (voice.part) Mix_FreeChunk(voice.part);
      return 0;
    }
    voices_.emplace(id, std::move(voice));
    return id;
  }

  void setVolume(VoiceId id, double volume) override {
    auto it = voices_.find(id);
    if (it != voices_.end()) Mix_Volume(it->second.channel, level(volume));
  }

  void stop(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice voice = std::move(it->second);
    voices_.erase(it);  // first: the halt below reports an end that must find no voice
    Mix_HaltChannel(voice.channel);
    voiceOnChannel[voice.channel] = 0;
    if (voice.part) Mix_FreeChunk(voice.part);
  }

 private:
  struct Voice {
    int channel;
    Mix_Chunk* part;  // the tail of the sound when started past its beginning; owned
    std::shared_ptr<const MixData> data;
    std::function<void()> finished;
  };

  static int level(double volume) {
    return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  }

  // A channel is ours from its start until its end has reached the main thread, so a late end
  // of an earlier voice is never taken for the end of a later one.
  int freeChannel() const {
    std::array<bool, VOICES> busy{};
    for (const auto& [id, voice] : voices_) busy[voice.channel] = true;
    for (int c = 0; c < VOICES; ++c)
      if (!busy[c]) return c;
    return -1;
  }

  // On the audio thread (or inside Mix_HaltChannel): only hand the end over.
  static void SDLCALL channelDone(int channel) {
    if (channel < 0 || channel >= VOICES) return;
    VoiceId id = voiceOnChannel[channel];
    if (!id) return;
    postToMain([id] {
      if (openBackend) openBackend->ended(id);
    });
  }

  void ended(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;  // stopped meanwhile
    Voice voice = std::move(it->second);
    voices_.erase(it);
    if (voiceOnChannel[voice.channel] == id) voiceOnChannel[voice.channel] = 0;
    if (voice.part) Mix_FreeChunk(voice.part);
    voice.finished();
  }

  int frequency_, frameBytes_;
  VoiceId next_ = 1;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudio() {
  if (openBackend) {
    trace("Audio: the audio device is open already");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    trace(std::string("Audio: no audio: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // decoders built into SDL_mixer need no initialising
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_FRAMES) != 0) {
    trace(std::string("Audio: cannot open the audio device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(VOICES);
  int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return std::make_unique<SdlAudio>(frequency, frameBytes);
}

}  // namespace rt
