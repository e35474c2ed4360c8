// Replays the fuzz targets' seeds and every input they once failed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzzers/app_properties.h"
#include "../../fuzzers/png_round_trip.h"
#include "../../fuzzers/round_trip.h"
#include "../../fuzzers/server_properties.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes to the check exactly as stored. A file that cannot be opened reads
// as an empty string, so the check then runs on empty input.
std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the check on each regular file directly inside the target's seeds and regressions
// directories. An empty result is a pass; other text is the check's complaint, which the failed
// comparison prints.
void replay(const std::string& target, std::string (*check)(std::string_view)) {
  int replayed = 0;
  for (const char* kind : {"seeds", "regressions"}) {
    fs::path dir = fs::path(FETELUNE_SOURCE_DIR) / "fuzzers" / kind / target;
    // Either directory may be absent for a target; iterating over a missing one would throw.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      // A failed expectation does not end the loop, so one bad input cannot hide the next.
      EXPECT_EQ(check(contents(entry.path())), "");
      ++replayed;
    }
  }
  // Without this, a misspelt target name would pass with nothing replayed.
  EXPECT_GT(replayed, 0);
}

TEST(FuzzInputs, Amf3) { replay("amf3_decode", fuzz::amf3RoundTrip); }
TEST(FuzzInputs, Json) { replay("json_parse", fuzz::jsonRoundTrip); }
TEST(FuzzInputs, Png) { replay("png_decode", fuzz::pngRoundTrip); }
TEST(FuzzInputs, ServerPngCheck) { replay("png_check", fuzz::pngCheckProperty); }
TEST(FuzzInputs, ServerForm) { replay("form_decode", fuzz::formProperty); }
TEST(FuzzInputs, ServerUserName) { replay("user_name", fuzz::userNameProperty); }
TEST(FuzzInputs, HandlerAnswer) { replay("handler_answer", fuzz::handlerAnswerProperty); }
TEST(FuzzInputs, InputScript) { replay("input_script", fuzz::inputScriptProperty); }
TEST(FuzzInputs, ClipLibrary) { replay("clip_library", fuzz::clipLibraryProperty); }

}  // namespace
