// Clips made from library text, played by the player: what an author writes is what the
// timeline does, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/library.h"
#include "runtime/player.h"
#include "runtime/shape.h"
#include "runtime/trace.h"

namespace {

// "idle" loops over frames 1-10; "bounce" (11-20) tweens the star down and back and stops.
const char* const ANIM = R"(clip Star
  shape name=body
    fill solid #FFFFCC00
    circle 0 0 20
  end
end
clip Anim frames=20
  label 1 idle
  label 11 bounce
  script 10 gotoAndPlay idle
  script 15 call Anim.mid
  script 20 stop
  place name=base symbol=Star x=5
  place name=star symbol=Star frames=11-20 x=50 y=100 tween key 15 y=0 alpha=0.5 tween key 20 y=100 alpha=1
end
)";

struct LibraryTimeline : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(lib.loadText(ANIM, "anim.clips"));
    lib.registerAction("Anim.mid", [this](rt::MovieClip& c) { calls.push_back(c.currentFrame()); });
    ASSERT_TRUE(lib.validate());
    clip = std::dynamic_pointer_cast<rt::MovieClip>(lib.create("Anim", "anim"));
    player.stage().addChild(clip);
    rt::setTraceSink([this](std::string_view l) { traces.emplace_back(l); });
  }
  void TearDown() override { rt::setTraceSink(nullptr); }
  // The frame shown after each of n ticks.
  std::vector<int> play(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      player.tick();
      shown.push_back(clip->currentFrame());
    }
    return shown;
  }

  rt::Library lib;
  rt::Player player;
  rt::MovieClipPtr clip;
  std::vector<int> calls;
  std::vector<std::string> traces;
};

TEST_F(LibraryTimeline, ScriptsLoopTheIdleSectionAndStopTheBounce) {
  // Frame 10's goto runs before anything is drawn, so frame 10 is never shown.
  EXPECT_EQ(play(12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}));
  EXPECT_EQ(clip->currentLabel(), "idle");
  clip->gotoAndPlay("bounce");
  EXPECT_EQ(clip->currentFrame(), 11);
  EXPECT_EQ(clip->currentLabel(), "bounce");
  EXPECT_EQ(clip->currentFrameLabel(), "bounce");
  EXPECT_EQ(play(12), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20, 20}));
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->currentLabel(), "bounce");
  EXPECT_EQ(clip->currentFrameLabel(), "");
  EXPECT_EQ(calls, std::vector<int>{15});  // once per arrival
  clip->gotoAndStop("idle");
  EXPECT_EQ(play(2), (std::vector<int>{1, 1}));
  EXPECT_TRUE(traces.empty());
}

TEST_F(LibraryTimeline, ASpanIsOneObjectFromEnteringToLeaving) {
  auto base = clip->getChildByName("base");
  ASSERT_TRUE(base);
  EXPECT_EQ(clip->getChildByName("star"), nullptr);
  clip->gotoAndPlay("bounce");
  auto star = clip->child<rt::MovieClip>("star");
  ASSERT_TRUE(star);  // a library clip, with its own library-made child
  EXPECT_TRUE(star->child<rt::Shape>("body"));
  play(9);  // up to frame 20
  EXPECT_EQ(clip->getChildByName("star"), star);
  clip->gotoAndStop(10);
  EXPECT_EQ(clip->getChildByName("star"), nullptr);
  EXPECT_EQ(clip->getChildByName("base"), base);  // in every frame: never made again
  // Later lines are drawn above earlier ones of the same layer.
  clip->gotoAndStop(12);
  EXPECT_EQ(clip->getChildIndex(clip->getChildByName("star").get()), 1);
}

TEST(LibraryTimelineDepth, LayersThenLineOrderEvenForInstancesEnteringLater) {
  rt::Library lib;
  ASSERT_TRUE(lib.loadText(R"(shape Dot
end
clip Stack frames=2
  place name=top symbol=Dot layer=1
  place name=back symbol=Dot frames=2
  place name=front symbol=Dot
end
)", "stack.clips"));
  auto clip = lib.createAs<rt::MovieClip>("Stack");
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& c : clip->children()) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"front", "top"}));
  clip->gotoAndStop(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"back", "front", "top"}));
}

TEST_F(LibraryTimeline, TweenValuesAtKnownFrames) {
  struct Case {
    int frame;
    double y, alpha;
  };
  const Case cases[] = {{11, 100, 1}, {13, 50, 0.75}, {15, 0, 0.5}, {16, 20, 0.6}, {20, 100, 1}};
  for (const auto& c : cases) {
    clip->gotoAndStop(c.frame);
    auto star = clip->getChildByName("star");
    ASSERT_TRUE(star) << c.frame;
    EXPECT_NEAR(star->x(), 50, 1e-9) << c.frame;  // carried on through every key
    EXPECT_NEAR(star->y(), c.y, 1e-9) << c.frame;
    EXPECT_NEAR(star->alpha(), c.alpha, 1e-9) << c.frame;
  }
}

TEST_F(LibraryTimeline, APropertySetByCodeIsLeftAloneByTheTimeline) {
  clip->gotoAndPlay("bounce");
  play(2);  // frame 12
  auto star = clip->getChildByName("star");
  star->setY(7);
  play(3);  // frame 15
  EXPECT_EQ(star->y(), 7);
  EXPECT_NEAR(star->alpha(), 0.5, 1e-9);  // the others still follow
}

TEST_F(LibraryTimeline, AMissingLabelIsTracedAndTheClipStaysWhereItWas) {
  play(4);
  clip->gotoAndStop("nowhere");
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_EQ(traces, std::vector<std::string>{"MovieClip anim (Anim): no label \"nowhere\""});
  EXPECT_EQ(play(1), std::vector<int>{5});
}

}  // namespace
