// SoundEX: one playback at a time with its volume, fades on a timer, looping, pausing and the
// completion callback, on the silent backend and the virtual clock.
#include "core/SoundEX.h"

#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

// Drives SoundEX through plays, fades, pauses and loops, and reads back its volume, position and
// state at chosen clock times. The tests share one pattern: start a playback, run frames to a
// point just before or after something falls due, then compare. Three volumes are told apart
// throughout: the one last set or faded to, the one in the remembered transform, and the one the
// current playback has. F is the one-frame allowance added to a due time, since things take effect
// as frames run.
constexpr double F = rt::FRAME_MS;

class SoundEXTest : public soundtest::SoundTest {
 protected:
  // Runs frames until ms and gives the volume at each fade step of the default 2 s fade
  // (200 ms apart), read half a step after it fell due.
  std::vector<double> volumesEvery200ms(const SoundEX& se, int steps) {
    std::vector<double> seen;
    double t0 = now();
    for (int k = 1; k <= steps; ++k) {
      // The extra 100 ms keeps the reading clear of the step itself: for k = 1 the step falls due
      // at 200 and is read after 300. Ten steps end at 2100, when a 2 s fade started at t0 is
      // over.
      runThrough(t0 + 200 * k + 100);
      seen.push_back(se.volume());
    }
    return seen;
  }
};

// The expected volumes after successive fade steps. The divisor stays 10 whatever n is, so n only
// cuts the list short: steps(0.8, 0.2) begins 0.74, 0.68 and ends at 0.2.
std::vector<double> steps(double from, double to, int n = 10) {
  std::vector<double> v;
  for (int k = 1; k <= n; ++k) v.push_back(from + k * (to - from) / 10);
  return v;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
  // On a size mismatch this returns from the helper before want is indexed, but the calling test
  // goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "step " << i + 1;
}

TEST_F(SoundEXTest, PlayUsesTheTransformsVolumeAndRemembersIt) {
  SoundEX se(sound(1000));
  // Set while nothing plays, so it changes only the entry's own volume, and the Play below does
  // not pick it up.
  se.setVolume(0.3);
  se.Play(false, 0, rt::SoundTransform{0.6});
  ASSERT_TRUE(se.isPlaying());
  EXPECT_DOUBLE_EQ(se.ch->volume(), 0.6);
  EXPECT_DOUBLE_EQ(se.volume(), 0.3);  // the volume last set stays what it was
  se.Play();
  EXPECT_DOUBLE_EQ(se.ch->volume(), 1);  // without a transform: full volume ...
  EXPECT_DOUBLE_EQ(se.trans().volume, 0.6);  // ... and the remembered one is kept
  se.setVolume(0.4);
  EXPECT_DOUBLE_EQ(se.ch->volume(), 0.4);
}

TEST_F(SoundEXTest, PlayStartsOverAndForgetsTheEarlierCallback) {
  SoundEX se(sound(600));
  int first = 0, second = 0;
  se.Play(false, 0, std::nullopt, [&](rt::Event&) { ++first; });
  frames(6);
  // Keeps the first channel alive, so that it can still be asked whether it plays after the entry
  // has moved on.
  auto old = se.ch;
  se.Play(false, 0, std::nullopt, [&](rt::Event&) { ++second; });
  EXPECT_NE(se.ch, old);
  EXPECT_FALSE(old->playing());
  EXPECT_DOUBLE_EQ(se.ch->position(), 0);
  // Long enough for both playbacks to have ended, so a callback kept from the first one would have
  // been counted.
  runThrough(now() + 600 + F);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(se.isPlaying());
}

TEST_F(SoundEXTest, StopForgetsTheCallbackButNotAFade) {
  SoundEX se(sound(5000));
  int calls = 0;
  se.Play(false, 0, std::nullopt, [&](rt::Event&) { ++calls; });
  se.Fade(0.5);
  // By now the steps due at 200 and 400 ms have run; the other eight fall on the playback started
  // after Stop.
  runThrough(500);
  se.Stop();
  EXPECT_FALSE(se.isPlaying());
  EXPECT_TRUE(se.fading());
  se.Play();  // an older fade goes on fading the new playback
  runThrough(2100);
  EXPECT_FALSE(se.fading());
  EXPECT_DOUBLE_EQ(se.volume(), 0.5);
  EXPECT_DOUBLE_EQ(se.ch->volume(), 0.5);
  // The second playback started at about 500 and lasts 5000 ms, so it has ended by now, and the
  // first one's callback must still be silent.
  runThrough(8000);
  EXPECT_EQ(calls, 0);
}

