/*
 * Plays sounds on channels through a replaceable backend. A Sound gets decoded data from the
 * library, from given bytes or from a load, and play() starts a voice on its backend and hands
 * back a SoundChannel. The shared AudioState owns each channel while its voice runs; stop() and
 * finished() both take it out, and a voice id of 0 marks a channel that has ended. Sounds and
 * channels hold their own backend pointer, so an old backend lives on after a switch while they
 * need it.
 */
#include "runtime/audio.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "runtime/clock.h"
#include "runtime/http.h"
#include "runtime/library.h"
#include "runtime/timer.h"
#include "runtime/trace.h"

namespace rt {
namespace {

struct AudioState {
  std::shared_ptr<AudioBackend> backend = silentAudio();
  // Channels keep themselves alive here while they play: a sound started and let go still ends.
  std::map<const SoundChannel*, std::shared_ptr<SoundChannel>> playing;
  // Library sounds by file, decoded once (null: the file did not decode, and was traced).
  std::map<std::string, std::shared_ptr<const AudioData>> library;
};

AudioState& state() {
  static AudioState s;
  return s;
}

Result<std::string> readFile(const std::string& path) {
  std::error_code ec;
  // The error code form does not throw; a path that cannot be examined counts as no file, and so
  // does a directory.
  if (!std::filesystem::is_regular_file(path, ec)) return Result<std::string>::failure("no file " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result<std::string>::failure("cannot open " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return Result<std::string>::failure("cannot read " + path);
  return bytes.str();
}

Result<std::shared_ptr<const AudioData>> decodeFile(const std::string& path) {
  auto bytes = readFile(path);
  if (!bytes) return Status::failure(bytes.error());
  auto data = audio()->decode(bytes.value());
  if (!data) return Status::failure(path + ": " + data.error());
  return data;
}

// "file:///a/b.ogg" and "/a/b.ogg" name the same file; web addresses go through Http, and no
// other scheme has a loader.
Result<std::string> filePath(const std::string& url) {
  constexpr std::string_view FILE_SCHEME = "file://";
  if (url.starts_with(FILE_SCHEME)) return url.substr(FILE_SCHEME.size());
  if (url.find("://") != std::string::npos)
    return Result<std::string>::failure("no loader for " + url);
  if (url.empty()) return Result<std::string>::failure("empty address");
  return url;
}

}  // namespace

const std::shared_ptr<AudioBackend>& audio() { return state().backend; }

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  auto& s = state();
  auto playing = s.playing;  // stop() takes each out of the list
  for (const auto& [key, ch] : playing) ch->stop();
  // The cached data was decoded by the old backend, so the new one must decode the files afresh.
  s.library.clear();
  s.backend = backend ? std::move(backend) : silentAudio();
}

// --- SoundChannel ---

SoundChannel::SoundChannel(std::shared_ptr<AudioBackend> backend, double lengthMs, double startMs,
                           double volume)
    : backend_(std::move(backend)),
      length_(lengthMs),
      start_(startMs),
      startedAt_(clock().nowMs()),
      volume_(volume) {}

double SoundChannel::position() const {
  // stoppedAt_ stays at -1 while the channel plays. Started at 500 ms into the sound when the
  // clock read 1000, it gives 800 at 1300, and never more than the sound's length.
  double until = stoppedAt_ >= 0 ? stoppedAt_ : clock().nowMs();
  return std::clamp(start_ + until - startedAt_, 0.0, length_);
}

void SoundChannel::setVolume(double volume) {
  volume_ = volume;
  if (voice_) backend_->setVolume(voice_, volume);
}

void SoundChannel::stop() {
  // Makes a second stop(), or one after the natural end, do nothing, so stoppedAt_ keeps its first
  // value.
  if (!voice_) return;
  backend_->stop(voice_);
  voice_ = 0;
  stoppedAt_ = clock().nowMs();
  state().playing.erase(this);  // last: the list may hold the only reference to this channel
}

void SoundChannel::finished() {
  if (!voice_) return;
  // Cleared before the listeners run, so that they see playing() as false and a stop() from one of
  // them has no effect.
  voice_ = 0;
  // Computed instead of read from the clock, so that position() gives exactly the length even if
  // the callback came late: length 1000, start 200 and startedAt_ 5000 give 5800, hence 1000.
  stoppedAt_ = startedAt_ + std::max(length_ - start_, 0.0);
  auto keep = state().playing.extract(this);  // alive until its listeners have run
  Event done(events::SOUND_COMPLETE);
  dispatchEvent(done);
}

// --- Sound ---

std::shared_ptr<Sound> Sound::make() {
  auto sound = std::shared_ptr<Sound>(new Sound);
  // Fixed for the life of the sound, since its data can only be played by the backend that decoded
  // it.
  sound->backend_ = audio();
  return sound;
}

std::shared_ptr<Sound> Sound::withData(std::shared_ptr<const AudioData> data) {
  auto sound = make();
  sound->data_ = std::move(data);
  return sound;
}

std::shared_ptr<Sound> Sound::create(const std::string& className) {
  Library* lib = Library::current();
  std::string path = lib ? lib->soundFile(className) : "";
  if (path.empty()) {
    trace("Sound: no sound symbol \"" + className + "\"");
    return make();
  }
  auto& cache = state().library;
  auto cached = cache.find(path);
  if (cached == cache.end()) {
    auto data = decodeFile(path);
    if (!data) trace("Sound: " + className + ": " + data.error());
    // A failed decode is stored as null too, so the file is not tried again and the trace line
    // appears once. withData() then gives an empty sound.
    cached = cache.emplace(path, data ? data.value() : nullptr).first;
  }
  return withData(cached->second);
}

std::shared_ptr<Sound> Sound::fromBytes(std::string_view bytes, const std::string& name) {
  auto data = audio()->decode(bytes);
  if (!data) {
    trace("Sound: " + name + ": " + data.error());
    return make();
  }
  return withData(data.value());
}

void Sound::load(const std::string& url) {
  // The pending load does not keep the sound alive: if the last owner lets go before the answer
  // comes, the load ends without an event. Once locked, self holds the sound until its listeners
  // have run.
  std::weak_ptr<Sound> weak = weak_from_this();
  if (isWebUrl(url)) {
    Http::shared().get(url, [weak, url](HttpResponse answer) {
      auto self = weak.lock();
      if (!self) return;
      if (!answer.ok()) return self->failLoad(url, answer.error);
      self->arrived(url, answer.body);
    });
    return;
  }
  // Put off even though a file could be read at once, so listeners added just after load() still
  // get the events.
  callLater(0, [weak, url] {
    auto self = weak.lock();
    if (!self) return;
    auto path = filePath(url);
    auto bytes = path ? readFile(path.value()) : Result<std::string>(Status::failure(path.error()));
    if (!bytes) return self->failLoad(url, bytes.error());
    self->arrived(url, bytes.value());
  });
}

void Sound::arrived(const std::string& url, std::string_view bytes) {
  // Decoded before the progress is told, so that a listener that plays the sound on it hears it.
  auto data = backend_->decode(bytes);
  if (data) data_ = data.value();
  loaded_ = total_ = bytes.size();
  ProgressEvent progress(events::PROGRESS, loaded_, total_);
  dispatchEvent(progress);
  // Bytes that arrive but do not decode give "progress" and then "ioError", without "complete";
  // data_ still holds what it had before.
  if (!data) return failLoad(url, data.error());
  Event done(events::COMPLETE);
  dispatchEvent(done);
}

void Sound::failLoad(const std::string& url, const std::string& why) {
  trace("Sound: cannot load " + url + ": " + why);
  Event failed(events::IO_ERROR);
  dispatchEvent(failed);
}

double Sound::length() const { return data_ ? data_->lengthMs() : 0; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, std::optional<SoundTransform> transform) {
  if (!data_) return nullptr;
  double volume = transform ? transform->volume : 1;
  startMs = std::max(startMs, 0.0);
  auto ch = std::shared_ptr<SoundChannel>(
      new SoundChannel(backend_, data_->lengthMs(), startMs, volume));
  std::weak_ptr<SoundChannel> weak = ch;
  // A weak pointer, so that the backend's callback does not own the channel. The callback must not
  // run inside start(): voice_ is still 0 then, and finished() would ignore it.
  ch->voice_ = backend_->start(data_, startMs, volume, [weak] {
    if (auto live = weak.lock()) live->finished();
  });
  // Without a voice no end would ever be reported, so the channel must not enter the playing list,
  // where it would stay.
  if (!ch->voice_) return nullptr;
  state().playing.emplace(ch.get(), ch);
  return ch;
}

}  // namespace rt
