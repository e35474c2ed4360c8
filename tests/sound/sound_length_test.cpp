// Sound lengths read from file headers: what the silent backend's timing rests on.
#include "runtime/sound_length.h"

#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

using soundtest::le;
using soundtest::wav;

// One Ogg page holding body as a single packet.
std::string oggPage(std::uint64_t granule, std::uint32_t serial, const std::string& body) {
  std::string page = "OggS" + std::string(1, '\0') + std::string(1, '\0');
  // le takes 32 bits, so the 64-bit granule position is written as two halves, low half first.
  page += le(std::uint32_t(granule), 4) + le(std::uint32_t(granule >> 32), 4);
  // The page sequence number and the checksum stay 0, so these pages suit only a reader that
  // checks neither.
  page += le(serial, 4) + le(0, 4) + le(0, 4);
  std::string lacing;
  std::size_t left = body.size();
  // A packet's length is a run of 255s closed by a smaller value: 600 gives 255, 255, 90, exactly
  // 255 gives 255, 0, and an empty body a single 0. The number of values must fit in one byte, so
  // body can hold at most 65024 bytes.
  do {
    lacing += char(std::min<std::size_t>(left, 255));
    if (left < 255) break;
    left -= 255;
  } while (true);
  return page + char(lacing.size()) + lacing + body;
}

// A Vorbis identification packet in which only the sample rate varies; a rate of 0 builds a header
// that has to be refused.
std::string vorbisId(std::uint32_t rate) {
  return std::string("\x01vorbis", 7) + le(0, 4) + char(2) + le(rate, 4) + le(0, 4) + le(0, 4) +
         le(0, 4) + char(0xB8) + char(1);
}

// All bits set is Ogg's mark for a page on which no packet ends, so it must not be taken for a
// position.
constexpr std::uint64_t NO_GRANULE = ~std::uint64_t(0);

TEST(SoundLength, FromWavAndOggHeaders) {
  // Both header pages have granule 0 and serial 7. The length is the last granule of that stream
  // over the rate: 33075 / 22050 gives 1500 ms.
  std::string head = oggPage(0, 7, vorbisId(22050)) + oggPage(0, 7, "\x03vorbis comments");
  struct Case {
    const char* what;
    std::string bytes;
    double ms;
  } cases[] = {
      {"pcm", wav(250), 250},
      {"float samples", wav(40, 3), 40},
      {"one sample", wav(1), 1},
      {"no samples", wav(0), 0},
      {"cut short: what is there plays", wav(100, 1, 5000), 100},
      {"ogg: last granule over the rate", head + oggPage(11025, 7, "a") + oggPage(33075, 7, "b"),
       1500},
      {"ogg: a page where no packet ends keeps the last granule",
       head + oggPage(22050, 7, "a") + oggPage(NO_GRANULE, 7, "b"), 1000},
      {"ogg: another stream's pages are not counted",
       head + oggPage(22050, 7, "a") + oggPage(999999, 8, "other"), 1000},
      {"ogg: a packet over several lacing values", head + oggPage(44100, 7, std::string(600, 'x')),
       2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Zero samples is a valid length of 0 and not an error, so success is tested on the result and
    // not on its value.
    auto length = rt::soundLengthMs(c.bytes);
    ASSERT_TRUE(length) << length.error();
    EXPECT_DOUBLE_EQ(length.value(), c.ms);
  }
}

TEST(SoundLength, WavChunksBeforeTheFormatAreSkippedWithTheirPadding) {
  std::string plain = wav(30);
  // An odd-sized LIST chunk (padded to even) between "WAVE" and "fmt ".
  std::string list = "LIST" + le(3, 4) + "abc" + std::string(1, '\0');
  // The first 12 bytes are "RIFF", the size and "WAVE". That outer size is left as it was, 12
  // bytes too small now, so the 30 ms must come from the data chunk.
  std::string withList = plain.substr(0, 12) + list + plain.substr(12);
  auto length = rt::soundLengthMs(withList);
  ASSERT_TRUE(length) << length.error();
  EXPECT_DOUBLE_EQ(length.value(), 30);
}

TEST(SoundLength, RefusesWhatItCannotTime) {
  std::string plain = wav(10);
  std::string noRate = plain;
  // Offset 24 is 12 bytes of RIFF header, 8 of chunk header, and 2 each for the format and the
  // channel count.
  noRate.replace(24, 4, le(0, 4));  // the fmt chunk's sample rate
  std::string dataFirst = plain.substr(0, 12) + "data" + le(2, 4) + "xx" + plain.substr(12);
  std::string opus = oggPage(0, 1, "OpusHead" + std::string(11, '\1')) + oggPage(480, 1, "a");
  std::string head = oggPage(0, 7, vorbisId(22050));
  std::string cut = head + oggPage(22050, 7, std::string(100, 'x'));
  // The last page still announces 100 bytes but only 90 follow.
  cut.resize(cut.size() - 10);
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "empty"},
      {"text", "hello, sound", "neither"},
      {"RIFF but not WAVE", "RIFF" + le(4, 4) + "AVI ", "not a WAV"},
      {"compressed WAV", wav(10, 85), "not PCM"},
      {"WAV without a rate", noRate, "without a rate"},
      {"WAV data before its format", dataFirst, "before its format"},
      {"WAV without data", plain.substr(0, 36), "without data"},
      {"Ogg that is not Vorbis", opus, "not Vorbis"},
      {"Ogg cut short", cut, "cut short"},
      {"garbage after an Ogg page", head + "junk that is no page", "broken Ogg page"},
      {"Vorbis rate 0", oggPage(0, 7, vorbisId(0)), "without a rate"},
  };
  // The WAV without data is cut at 36 bytes, exactly where the fmt chunk ends: 12 + 8 + 16. The
  // garbage case has one whole page first, so the error must come from the second read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto length = rt::soundLengthMs(c.bytes);
    ASSERT_FALSE(length);
    // Only a fragment of the message is matched; the rest of the wording may change.
    EXPECT_NE(length.error().find(c.error), std::string::npos) << length.error();
  }
}

}  // namespace
