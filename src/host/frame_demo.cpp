/*
 * Runs a small two-scene application on FrameDemoRoot to exercise the frame library.
 * startFrameDemo puts the root clip on the stage, readies the particles and hands the caller a
 * FrameDemo that owns four or fewer dot images. From there main() turns pointer state into
 * particle bursts, while buttonRelease() changes scene or opens and closes the panel through
 * fadePanel().
 */
#include "host/frame_demo.h"

#include <string>
#include <vector>

#include "framework/CButton.h"
#include "framework/CParticle.h"
#include "runtime/renderer.h"
#include "utils/Interpolation.h"

namespace host {
namespace {

constexpr const char* SCENE_HOME = "home";
constexpr const char* SCENE_GARDEN = "garden";
constexpr int DOT_SIZE = 64;
constexpr int PANEL_FADE_FRAMES = 12;

// The particle images, drawn once from the library's dot shapes.
std::vector<rt::BitmapDataPtr> drawDots(const rt::Library& library) {
  std::vector<rt::BitmapDataPtr> dots;
  for (int i = 0; i < 4; ++i) {
    auto shape = library.create("FrameDot" + std::to_string(i));
    // A missing shape is skipped, so the list can hold fewer than four images, or none.
    if (!shape) continue;
    auto dot = std::make_shared<rt::BitmapData>(DOT_SIZE, DOT_SIZE);
    rt::DrawOptions options;
    // Moves the shape's origin to the bitmap's middle, (32, 32), so that artwork drawn around its
    // origin is not cut off at the left and top.
    options.matrix = rt::Matrix::translation(DOT_SIZE / 2.0, DOT_SIZE / 2.0);
    rt::drawDisplayObject(*shape, *dot, options);
    dots.push_back(dot);
  }
  return dots;
}

class FrameDemo : public CAppBase {
 public:
  FrameDemo(std::shared_ptr<rt::MovieClip> top, std::vector<rt::BitmapDataPtr> dots)
      : CAppBase(std::move(top)), _dots(std::move(dots)) {
    _instance = this;
  }

  void main() override {
    if (scene() == SCENE_INIT) {
      changeScene(SCENE_HOME);
      return;
    }
    // A trail while the finger is down, a burst where it lifts.
    if (mouseDown()) {
      _tap.create(mousePos().x, mousePos().y, 1, _dots, *top());
    } else if (mouseRelease()) {
      _tap.create(mousePos().x, mousePos().y, 8, _dots, *top());
    }
  }

  // An id counts only in its own scene or state: btnBack on the home scene falls through to the
  // last branch and returns false.
  bool buttonRelease(CButton& button) override {
    const std::string& id = button.id();
    if (id == "btnNext" && scene() == SCENE_HOME) {
      changeScene(SCENE_GARDEN);
    } else if (id == "btnBack" && scene() == SCENE_GARDEN) {
      changeScene(SCENE_HOME);
    } else if (id == "btnPanel" && stateIs("none")) {
      fadePanel(true);
      changeState("panel");
    } else if (id == "btnClose" && stateIs("panel")) {
      fadePanel(false);
      changeState("none");
    } else {
      return false;
    }
    return true;
  }

 private:
  void fadePanel(bool in) {
    auto panel = top()->child<rt::MovieClip>("panel");
    if (!panel) return;
    if (in) {
      // Alpha goes to 0 before the panel is made visible, so it starts the fade from nothing.
      panel->setAlpha(0);
      panel->setVisible(true);
    }
    Interpolation::create(panel, std::nullopt, std::nullopt, 0, in ? 1 : 0, Interpolation::FRAME,
                          PANEL_FADE_FRAMES);
    // The tween just created is taken to be the last in the list, so nothing may create another
    // between these two statements. Hiding waits for COMPLETE, or the fade out would not be seen.
    if (!in)
      Interpolation::list().back()->addEventListener(
          rt::events::COMPLETE, [panel](rt::Event&) { panel->setVisible(false); });
  }

  std::vector<rt::BitmapDataPtr> _dots;
  // Like the title's tap particles.
  CParticle _tap{0, 360, 6, 12, 0, 24, CVector2D(0, 0), 12, 16, 0.2, 0.6, 1, 0};
};

}  // namespace

rt::Result<std::unique_ptr<CAppBase>> startFrameDemo(rt::Library& library, rt::Stage& stage) {
  using R = rt::Result<std::unique_ptr<CAppBase>>;
  library.bind<CButton>("CButton");
  auto root = library.createAs<rt::MovieClip>("FrameDemoRoot");
  if (!root) return R::failure("the library has no clip FrameDemoRoot");
  stage.addChild(root);
  CParticle::init(&stage);
  return R(std::unique_ptr<CAppBase>(std::make_unique<FrameDemo>(root, drawDots(library))));
}

}  // namespace host
