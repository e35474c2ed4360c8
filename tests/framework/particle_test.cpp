// Particle emitters: what create draws from the random, the life of one particle, removal during a
// pass, and the shared driver on the stage.
#include <cmath>
#include <numbers>
#include <set>

#include "framework/CParticle.h"
#include "frame_fixture.h"
#include "runtime/player.h"

namespace {

using frame_test::FrameTest;

// The two images differ in width, 10 against 30, so the width alone tells which one a particle
// shows.
std::vector<rt::BitmapDataPtr> images() {
  return {std::make_shared<rt::BitmapData>(10, 20, true, 0xFFFF0000),
          std::make_shared<rt::BitmapData>(30, 40, true, 0xFF00FF00)};
}

// The constructor arguments of one emitter. With the defaults, speed is fixed at 5, life at 10,
// and there is no spread or start distance, so a particle goes 5 px to the right per advance.
struct Emit {
  double direction = 0, spread = 0, minSpeed = 5, maxSpeed = 5, minStart = 0, maxStart = 0;
  CVector2D gravity;
  int minLife = 10, maxLife = 10;
  double scaleS = 1, scaleE = 1, alphaS = 1, alphaE = 1;
  bool randomRotation = false;
  // Returning the constructor call directly builds the emitter in the caller's own variable, with
  // no copy or move in between.
  CParticle make() const {
    return CParticle(direction, spread, minSpeed, maxSpeed, minStart, maxStart, gravity, minLife,
                     maxLife, scaleS, scaleE, alphaS, alphaE, randomRotation);
  }
};

struct ParticleTest : ::testing::Test {
  rt::Player player;  // seeds the random, so every run draws the same
  rt::Sprite box;
};

struct LifeCase {
  int minLife, maxLife;
  std::set<int> lives;
};

// maxLife itself is not drawn: 12 to 16 gives 12 to 15, while equal bounds give that one value.
// The sets are compared exactly, so many particles are needed; with few, a life could be missing
// by chance.
TEST_F(ParticleTest, LivesRunFromMinLifeToBelowMaxLife) {
  for (const auto& c : {LifeCase{12, 16, {12, 13, 14, 15}}, LifeCase{7, 7, {7}}}) {
    Emit e;
    e.minLife = c.minLife;
    e.maxLife = c.maxLife;
    CParticle p = e.make();
    p.create(0, 0, 400, images(), box);
    std::set<int> lives;
    for (const auto& o : p.list()) {
      lives.insert(o->life);
      EXPECT_EQ(o->maxLife, o->life);
    }
    EXPECT_EQ(lives, c.lives);
  }
}

// Life 4 takes five advances, i = 0 to 4, each showing start + (end - start) * i / 4. The third
// gives scale 0.2 + 0.8 * 2 / 4 = 0.6 and alpha 0.5 - 0.5 * 2 / 4 = 0.25. The fifth shows the end
// values and also removes the particle.
TEST_F(ParticleTest, AParticleOfLifeLIsAdvancedLPlusOneTimes) {
  Emit e;
  e.minLife = e.maxLife = 4;
  e.scaleS = 0.2, e.scaleE = 1, e.alphaS = 0.5, e.alphaE = 0;
  CParticle p = e.make();
  p.create(0, 0, 1, images(), box);
  auto one = p.list().front();
  EXPECT_EQ(one->scaleX(), 0.2);
  EXPECT_EQ(one->alpha(), 1);  // until the first advance
  std::vector<double> scales, alphas;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(p.list().size(), 1u) << "advance " << i + 1;
    p.update();
    scales.push_back(one->scaleX());
    alphas.push_back(one->alpha());
  }
  EXPECT_TRUE(p.list().empty());
  EXPECT_EQ(box.numChildren(), 0);
  const std::vector<double> wantScales{0.2, 0.4, 0.6, 0.8, 1.0}, wantAlphas{0.5, 0.375, 0.25, 0.125, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(scales[i], wantScales[i], 1e-12) << i;
    EXPECT_NEAR(alphas[i], wantAlphas[i], 1e-12) << i;
  }
}

// Particles 0 and 1 expire side by side, and 3 stands right before the survivor 4. A pass that
// erased an entry and then stepped on would skip the neighbour that moved into its place.
TEST_F(ParticleTest, ExpiredParticlesLeaveWithoutKeepingOthersFromTheirAdvance) {
  CParticle p = Emit{}.make();
  p.create(0, 0, 5, images(), box);
  // This is a copy of the list, so the indexes below still name the same particles after update
  // shortens the original.
  auto all = p.list();
  all[0]->life = 0;
  all[1]->life = 0;
  all[3]->life = 0;
  p.update();
  ASSERT_EQ(p.list().size(), 2u);
  EXPECT_EQ(p.list()[0], all[2]);
  EXPECT_EQ(p.list()[1], all[4]);
  for (const auto& o : p.list()) {
    EXPECT_EQ(o->life, 9);
    EXPECT_EQ(o->x(), 5);  // moved once along direction 0 at speed 5
  }
  EXPECT_EQ(box.numChildren(), 2);
}

