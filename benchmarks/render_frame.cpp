// One full 768 x 1024 frame of a typical screen: a background, 150 vector shapes, 30 bitmaps and
// 20 text fields under nested transforms, some faded. The parts are also timed alone, to see
// what dominates, and text whose content changes every frame, to see what its layouts cost.
// The same screen with everything on it in a new pose every frame (moved, turned and scaled, as
// nothing on a still screen is) measures the drawing itself rather than rasters kept from earlier
// frames: goal 4 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace {

using namespace rt;

// A small fixed generator: the same screen every run.
class Dice {
 public:
  double next(double lo, double hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * double(state_ >> 11) / double(1ull << 53);
  }
  std::uint32_t colour() { return 0xFF000000u | std::uint32_t(next(0, 0xFFFFFF)); }

 private:
  std::uint64_t state_ = 24;
};

enum Parts : unsigned { BACKGROUND = 1, SHAPES = 2, BITMAPS = 4, TEXTS = 8, ALL = 15, TURNED = 16 };

std::shared_ptr<Shape> background() {
  auto bg = std::make_shared<Shape>();
  bg->graphics().beginLinearFill({{0, 0xFFFFE3EC}, {0.6, 0xFFFFF0E0}, {1, 0xFFFFF6D8}}, {0, 0}, {0, 1024});
  bg->graphics().drawRect(0, 0, 768, 1024);
  return bg;
}

std::shared_ptr<Shape> vectorShape(Dice& d, int i) {
  auto s = std::make_shared<Shape>();
  Graphics& g = s->graphics();
  double size = d.next(20, 90);
  switch (i % 4) {
    case 0:
      g.beginFill(d.colour());
      g.drawCircle(0, 0, size / 2);
      break;
    case 1:
      g.lineStyle(3, 0xFFFFFFFF);
      g.beginLinearFill({{0, d.colour()}, {1, d.colour()}}, {0, -size / 2}, {0, size / 2});
      g.drawRoundRect(-size / 2, -size / 3, size, size * 2 / 3, 20, 20);
      break;
    case 2:
      g.beginRadialFill({{0, 0xFFFFFFFF}, {1, d.colour()}}, {0, 0}, size / 2);
      g.drawEllipse(-size / 2, -size / 4, size, size / 2);
      break;
    default:
      g.beginFill(d.colour());
      g.lineStyle(2, 0xFF804060);
      g.drawPolygon({{0, -size / 2}, {size / 2, size / 2}, {-size / 2, size / 2}});
      break;
  }
  s->setPosition(d.next(0, 768), d.next(0, 1024));
  s->setRotation(d.next(-180, 180));
  return s;
}

std::shared_ptr<Bitmap> bitmap(Dice& d, const BitmapDataPtr& data, bool turned) {
  auto b = std::make_shared<Bitmap>(data, d.next(0, 1) < 0.5);
  b->setPosition(d.next(0, 700), d.next(0, 960));
  b->setScale(d.next(0.6, 1.5));
  if (turned) b->setRotation(d.next(-30, 30));
  return b;
}

std::shared_ptr<TextField> textField(Dice& d, int i) {
  static const char* texts[] = {"ケーキをつくろう", "Fetelune", "はなこ さん", "Score 1234",
                                "カップケーキ", "とうこうする"};
  auto t = std::make_shared<TextField>(260, 60);
  TextFormat f;
  f.size = d.next(18, 40);
  f.color = d.colour();
  f.bold = i % 3 == 0;
  f.align = i % 2 ? TextAlign::Center : TextAlign::Left;
  t->setFormat(f);
  t->setText(texts[i % 6]);
  t->setPosition(d.next(0, 560), d.next(0, 980));
  return t;
}

struct Screen {
  std::unique_ptr<Stage> stage = std::make_unique<Stage>(768, 1024);
  std::vector<std::shared_ptr<TextField>> texts;
  std::vector<std::shared_ptr<DisplayObject>> items;  // every shape, bitmap and text
};

