#pragma once
// Sound tests run on the silent backend and the virtual clock, with the trace captured. Their
// sounds are tiny WAV files of 8-bit samples at 1000 Hz, one sample per millisecond.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/player.h"
#include "runtime/trace.h"

namespace soundtest {

inline std::string le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

// A WAV file of ms milliseconds (format 1: PCM), optionally with its data chunk claiming more.
inline std::string wav(std::uint32_t ms, std::uint32_t format = 1, std::uint32_t claimed = 0) {
  std::string fmt = le(format, 2) + le(1, 2) + le(1000, 4) + le(1000, 4) + le(1, 2) + le(8, 2);
  std::string data(ms, char(0x80));
  std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" +
                     le(claimed ? claimed : ms, 4) + data;
  return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    rt::setAudioBackend(nullptr);
    rt::setTraceSink([this](std::string_view line) { traced.emplace_back(line); });
  }
  ~SoundTest() override {
    rt::setTraceSink(nullptr);
    rt::setAudioBackend(nullptr);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  static rt::SoundPtr sound(std::uint32_t ms) { return rt::Sound::fromBytes(wav(ms), "test"); }
  static double now() { return rt::clock().nowMs(); }

  // Runs every frame that starts at or before ms: whatever fell due at least one frame before ms
  // has happened, nothing due after ms has.
  void runThrough(double ms) {
    while (now() <= ms) player.tick();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) player.tick();
  }

  // A file in this test's own directory.
  std::string file(const std::string& name, std::string_view bytes) {
    if (dir_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "fetelune-sound-XXXXXX").string();
      EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
      dir_ = pattern;
    }
    auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  int tracedCount(std::string_view text) const {
    return int(std::count_if(traced.begin(), traced.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  rt::Player player;
  std::vector<std::string> traced;

 private:
  std::filesystem::path dir_;
};

}  // namespace soundtest
