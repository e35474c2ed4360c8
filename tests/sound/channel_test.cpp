// Runtime sound on the silent backend: channels end when their sound's length has passed on the
// clock, between frames; sounds come from bytes, library symbols and loads from addresses.
#include <gtest/gtest.h>

#include "runtime/library.h"
#include "sound_fixture.h"

namespace {

using soundtest::wav;

// Plays short WAV sounds and checks what their channels report as frames move the virtual clock.
// The timing tests start a sound, attach a completion counter through watch, run frames to just
// before and just past the expected end, and compare position, playing state and count. The rest
// make sounds from bytes, from symbols of the current library and by loading addresses, where a
// failure shows as an empty sound, a null channel or an ioError event, together with a traced
// line.
class Channel : public soundtest::SoundTest {
 protected:
  // Counts the channel's "soundComplete" events.
  int* watch(const rt::SoundChannelPtr& ch) {
    // The listener shares ownership of the counter, and counts_ holds it until the fixture goes,
    // so the returned pointer stays readable even after the channel is destroyed. The listener
    // doesn't capture the channel, so watching doesn't keep it alive.
    auto count = std::make_shared<int>(0);
    counts_.push_back(count);
    ch->addEventListener(rt::events::SOUND_COMPLETE, [count](rt::Event&) { ++*count; });
    return count.get();
  }

 private:
  std::vector<std::shared_ptr<int>> counts_;
};

TEST_F(Channel, EndsOnceItsLengthHasPassedAndTellsItsPosition) {
  struct Case {
    double start;
    double endsAt;  // the clock time of the end
  } cases[] = {{0, 1010}, {400, 610}, {1010, 0}, {5000, 0}, {-300, 1010}};
  // endsAt is an offset from t0, taken after the start is clamped to the sound: 400 leaves 1010 -
  // 400 = 610 ms, -300 plays from 0 for the full 1010, and 1010 or 5000 begin at the end with 0 ms
  // left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    frames(3);
    double t0 = now();
    auto ch = sound(1010)->play(c.start);
    ASSERT_TRUE(ch);
    int* ends = watch(ch);
    EXPECT_DOUBLE_EQ(ch->position(), std::clamp(c.start, 0.0, 1010.0));
    // With endsAt 0 this asks for a time before t0 and runs no frame, so the checks below show
    // that a channel started at its very end still counts as playing until the next frame.
    runThrough(t0 + c.endsAt - 1);
    EXPECT_EQ(*ends, 0);
    EXPECT_TRUE(ch->playing());
    runThrough(t0 + c.endsAt + rt::FRAME_MS);
    EXPECT_EQ(*ends, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_DOUBLE_EQ(ch->position(), 1010);
    frames(30);
    EXPECT_EQ(*ends, 1);
  }
}

TEST_F(Channel, PositionFollowsTheClockAndStopFreezesIt) {
  auto ch = sound(2000)->play(100);
  int* ends = watch(ch);
  frames(12);
  EXPECT_NEAR(ch->position(), 100 + 12 * rt::FRAME_MS, 1e-9);
  ch->stop();
  double stoppedAt = ch->position();
  frames(60);
  EXPECT_DOUBLE_EQ(ch->position(), stoppedAt);
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(*ends, 0);
  ch->stop();  // again: nothing
}

TEST_F(Channel, VolumeIsTheTransformsAndFollowsChanges) {
  auto s = sound(500);
  EXPECT_DOUBLE_EQ(s->play()->volume(), 1);
  auto ch = s->play(0, rt::SoundTransform{0.25});
  EXPECT_DOUBLE_EQ(ch->volume(), 0.25);
  ch->setVolume(0.75);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.75);
}

TEST_F(Channel, KeepsPlayingWhenLetGoUntilItsEnd) {
  // The channel returned by play is a temporary and the weak pointer owns nothing, so the channel
  // survives these frames only if the runtime itself holds it while it plays.
  std::weak_ptr<rt::SoundChannel> weak = sound(300)->play();
  frames(2);
  ASSERT_FALSE(weak.expired());
  EXPECT_TRUE(weak.lock()->playing());
  // An absolute time works here because play is called before any frame has run; it counts on the
  // clock standing at 0 when the test starts.
  runThrough(300 + rt::FRAME_MS);
  EXPECT_TRUE(weak.expired());
}

TEST_F(Channel, AChannelStoppedInsideItsOwnEndIsSafe) {
  auto ch = sound(100)->play();
  int* ends = watch(ch);
  ch->addEventListener(rt::events::SOUND_COMPLETE, [&](rt::Event&) {
    ch->stop();
    ch.reset();  // the only holder lets go while the event is being sent
  });
  runThrough(100 + rt::FRAME_MS);
  // Readable although the channel is gone, because the fixture owns the counter.
  EXPECT_EQ(*ends, 1);
  EXPECT_FALSE(ch);
}