// The screen: three levels (stage, panel, items), upright panels as editors lay them out, some
// faded; every shape and one bitmap in three turned (TURNED: every bitmap).
Screen screen(unsigned parts) {
  Screen sc;
  Stage* stage = sc.stage.get();
  Dice d;
  if (parts & BACKGROUND) stage->addChild(background());
  auto art = std::make_shared<BitmapData>(96, 96, true);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      art->setPixel32(x, y, (x - 48) * (x - 48) + (y - 48) * (y - 48) < 46 * 46 ? 0xFF000000u | (x * 2 << 16) | (y * 2 << 8) | 0x80 : 0);
  constexpr int PANELS = 10;
  for (int p = 0; p < PANELS; ++p) {
    auto panel = std::make_shared<Sprite>();
    panel->setPosition(d.next(-40, 40), d.next(-40, 40));
    panel->setScale(d.next(0.9, 1.1));
    if (p % 4 == 3) panel->setAlpha(0.7);
    auto items = std::make_shared<Sprite>();
    panel->addChild(items);
    if (parts & SHAPES)
      for (int i = 0; i < 150 / PANELS; ++i) sc.items.push_back(items->addChild(vectorShape(d, p * 15 + i)));
    if (parts & BITMAPS)
      for (int i = 0; i < 30 / PANELS; ++i) sc.items.push_back(items->addChild(bitmap(d, art, (parts & TURNED) || i == 0)));
    if (parts & TEXTS)
      for (int i = 0; i < 20 / PANELS; ++i) {
        sc.texts.push_back(std::static_pointer_cast<TextField>(items->addChild(textField(d, p * 2 + i))));
        sc.items.push_back(sc.texts.back());
      }
    stage->addChild(panel);
  }
  return sc;
}

// Every frame of the screen; moving: every item glides, turns and breathes a little each frame,
// never twice in the same pose.
void renderScreen(benchmark::State& state, unsigned parts, bool moving = false) {
  Screen sc = screen(parts);
  struct Pose {
    double x, y, rotation, scale;
  };
  std::vector<Pose> start;
  for (const auto& item : sc.items) start.push_back({item->x(), item->y(), item->rotation(), item->scaleX()});
  BitmapData frame(768, 1024, false);
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (std::size_t i = 0; moving && i < sc.items.size(); ++i) {
      const Pose& p = start[i];
      DisplayObject& item = *sc.items[i];
      item.setPosition(p.x + 0.37 * n, p.y + 0.23 * n);
      item.setRotation(p.rotation + 1.3 * n);
      item.setScale(p.scale * (1 + 0.1 * std::sin(n * 0.05 + double(i))));
    }
    renderStage(*sc.stage, frame);
    benchmark::DoNotOptimize(frame.pixels());
  }
}

void BM_FullFrame(benchmark::State& s) {
  renderScreen(s, ALL);
  s.SetLabel("still stage; goal <= 4 ms");
}
void BM_BackgroundOnly(benchmark::State& s) { renderScreen(s, BACKGROUND); }
void BM_ShapesOnly(benchmark::State& s) { renderScreen(s, SHAPES); }
void BM_BitmapsOnly(benchmark::State& s) { renderScreen(s, BITMAPS); }
void BM_TextsOnly(benchmark::State& s) { renderScreen(s, TEXTS); }
void BM_TurnedBitmapsOnly(benchmark::State& s) { renderScreen(s, BITMAPS | TURNED); }

// Every field's text changes every frame, so no layout can be reused.
void BM_TextsChangingEveryFrame(benchmark::State& state) {
  Screen sc = screen(TEXTS);
  BitmapData frame(768, 1024, false);
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (const auto& f : sc.texts) f->setText("Score " + std::to_string(n));
    renderStage(*sc.stage, frame);
    benchmark::DoNotOptimize(frame.pixels());
  }
}

void BM_FullFrameEverythingMoving(benchmark::State& s) {
  renderScreen(s, ALL, true);
  s.SetLabel("goal <= 4 ms");
}
void BM_ShapesOnlyMoving(benchmark::State& s) { renderScreen(s, SHAPES, true); }
void BM_BitmapsOnlyMoving(benchmark::State& s) { renderScreen(s, BITMAPS, true); }
void BM_TextsOnlyMoving(benchmark::State& s) { renderScreen(s, TEXTS, true); }

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameEverythingMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapesOnlyMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapsOnlyMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsOnlyMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedBitmapsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsChangingEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
