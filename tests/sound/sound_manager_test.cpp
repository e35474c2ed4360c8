// SoundManager: the registry, music, effects, loops, slots, pausing everything, the owner
// leaving the stage and loads from addresses, on the silent backend and the virtual clock.
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include "runtime/container.h"
#include "runtime/library.h"
#include "runtime/stage.h"
#include "sound_fixture.h"

namespace {

// Exercises SoundManager as a registry of sounds by id, with one entry at a time marked as the
// music. Manager registers four sounds of known length, and its tests play, fade, stop and pause
// them by id and then look at the entries. OwnedManager ties a manager to a sprite on the stage,
// and Loads registers sounds from files that arrive when a frame runs. As elsewhere in these
// tests, F is the one-frame allowance after a due time.
constexpr double F = rt::FRAME_MS;
using soundtest::wav;

// Holds a manager with four registered ids. The tests rely on the lengths set here and on the
// count of four, so a new entry affects them too.
class Manager : public soundtest::SoundTest {
 protected:
  Manager() {
    sm.Set("bgm", sound(8000));
    sm.Set("title", sound(6000));
    sm.Set("button", sound(300));
    sm.Set("put", sound(500));
  }
  // Dereferences what Get returns, so it is only for ids that are registered; unknown ids are
  // checked through Get itself.
  SoundEX& at(const std::string& id) { return *sm.Get(id); }

  // Destroyed before the base fixture's destructor runs, and so while the player, the trace list
  // and the backend are still in place.
  SoundManager sm;
};

TEST_F(Manager, VariableIdsAreTracedWhenSet) {
  const std::string line = "SoundManger:IDに\"variable\"が使用されました。(";
  struct Case {
    const char* id;
    bool traced;
  } cases[] = {{"variable0", true}, {"myvariableX", true}, {"Variable", false}, {"vari", false}};
  // The match is a case-sensitive search anywhere in the id: "myvariableX" is traced, "Variable"
  // is not. A traced id is registered all the same.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    traced.clear();
    sm.Set(c.id, sound(100));
    ASSERT_TRUE(sm.Get(c.id));
    EXPECT_EQ(traced, c.traced ? std::vector<std::string>{line + c.id + ")"}
                               : std::vector<std::string>{});
  }
  traced.clear();
  sm.SetAssets({{"variable7", sound(100)}});  // no test here
  EXPECT_TRUE(traced.empty());
  EXPECT_TRUE(sm.Get("variable7"));
}

TEST_F(Manager, PlaySoundRegistersASlotOnceAndThenReplacesItsSound) {
  sm.PlaySound(sound(400), 2);
  EXPECT_EQ(traced, std::vector<std::string>{
                        "SoundManger:IDに\"variable\"が使用されました。(variable2)"});
  auto slot = sm.Get("variable2");
  ASSERT_TRUE(slot && slot->isPlaying());
  int calls = 0;
  // Slot 2 is the id "variable2". It already exists, so its sound is swapped directly and no
  // second line is traced.
  sm.PlaySound(sound(900), 2, [&](rt::Event&) { ++calls; });
  EXPECT_EQ(traced.size(), 1u);
  EXPECT_EQ(sm.Get("variable2"), slot);  // the same entry, with the new sound
  EXPECT_DOUBLE_EQ(slot->sound->length(), 900);
  // Past the end of the first 400 ms sound, which shows that the slot plays the new one.
  runThrough(400 + F);
  EXPECT_TRUE(slot->isPlaying());
  runThrough(900 + F);
  EXPECT_EQ(calls, 1);
  sm.PlaySound(sound(100));  // slot 0 is another id
  EXPECT_EQ(traced.size(), 2u);
  EXPECT_TRUE(sm.Get("variable0"));
}

TEST_F(Manager, PlayBGMFadesInLoopingAndReplacesTheMusicAtOnce) {
  sm.PlayBGM("title");
  ASSERT_EQ(sm.bgm, sm.Get("title"));
  EXPECT_TRUE(at("title").bLoop());
  EXPECT_DOUBLE_EQ(at("title").volume(), 0);
  runThrough(2000 + F);
  EXPECT_DOUBLE_EQ(at("title").volume(), 1);
  runThrough(6000 + F);
  EXPECT_TRUE(at("title").isPlaying());  // looped

  // With a fade time of 0 the new music starts at full volume, and the old music stops at once
  // without fading out.
  sm.PlayBGM("bgm", 0);
  EXPECT_EQ(sm.bgm, sm.Get("bgm"));
  EXPECT_FALSE(at("title").isPlaying());
  EXPECT_DOUBLE_EQ(at("bgm").volume(), 1);

  frames(10);
  // Kept for comparison: a different channel afterwards shows that the music was started over and
  // not merely left running.
  auto ch = at("bgm").ch;
  sm.PlayBGM("bgm");  // the music already playing starts over, fading in
  EXPECT_NE(at("bgm").ch, ch);
  EXPECT_DOUBLE_EQ(at("bgm").ch->position(), 0);
  EXPECT_DOUBLE_EQ(at("bgm").volume(), 0);

  frames(10);
  ch = at("bgm").ch;
  sm.PlayBGM();  // "" restarts the current music
  EXPECT_NE(at("bgm").ch, ch);
  EXPECT_TRUE(at("bgm").fading());

  sm.PlayBGM("nothing");  // unknown: nothing changes
  EXPECT_EQ(sm.bgm, sm.Get("bgm"));
  EXPECT_TRUE(at("bgm").isPlaying());
}