TEST_F(Channel, ChangingTheBackendStopsWhatPlaysWithoutEnds) {
  auto ch = sound(300)->play();
  int* ends = watch(ch);
  // The fixture has already set the same null backend, so setting it once more is enough to stop
  // the channel. Running to 1000 ms, well past the 300 ms length, shows that no completion arrives
  // late.
  rt::setAudioBackend(nullptr);
  EXPECT_FALSE(ch->playing());
  runThrough(1000);
  EXPECT_EQ(*ends, 0);
}

TEST_F(Channel, EmptyAndUndecodableSoundsPlayNothing) {
  EXPECT_EQ(rt::Sound::make()->play(), nullptr);
  auto bad = rt::Sound::fromBytes("not a sound", "junk.wav");
  EXPECT_TRUE(bad->empty());
  EXPECT_DOUBLE_EQ(bad->length(), 0);
  EXPECT_EQ(bad->play(), nullptr);
  // Checked after play, so the one line comes from decoding and the attempt to play adds none.
  EXPECT_EQ(tracedCount("Sound: junk.wav: neither WAV nor Ogg Vorbis"), 1);
}

TEST_F(Channel, LibrarySymbolsByClassName) {
  std::string good = file("beep.wav", wav(420));
  file("broken.wav", "RIFF....garbage");
  file("sounds.clips",
       "sound S_Beep file=beep.wav\nsound S_Broken file=broken.wav\nsound S_Gone file=gone.wav\n");
  rt::Library lib;
  // Loading succeeds although one listed file is garbage and another is absent. Those failures
  // appear only when a sound is created from the symbol.
  ASSERT_TRUE(lib.loadDirectory(std::filesystem::path(good).parent_path().string()));
  rt::Library::setCurrent(&lib);

  EXPECT_DOUBLE_EQ(rt::Sound::create("S_Beep")->length(), 420);
  EXPECT_DOUBLE_EQ(rt::Sound::create("S_Beep")->length(), 420);
  struct Case {
    const char* symbol;
    const char* traced;
  } failures[] = {
      {"S_Broken", "Sound: S_Broken: "},
      {"S_Gone", "Sound: S_Gone: no file"},
      {"S_Unknown", "Sound: no sound symbol \"S_Unknown\""},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.symbol);
    auto s = rt::Sound::create(c.symbol);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->empty());
    EXPECT_EQ(s->play(), nullptr);
    EXPECT_EQ(tracedCount(c.traced), 1);
  }
  // The library is a local that setCurrent knows by pointer, so it is withdrawn before it goes out
  // of scope. Without a current library even S_Beep gives an empty sound.
  rt::Library::setCurrent(nullptr);
  EXPECT_TRUE(rt::Sound::create("S_Beep")->empty());
}

TEST_F(Channel, LoadsFromAnAddressBetweenFrames) {
  std::string path = file("tune.wav", wav(640));
  // The bytes are reported in a single step: a 44-byte header and 640 samples give "progress
  // 684/684".
  std::string all = "progress " + std::to_string(wav(640).size()) + "/" + std::to_string(wav(640).size());
  struct Case {
    std::string url;
    std::vector<std::string> events;
    double length;
    const char* traced;
  } cases[] = {
      {path, {all, "complete"}, 640, nullptr},
      {"file://" + path, {all, "complete"}, 640, nullptr},
      {file("junk.ogg", "OggS but nothing more"), {"progress 21/21", "ioError"}, 0,
       "Sound: cannot load "},
      {path + ".missing", {"ioError"}, 0, "no file"},
      {"ftp://127.0.0.1/a.ogg", {"ioError"}, 0, "no loader for ftp://"},
      {"", {"ioError"}, 0, "empty address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    traced.clear();
    auto s = rt::Sound::make();
    std::vector<std::string> events;
    s->addEventListener(rt::events::PROGRESS, [&](rt::Event& e) {
      auto* p = e.as<rt::ProgressEvent>();
      events.push_back("progress " + std::to_string(p->bytesLoaded) + "/" +
                       std::to_string(p->bytesTotal));
      EXPECT_DOUBLE_EQ(s->length(), c.length);  // decoded by the time the bytes are in
    });
    // type is captured by value because the loop variable changes, while events is shared by the
    // listeners so that the order across event types is recorded.
    for (const char* type : {rt::events::COMPLETE, rt::events::IO_ERROR})
      s->addEventListener(type, [&events, type](rt::Event&) { events.push_back(type); });
    s->load(c.url);
    EXPECT_TRUE(events.empty());  // nothing happens inside the call
    frames(1);
    EXPECT_EQ(events, c.events);
    EXPECT_DOUBLE_EQ(s->length(), c.length);
    // A failing case needs exactly one line with its text; a succeeding one must leave the whole
    // trace empty, which is why the trace is cleared for each case.
    EXPECT_EQ(c.traced ? tracedCount(c.traced) : int(traced.size()), c.traced ? 1 : 0);
  }
}

TEST_F(Channel, ASoundDroppedBeforeItsLoadRunsIsNotLoaded) {
  // The sound is a temporary that dies at the end of this statement, before the frame in which its
  // load would run.
  rt::Sound::make()->load(file("x", "") + ".missing");
  frames(2);
  EXPECT_EQ(tracedCount("cannot load"), 0);
}

}  // namespace
