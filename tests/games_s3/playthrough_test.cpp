// The whole chocolate game played headless from its committed input script, as the host plays it:
// a shape refused, one drawn and two chosen, three pours, the cold cut short by a tap and the
// mould turned over; then each chocolate decorated with pen and items, the three placed on a
// background, to the picture saved in the album. Screenshots go to the build folder (screens/s3).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/s3/S3_Main.h"
#include "games/s3/S3_Sub.h"
#include "playthrough_fixture.h"
#include "runtime/png.h"

namespace s3test {
namespace {

using PlaythroughTest = subgametest::PlaythroughTest;

// The first half as the choice first shows it: what the shapes, the pours and the release made.
void expectTheChoiceAsMade(const S3_Sub& sub) {
  EXPECT_EQ(sub.step, 2);
  EXPECT_EQ(sub.colorId, 10);
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(sub.chocos[std::size_t(n)]) << n;
    EXPECT_EQ(sub.chocos[std::size_t(n)]->numChildren(), 1) << n;
  }
  // The heart was drawn, the star and the bear chosen: the drawn one's middle is filled.
  EXPECT_EQ(sub.shapeMask(0)->getPixel32(250, 250), S3_Main::SHAPE_COLOR);
  EXPECT_EQ(sub.bases[1]->getPixel32(250, 250), S3_Main::COLORS[11]);
}

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryPhaseAndStepToTheAlbum) {
  // The phase and step of scene "main", first visits in order; the chocolates decorated.
  std::vector<std::string> visited;
  int decorated = 0;
  ASSERT_NO_FATAL_FAILURE(play("s3", [&] {
    auto* game = subgametest::running<S3_Main>();
    if (!game || game->scene() != SubGameShell::SCENE_MAIN || !game->sub()) return;
    const std::string now = game->getState() + "/" + game->getState(S3_Main::STEP_SLOT);
    if (std::find(visited.begin(), visited.end(), now) == visited.end()) {
      visited.push_back(now);
      if (now == "select/none") expectTheChoiceAsMade(*game->sub());
    }
    if (game->stateIs(S3_Main::PHASE_DECO) && game->getStateFrame() == 1) ++decorated;
  }));

  EXPECT_EQ(visited, (std::vector<std::string>{"shape/none", "shape/draw", "shape/error", "shape/check",
                                               "shape/menu", "mold/none", "mold/menu", "cool/none",
                                               "release/reverse", "release/release", "select/none",
                                               "deco/none", "deco/penMenu", "deco/paint", "deco/decoMenu",
                                               "deco/firstMove", "deco/rot", "deco/move", "place/none",
                                               "place/move"}));
  EXPECT_EQ(decorated, 3) << "each chocolate";
  auto* game = subgametest::running<S3_Main>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scene(), SubGameShell::SCENE_ALBUM);

  // The album wrote the finished picture into its folder.
  auto saved = rt::decodePNGFile(root / "library" / "delphira_images" / "0.png");
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved.value()->width(), 768);
  EXPECT_EQ(saved.value()->height(), 900);
  EXPECT_EQ(saved.value()->getPixel32(5, 5) >> 24, 0xFFu);
}

}  // namespace
}  // namespace s3test
