// The silent backend: nothing is heard, but every voice ends when its sound's length has passed
// on the runtime clock, between frames, just as a real one would.
#include <map>

#include "runtime/audio.h"
#include "runtime/sound_length.h"
#include "runtime/timer.h"

namespace rt {
namespace {

class SilentData : public AudioData {
 public:
  explicit SilentData(double lengthMs) : length_(lengthMs) {}
  double lengthMs() const override { return length_; }

 private:
  double length_;
};

class SilentAudio : public AudioBackend {
 public:
  ~SilentAudio() override {
    for (const auto& [voice, call] : calls_) cancelCall(call);
  }

  Result<std::shared_ptr<const AudioData>> decode(std::string_view bytes) override {
    auto length = soundLengthMs(bytes);
    if (!length) return Status::failure(length.error());
    return std::shared_ptr<const AudioData>(std::make_shared<SilentData>(length.value()));
  }

  VoiceId start(const std::shared_ptr<const AudioData>& data, double startMs, double,
                std::function<void()> finished) override {
    VoiceId voice = next_++;
    calls_[voice] = callLater(data->lengthMs() - startMs, [this, voice, finished] {
      calls_.erase(voice);
      finished();
    });
    return voice;
  }

  // Nothing is heard, so there is nothing to make louder or softer.
  void setVolume(VoiceId, double) override {}

  void stop(VoiceId voice) override {
    auto it = calls_.find(voice);
    if (it == calls_.end()) return;
    cancelCall(it->second);
    calls_.erase(it);
  }

 private:
  VoiceId next_ = 1;
  std::map<VoiceId, std::uint64_t> calls_;  // voice -> its pending end
};

}  // namespace

std::unique_ptr<AudioBackend> silentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace rt