TEST_F(Manager, PlayBGMWithoutIdOrMusicDoesNothing) {
  // An empty id means the current music, and there is none yet. StopBGM with a fade time has
  // nothing to act on either.
  sm.PlayBGM();
  EXPECT_FALSE(sm.bgm);
  sm.StopBGM(2);
  for (const char* id : {"bgm", "title", "button", "put"}) EXPECT_FALSE(at(id).isPlaying());
}

TEST_F(Manager, StopBGMAtOnceOrInTenStepsOf200ms) {
  sm.PlayBGM("bgm", 0);
  sm.StopBGM();
  EXPECT_FALSE(at("bgm").isPlaying());

  sm.PlayBGM("bgm", 0);
  sm.StopBGM(2);
  double t0 = now();
  // Before step k the volume is 1 - (k - 1) * 0.1, so just short of 2000 ms the music still plays
  // at 0.1. The tenth step takes it to 0 and stops it.
  for (int k = 1; k <= 10; ++k) {
    runThrough(t0 + 200 * k - 1);
    EXPECT_TRUE(at("bgm").isPlaying()) << k;
    EXPECT_NEAR(at("bgm").volume(), 1 - (k - 1) * 0.1, 1e-9) << k;
    runThrough(t0 + 200 * k + F);
    EXPECT_NEAR(at("bgm").volume(), 1 - k * 0.1, 1e-9) << k;
  }
  EXPECT_FALSE(at("bgm").isPlaying());
  EXPECT_EQ(sm.bgm, sm.Get("bgm"));  // still the music, for PlayBGM("")
  sm.PlayBGM();
  EXPECT_TRUE(at("bgm").isPlaying());
}

TEST_F(Manager, PlaySERestartsTheEffectAndEffectsOverlap) {
  int first = 0, second = 0;
  sm.PlaySE("put", [&](rt::Event&) { ++first; });
  frames(6);
  sm.PlaySE("button");
  sm.PlaySE("put", [&](rt::Event&) { ++second; });
  EXPECT_DOUBLE_EQ(at("put").ch->position(), 0);
  EXPECT_TRUE(at("button").isPlaying());
  double t0 = now();
  // The button effect's own 300 ms are over, while the restarted put has about 200 ms left.
  runThrough(t0 + 300 + F);
  EXPECT_FALSE(at("button").isPlaying());
  EXPECT_TRUE(at("put").isPlaying());  // its first start would have ended by now
  runThrough(t0 + 500 + F);
  // Restarting the effect dropped the first callback, so only the second start reports its end.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(at("put").bLoop());
}

TEST_F(Manager, PlayLoopLoopsWithoutBecomingTheMusic) {
  sm.PlayLoop("put", 0);
  EXPECT_FALSE(sm.bgm);
  // The effect lasts 500 ms, so it can still be playing here only by looping.
  runThrough(1600);
  EXPECT_TRUE(at("put").isPlaying());
  EXPECT_DOUBLE_EQ(at("put").volume(), 1);
  sm.StopAllSE();
  EXPECT_FALSE(at("put").isPlaying());
}

TEST_F(Manager, StopAllSEKeepsTheMusicAndStopAllStopsEverything) {
  sm.PlayBGM("bgm", 0);
  sm.PlaySE("button");
  sm.PlayLoop("put");
  // Whatever is not the current music counts as an effect, so the loop started by PlayLoop stops
  // as well.
  sm.StopAllSE();
  EXPECT_TRUE(at("bgm").isPlaying());
  EXPECT_FALSE(at("button").isPlaying());
  EXPECT_FALSE(at("put").isPlaying());
  sm.PlaySE("button");
  sm.StopAll();
  for (const char* id : {"bgm", "button"}) EXPECT_FALSE(at(id).isPlaying()) << id;
}