// Gravity acts after the move. The first advance adds (0, 5) and leaves the velocity at (1, 5.5);
// the second adds that, which ends at (101, 210.5) with a velocity of (2, 6).
TEST_F(ParticleTest, ParticlesMoveByTheirVelocityAndGainGravityAfterEachAdvance) {
  Emit e;
  e.direction = 90;
  e.gravity = CVector2D(1, 0.5);
  CParticle p = e.make();
  p.create(100, 200, 1, images(), box);
  auto one = p.list().front();
  EXPECT_NEAR(one->velocity.x(), 0, 1e-12);
  EXPECT_NEAR(one->velocity.y(), 5, 1e-12);
  p.update();
  p.update();
  EXPECT_NEAR(one->x(), 100 + 0 + 1, 1e-9);
  EXPECT_NEAR(one->y(), 200 + 5 + 5.5, 1e-9);
  EXPECT_NEAR(one->velocity.y(), 6, 1e-9);
}

TEST_F(ParticleTest, SpreadSetsTheFanOfDirections) {
  Emit all;
  all.spread = 360;
  CParticle wide = all.make();
  wide.create(0, 0, 200, images(), box);
  std::set<int> quadrants;
  for (const auto& o : wide.list())
    quadrants.insert((o->velocity.x() > 0) * 2 + (o->velocity.y() > 0));
  EXPECT_EQ(quadrants.size(), 4u);

  Emit narrow;
  narrow.direction = 30;
  CParticle line = narrow.make();
  line.create(0, 0, 20, images(), box);
  for (const auto& o : line.list())
    EXPECT_NEAR(std::atan2(o->velocity.y(), o->velocity.x()), std::numbers::pi / 6, 1e-12);
}

TEST_F(ParticleTest, StartDistancesAreDrawnApartOnEachAxis) {
  Emit e;
  e.direction = 45;
  e.minStart = 0;
  e.maxStart = 24;
  CParticle p = e.make();
  p.create(50, 50, 100, images(), box);
  bool offTheLine = false;
  for (const auto& o : p.list()) {
    const double dx = o->x() - 50, dy = o->y() - 50;
    EXPECT_GE(dx, 0);
    EXPECT_LT(dx, 24);
    EXPECT_GE(dy, 0);
    EXPECT_LT(dy, 24);
    // At 45 degrees a single distance used for both axes would put each particle on the diagonal,
    // dx equal to dy. One particle more than 1 px off it shows two separate draws.
    offTheLine |= std::abs(dx - dy) > 1;
  }
  EXPECT_TRUE(offTheLine);
}

TEST_F(ParticleTest, EachParticleShowsOneImageCentredOnItsPosition) {
  Emit e;
  e.randomRotation = true;
  CParticle p = e.make();
  p.create(0, 0, 50, images(), box);
  std::set<int> widths;
  bool turned = false;
  for (const auto& o : p.list()) {
    ASSERT_EQ(o->numChildren(), 1);
    EXPECT_EQ(o->getChildAt(0), o->image);
    const double w = o->image->width(), h = o->image->height();
    widths.insert(int(w));
    EXPECT_EQ(o->image->x(), -w / 2);
    EXPECT_EQ(o->image->y(), -h / 2);
    turned |= o->rotation() != 0;
  }
  EXPECT_EQ(widths, (std::set<int>{10, 30}));
  EXPECT_TRUE(turned);
}

TEST_F(ParticleTest, NothingIsMadeForNoCountOrNoImages) {
  CParticle p = Emit{}.make();
  p.create(0, 0, 0, images(), box);
  p.create(0, 0, 5, {}, box);
  EXPECT_TRUE(p.list().empty());
  EXPECT_EQ(box.numChildren(), 0);
}

// Two ticks take life 10 to 8; a second driver from the repeated init would take it to 6.
TEST_F(ParticleTest, TheDriverAdvancesEveryEmitterOncePerFrameOnOrOffTheTree) {
  auto shown = std::make_shared<rt::Sprite>();
  player.stage().addChild(shown);
  CParticle a = Emit{}.make(), b = Emit{}.make();
  CParticle::init(&player.stage());
  CParticle::init(&player.stage());  // again: still one driver
  a.create(0, 0, 1, images(), *shown);
  b.create(0, 0, 1, images(), box);  // never shown
  player.tick();
  player.tick();
  EXPECT_EQ(a.list().front()->life, 8);
  EXPECT_EQ(b.list().front()->life, 8);
  EXPECT_EQ(CParticle::emitters().size(), 2u);
  CParticle::init(nullptr);
  player.tick();
  EXPECT_EQ(a.list().front()->life, 8);
}

// A paused emitter's particles keep their place and life while the others go on.
TEST_F(ParticleTest, TheDriverPassesAPausedEmitterBy) {
  CParticle a = Emit{}.make(), b = Emit{}.make();
  CParticle::init(&player.stage());
  a.create(0, 0, 1, images(), box);
  b.create(0, 0, 1, images(), box);
  a.setPaused(true);
  player.tick();
  player.tick();
  EXPECT_EQ(a.list().front()->life, 10);
  EXPECT_EQ(a.list().front()->x(), 0);
  EXPECT_EQ(b.list().front()->life, 8);
  // Frames missed during the pause are not made up: the next tick takes the life from 10 to 9.
  a.setPaused(false);
  player.tick();
  EXPECT_EQ(a.list().front()->life, 9);
  // The driver hangs on this test's stage, so it is taken off before the fixture destroys the
  // player.
  CParticle::init(nullptr);
}

}  // namespace
