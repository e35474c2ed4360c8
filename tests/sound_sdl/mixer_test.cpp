// The SDL_mixer backend on SDL's dummy audio driver (no sound card): it decodes what the library
// holds to the same lengths the silent backend reads from the headers, so timing in the window
// matches headless runs, and it hands voice ends to the main thread only for voices not stopped.
#include "runtime/sdl/audio_sdl.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/sound_length.h"
#include "runtime/timer.h"
#include "runtime/trace.h"

namespace {

const std::filesystem::path SOUNDS = std::filesystem::path(FETELUNE_SOURCE_DIR) / "assets" / "sounds";

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Mixer : public ::testing::Test {
 protected:
  Mixer() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::resetScheduler();
    rt::setTraceSink([this](std::string_view line) { traced.emplace_back(line); });
    backend = rt::openSdlAudio();
  }
  ~Mixer() override {
    backend.reset();
    rt::resetScheduler();
    rt::setTraceSink(nullptr);
  }

  std::shared_ptr<const rt::AudioData> decode(const std::string& bytes) {
    auto data = backend->decode(bytes);
    EXPECT_TRUE(data) << data.error();
    return data ? data.value() : nullptr;
  }

  std::unique_ptr<rt::AudioBackend> backend;
  std::vector<std::string> traced;
};

TEST_F(Mixer, DecodesEveryLibrarySoundToTheLengthItsHeadersGive) {
  ASSERT_TRUE(backend) << ::testing::PrintToString(traced);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SOUNDS)) {
    if (entry.path().extension() != ".ogg") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string bytes = readAll(entry.path());
    auto header = rt::soundLengthMs(bytes);
    ASSERT_TRUE(header) << header.error();
    auto data = decode(bytes);
    ASSERT_TRUE(data);
    EXPECT_NEAR(data->lengthMs(), header.value(), 0.1);
    ++files;
  }
  EXPECT_GE(files, 24);
}

TEST_F(Mixer, RefusesWhatDoesNotDecode) {
  ASSERT_TRUE(backend);
  for (std::string bytes : {std::string(), std::string("OggS and nothing"), std::string(200, 'x')}) {
    auto data = backend->decode(bytes);
    EXPECT_FALSE(data);
    EXPECT_NE(data.error().find("undecodable"), std::string::npos) << data.error();
  }
}

TEST_F(Mixer, OnlyOneDeviceAtATime) {
  ASSERT_TRUE(backend);
  EXPECT_FALSE(rt::openSdlAudio());
  backend.reset();
  EXPECT_TRUE(rt::openSdlAudio());
}

TEST_F(Mixer, VoicesEndOnTheMainThreadUnlessStopped) {
  ASSERT_TRUE(backend);
  auto tune = decode(readAll(SOUNDS / "bgm_title.ogg"));
  ASSERT_TRUE(tune);
  std::vector<int> ended;
  auto voice = [&](double startMs, int tag) {
    return backend->start(tune, startMs, 0.5, [&ended, tag] { ended.push_back(tag); });
  };

  // Stopped voices never report an end, though the mixer reports their halt.
  auto a = voice(0, 1), b = voice(5000, 2);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  backend->setVolume(a, 0.2);
  backend->stop(a);
  backend->stop(b);
  backend->stop(b);
  rt::runDue();
  EXPECT_TRUE(ended.empty());

  // Started at or past its end: it ends at once, between frames, not inside start().
  voice(tune->lengthMs(), 3);
  voice(tune->lengthMs() + 1000, 4);
  EXPECT_TRUE(ended.empty());
  rt::runDue();
  EXPECT_EQ(ended, (std::vector<int>{3, 4}));
}

TEST_F(Mixer, AStartBeyondTheFreeVoicesGetsNone) {
  ASSERT_TRUE(backend);
  auto tune = decode(readAll(SOUNDS / "bgm_s0.ogg"));
  ASSERT_TRUE(tune);
  std::vector<rt::AudioBackend::VoiceId> voices;
  for (;;) {
    auto v = backend->start(tune, 0, 1, [] {});
    if (!v) break;
    voices.push_back(v);
    ASSERT_LT(voices.size(), 100u);
  }
  EXPECT_GE(voices.size(), 8u);
  backend->stop(voices.front());
  EXPECT_NE(backend->start(tune, 0, 1, [] {}), 0u);  // a stopped voice's channel is free again
}

}  // namespace