TEST_F(Manager, UnknownIdsDoNothing) {
  sm.PlaySE("nope");
  sm.PlayLoop("nope");
  EXPECT_FALSE(sm.Get("nope"));
  // Playing an unknown id must not create an entry for it: only the fixture's four remain.
  EXPECT_EQ(sm.list.size(), 4u);
}

TEST_F(Manager, PauseAllAndResumeAllContinueWhereEachStoppedAtFullVolumeWithoutCallbacks) {
  int calls = 0;
  sm.PlayBGM("bgm");  // fading in, looping
  sm.PlaySE("put", [&](rt::Event&) { ++calls; });
  frames(5);
  // Read before pausing, as the positions from which ResumeAll has to continue.
  double bgmAt = at("bgm").ch->position(), putAt = at("put").ch->position();
  sm.PauseAll();
  for (const char* id : {"bgm", "put", "button"}) EXPECT_FALSE(at(id).isPlaying()) << id;
  frames(24 * 20);  // the fade-in ends meanwhile; nothing plays
  // The fade keeps running on the clock while its sound is paused, so the volume has reached 1
  // without anything being heard.
  EXPECT_DOUBLE_EQ(at("bgm").volume(), 1);
  sm.ResumeAll();
  EXPECT_FALSE(at("button").isPlaying());  // was not playing: stays so
  ASSERT_TRUE(at("bgm").isPlaying() && at("put").isPlaying());
  EXPECT_NEAR(at("bgm").ch->position(), bgmAt, 1e-6);
  EXPECT_NEAR(at("put").ch->position(), putAt, 1e-6);
  EXPECT_DOUBLE_EQ(at("bgm").ch->volume(), 1);
  EXPECT_DOUBLE_EQ(at("put").ch->volume(), 1);
  double t0 = now();
  // Only 8000 - bgmAt ms of the pass remained, so the music is now in its next one. The 500 ms
  // effect has ended too, and its callback was dropped by the pause.
  runThrough(t0 + 8000 - bgmAt + F);
  EXPECT_TRUE(at("bgm").isPlaying());  // looped on
  EXPECT_FALSE(at("put").isPlaying());
  EXPECT_EQ(calls, 0);
}

TEST_F(Manager, AFadeOutEndingWhilePausedStopsForGood) {
  sm.PlayBGM("bgm", 0);
  sm.StopBGM(2);
  runThrough(now() + 500);
  sm.PauseAll();
  // The 2 s fade-out was 500 ms old when paused. It ends during this wait and clears the paused
  // mark, so ResumeAll finds nothing to continue.
  runThrough(now() + 2000);
  sm.ResumeAll();
  EXPECT_FALSE(at("bgm").isPlaying());
  EXPECT_DOUBLE_EQ(at("bgm").volume(), 0);
}

TEST_F(Manager, SetByClassNameAndPlaySoundByClassName) {
  std::string dir = std::filesystem::path(file("pop.wav", wav(250))).parent_path().string();
  file("sounds.clips", "sound S_Pop file=pop.wav\n");
  rt::Library lib;
  ASSERT_TRUE(lib.loadDirectory(dir));
  rt::Library::setCurrent(&lib);
  sm.SetByClassName("pop", "S_Pop");
  sm.SetByClassName("gone", "S_Gone");
  // Symbols are looked up when they are registered, so the sounds stay playable after the library
  // is withdrawn.
  rt::Library::setCurrent(nullptr);
  EXPECT_DOUBLE_EQ(at("pop").sound->length(), 250);
  // The missing symbol was traced when it was registered, and playing its empty sound adds no
  // second line.
  sm.PlaySE("gone");  // registered, plays nothing
  EXPECT_FALSE(at("gone").isPlaying());
  EXPECT_EQ(tracedCount("no sound symbol \"S_Gone\""), 1);

  rt::Library::setCurrent(&lib);
  sm.PlaySoundByClassName("S_Pop", 1);
  rt::Library::setCurrent(nullptr);
  EXPECT_TRUE(at("variable1").isPlaying());
}

// Puts the owner inside a holder on the stage, so that it can leave either by its own removal or
// along with its parent.
class OwnedManager : public soundtest::SoundTest {
 protected:
  OwnedManager() {
    owner = std::make_shared<rt::Sprite>();
    holder = std::make_shared<rt::Sprite>();
    holder->addChild(owner);
    player.stage().addChild(holder);
  }
  std::shared_ptr<rt::Sprite> holder, owner;
};