TEST_F(SoundEXTest, FadeTakesTenStepsOnTheClock) {
  struct Case {
    double seconds;
    double target;
  } cases[] = {{2, 0.2}, {1, 0.7}, {0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    SoundEX se(sound(60000));
    se.Play();
    se.setVolume(0.8);
    se.Fade(c.target, c.seconds);
    EXPECT_TRUE(se.fading());
    // A tenth of the fade in milliseconds: 2 s gives 200, 1 s gives 100 and 0.5 s gives 50.
    double t0 = now(), period = c.seconds * 100;
    std::vector<double> seen, before;
    for (int k = 1; k <= 10; ++k) {
      runThrough(t0 + period * k - 1);  // step k is not due yet
      before.push_back(se.volume());
      runThrough(t0 + period * k + F);
      seen.push_back(se.volume());
    }
    // Just before step k the volume is still that of step k - 1, so the expected list is shifted
    // by one: 0.8 goes in front and the target drops off the end.
    std::vector<double> previous = steps(0.8, c.target);
    previous.insert(previous.begin(), 0.8);
    previous.pop_back();
    expectNear(before, previous);
    expectNear(seen, steps(0.8, c.target));
    EXPECT_FALSE(se.fading());
    // Reaching 0 stops the playback, while any higher target leaves it running.
    EXPECT_EQ(se.isPlaying(), c.target > 0);
  }
}

TEST_F(SoundEXTest, FadeAtOnceOrOnAStoppedSound) {
  struct Case {
    const char* what;
    bool playing;
    double target, seconds;
    double volumeAfter;
    bool playingAfter;
  } cases[] = {
      {"0 s to a positive target: at once", true, 0.4, 0, 0.4, true},
      {"negative time: at once", true, 0.9, -1, 0.9, true},
      {"0 s to 0: stops", true, 0, 0, 1, false},
      {"0 s below 0: stops", true, -0.5, 0, 1, false},
      {"not playing: nothing", false, 0.4, 0, 1, false},
      {"not playing, timed: nothing", false, 0.4, 2, 1, false},
  };
  // A time of zero or less applies the target at once, and a target of zero or less then stops the
  // playback and leaves the volume at 1. A timed fade to 0 differs in that it ends with the volume
  // at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SoundEX se(sound(3000));
    if (c.playing) se.Play();
    se.Fade(c.target, c.seconds);
    EXPECT_FALSE(se.fading());
    EXPECT_DOUBLE_EQ(se.volume(), c.volumeAfter);
    EXPECT_EQ(se.isPlaying(), c.playingAfter);
    // The channel is asked only while the entry plays; otherwise the value is compared with itself
    // and the check passes.
    EXPECT_DOUBLE_EQ(se.isPlaying() ? se.ch->volume() : c.volumeAfter, c.volumeAfter);
  }
}

TEST_F(SoundEXTest, AFadeCancelsTheRunningOneAndStartsFromTheVolumeReached) {
  SoundEX se(sound(60000));
  se.Play();
  se.FadeOut();
  auto seen = volumesEvery200ms(se, 3);
  expectNear(seen, {0.9, 0.8, 0.7});
  // The remaining 0.3 is split into ten steps of 0.03, starting from the volume reached and not
  // from 1.
  se.Fade(1, 1);  // from 0.7 up, 100 ms steps
  runThrough(now() + 1000 + F);
  EXPECT_DOUBLE_EQ(se.volume(), 1);
  EXPECT_TRUE(se.isPlaying());  // the cancelled fade-out never ends it
  runThrough(now() + 3000);
  EXPECT_TRUE(se.isPlaying());
}

TEST_F(SoundEXTest, FadeInStartsSilentAndCancelsAnOlderFade) {
  SoundEX se(sound(60000));
  se.Play();
  se.FadeOut(1);
  runThrough(now() + 300);
  // The older fade would have reached 0 about 700 ms from now and stopped the sound. The new one
  // climbs to 1 and not to the transform's 0.5.
  se.FadeIn(true, 2, 0, rt::SoundTransform{0.5});
  EXPECT_DOUBLE_EQ(se.volume(), 0);
  EXPECT_DOUBLE_EQ(se.ch->volume(), 0);
  EXPECT_TRUE(se.bLoop());
  expectNear(volumesEvery200ms(se, 10), steps(0, 1));
  EXPECT_TRUE(se.isPlaying());
}

TEST_F(SoundEXTest, PauseAndResumeContinueAtFullVolumeLoopingWithoutTheCallback) {
  struct Case {
    bool loop;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loop);
    SoundEX se(sound(1000));
    int calls = 0;
    se.Play(c.loop, 0, rt::SoundTransform{0.5}, [&](rt::Event&) { ++calls; });
    se.setVolume(0.3);
    frames(10);
    double at = se.ch->position();
    se.Pause();
    EXPECT_FALSE(se.isPlaying());
    EXPECT_TRUE(se.bPause());
    EXPECT_DOUBLE_EQ(se.position(), at);
    frames(100);  // long enough for the sound to have ended, had it played on
    // Resume starts a new playback from the saved position with volume 1, neither the 0.3 last set
    // nor the transform's 0.5. The loop flag survives, the callback does not.
    se.Resume();
    ASSERT_TRUE(se.isPlaying());
    EXPECT_FALSE(se.bPause());
    EXPECT_NEAR(se.ch->position(), at, 1e-6);
    EXPECT_DOUBLE_EQ(se.ch->volume(), 1);
    EXPECT_EQ(se.bLoop(), c.loop);
    double t0 = now();
    runThrough(t0 + (1000 - at) - 1);
    EXPECT_TRUE(se.isPlaying());
    // Only 1000 - at ms were left to play. A loop then starts its next pass, still without calling
    // back.
    runThrough(t0 + (1000 - at) + F);
    EXPECT_EQ(se.isPlaying(), c.loop);
    EXPECT_EQ(calls, 0);
  }
}