TEST_F(OwnedManager, EverySoundStopsWhenTheOwnerLeavesTheStage) {
  SoundManager sm(owner);
  EXPECT_EQ(sm.top(), owner);
  sm.Set("bgm", sound(5000));
  sm.Set("se", sound(5000));
  sm.PlayBGM("bgm", 0);
  sm.PlaySE("se");
  holder->removeChild(owner.get());  // removed from a parent on the stage
  // No frame has run since the removal, so the sounds were stopped inside removeChild.
  EXPECT_FALSE(sm.Get("bgm")->isPlaying());
  EXPECT_FALSE(sm.Get("se")->isPlaying());

  // The manager goes on listening after the first removal, so an owner that comes back and leaves
  // again is handled the same way.
  holder->addChild(owner);
  sm.PlaySE("se");
  player.stage().removeChild(holder.get());  // or with its parent
  EXPECT_FALSE(sm.Get("se")->isPlaying());
}

TEST_F(OwnedManager, AManagerGoneBeforeItsOwnerLeavesNoListenerBehind) {
  {
    SoundManager sm(owner);
    sm.Set("se", sound(5000));
    sm.PlaySE("se");
  }
  // The manager is already destroyed here, so a listener left on the owner would be called for an
  // object that no longer exists.
  player.stage().removeChild(holder.get());
  EXPECT_FALSE(owner->hasEventListener(rt::events::REMOVED_FROM_STAGE));
}

// Holds an empty manager and a counter for finished loads. A test passes onLoaded where it expects
// completion, or where it checks that none comes.
class Loads : public soundtest::SoundTest {
 protected:
  SoundManager sm;
  int loaded = 0;
  std::function<void()> onLoaded = [this] { ++loaded; };
};

TEST_F(Loads, RegistersEverySoundOnceAllHaveArrived) {
  sm.LoadAssets({{"a", file("a.wav", wav(300))}, {"b", "file://" + file("b.wav", wav(700))}},
                onLoaded);
  EXPECT_EQ(sm.numLoading(), 2);
  // Nothing is registered while sounds are outstanding; the ids appear together once the last has
  // arrived.
  EXPECT_TRUE(sm.list.empty());
  frames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(sm.numLoading(), 0);
  ASSERT_TRUE(sm.Get("a") && sm.Get("b"));
  EXPECT_DOUBLE_EQ(sm.Get("b")->sound->length(), 700);
  sm.PlaySE("a");
  EXPECT_TRUE(sm.Get("a")->isPlaying());
  // More frames must not report the same load again.
  frames(24);
  EXPECT_EQ(loaded, 1);
}

TEST_F(Loads, AnUndecodableFileIsRegisteredAndPlaysNothing) {
  sm.LoadAssets({{"a", file("a.wav", wav(300))}, {"bad", file("bad.ogg", "OggS garbage")}},
                onLoaded);
  frames(1);
  // A file whose bytes arrive but do not decode still counts as loaded, unlike a missing one,
  // which keeps the load waiting.
  EXPECT_EQ(loaded, 1);
  sm.PlaySE("bad");
  EXPECT_FALSE(sm.Get("bad")->isPlaying());
  EXPECT_EQ(tracedCount("bad.ogg"), 1);
}

TEST_F(Loads, AMissingFileLeavesTheLoadWaitingWhileFramesGoOn) {
  sm.LoadAssets({{"a", file("a.wav", wav(300))}, {"gone", file("x", "") + ".missing"}}, onLoaded);
  frames(24 * 10);
  EXPECT_EQ(player.frameCount(), 240u);
  EXPECT_EQ(loaded, 0);
  // One of the two arrived, yet it stays unregistered and the callback silent, because the load is
  // completed only as a whole.
  EXPECT_EQ(sm.numLoading(), 1);
  EXPECT_TRUE(sm.list.empty());
  EXPECT_EQ(tracedCount(".missing"), 1);
}

TEST_F(Loads, ANewLoadReplacesOneStillLoading) {
  std::string a = file("a.wav", wav(300)), b = file("b.wav", wav(400));
  int first = 0;
  sm.LoadAssets({{"a", a}, {"gone", a + ".missing"}}, [&] { ++first; });
  // Replaces the first load entirely: its callback is dropped, and "a" is not registered although
  // its file exists.
  sm.LoadAssets({{"b", b}}, onLoaded);
  frames(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(sm.Get("b"));
  EXPECT_FALSE(sm.Get("a"));
}

TEST_F(Loads, OnLoadedMayDropTheManager) {
  auto owned = std::make_unique<SoundManager>();
  // The callback destroys the manager that is calling it, so the manager must not use its own
  // members after the call. The second frame below gives anything left behind a chance to run.
  owned->LoadAssets({{"a", file("a.wav", wav(300))}}, [&] { owned.reset(); });
  frames(2);
  EXPECT_FALSE(owned);
}

}  // namespace