TEST_F(SoundEXTest, PauseAndResumeDoNothingOutOfTurn) {
  SoundEX se(sound(1000));
  se.Pause();  // not playing
  EXPECT_FALSE(se.bPause());
  se.Resume();  // not paused
  EXPECT_FALSE(se.isPlaying());
  se.Play();
  se.Pause();
  se.Stop();  // clears the paused mark
  se.Resume();
  EXPECT_FALSE(se.isPlaying());
}

TEST_F(SoundEXTest, AFadeKeepsTickingWhilePausedAndAFadeOutEndingThenStopsIt) {
  SoundEX se(sound(60000));
  se.Play();
  se.FadeOut();
  runThrough(now() + 500);
  se.Pause();
  auto seen = volumesEvery200ms(se, 3);
  // The readings start 500 ms into the fade and so fall close to its steps, which is why only the
  // direction is compared and not exact values.
  EXPECT_LT(seen[2], seen[0]);  // only the volume changes
  EXPECT_FALSE(se.isPlaying());
  runThrough(now() + 2000);
  EXPECT_FALSE(se.fading());
  EXPECT_DOUBLE_EQ(se.volume(), 0);
  EXPECT_FALSE(se.bPause());
  // The finished fade-out has cleared the paused mark, so there is nothing left to resume.
  se.Resume();
  EXPECT_FALSE(se.isPlaying());
}

TEST_F(SoundEXTest, ALoopRestartsWithTheLastTransformAndCallsBackEveryPass) {
  SoundEX se(sound(500));
  std::vector<double> passes;
  se.Play(true, 0, rt::SoundTransform{0.4}, [&](rt::Event& e) {
    EXPECT_EQ(e.type, rt::events::SOUND_COMPLETE);
    passes.push_back(now());
  });
  se.setVolume(0.9);
  double t0 = now();
  for (int pass = 1; pass <= 3; ++pass) {
    runThrough(t0 + 500 * pass + F * pass);  // each restart may begin up to a frame late
    ASSERT_EQ(passes.size(), std::size_t(pass));
    ASSERT_TRUE(se.isPlaying());
    EXPECT_DOUBLE_EQ(se.ch->volume(), 0.4);
    // Raised again after the check, so that the 0.4 seen in the next pass can only come from its
    // restart.
    se.setVolume(0.9);
  }
  se.Stop();
  runThrough(now() + 2000);
  EXPECT_EQ(passes.size(), 3u);
}

TEST_F(SoundEXTest, TheEndOfAPlaybackCallsBackOnceAndLeavesItStopped) {
  SoundEX se(sound(250));
  int calls = 0;
  se.Play(false, 100, std::nullopt, [&](rt::Event&) { ++calls; });
  // Starting at 100 leaves 250 - 100 = 150 ms to play.
  runThrough(150 + F);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(se.isPlaying());
  runThrough(2000);
  EXPECT_EQ(calls, 1);
}

TEST_F(SoundEXTest, ACallbackMayDropTheEntry) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    auto se = std::make_unique<SoundEX>(sound(200));
    int calls = 0;
    // The callback destroys the entry that is calling it. With loop set, the entry must not start
    // another pass after this returns.
    se->Play(loop, 0, std::nullopt, [&](rt::Event&) {
      ++calls;
      se.reset();
    });
    se->FadeOut(5);
    runThrough(now() + 200 + F);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(se);
    runThrough(now() + 6000);  // its fade went with it
  }
}

TEST_F(SoundEXTest, ADroppedEntryFallsSilent) {
  auto se = std::make_unique<SoundEX>(sound(800));
  se->Play();
  // A second holder of the channel, so that it can be checked after the entry is gone.
  auto ch = se->ch;
  se.reset();
  EXPECT_FALSE(ch->playing());
}

TEST_F(SoundEXTest, AReplacedOrEmptySound) {
  SoundEX se(sound(300));
  se.sound = sound(900);
  se.Play();
  runThrough(300 + F);
  EXPECT_TRUE(se.isPlaying());
  // The 900 ms sound is still playing at this point. Play stops it even though the new sound has
  // nothing to play, and a null sound is treated the same way further down.
  se.sound = rt::Sound::make();
  se.Play();
  EXPECT_FALSE(se.isPlaying());
  se.FadeIn();
  EXPECT_FALSE(se.fading());
  se.sound = nullptr;
  se.Play(true);
  EXPECT_FALSE(se.isPlaying());
}

}  // namespace
