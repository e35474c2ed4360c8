#pragma once
// The chocolate game's second half as a child reaches it: the first half played (three shapes,
// poured, cooled, released) up to the choice of a chocolate. The helpers speak in the child's
// actions: choose a chocolate, take a pen or a size, draw on the chocolate, pull an item out of
// the strip, turn it by a handle, undo, finish, drag a chocolate, save the picture.
#include <string>
#include <vector>

#include "s3_fixture.h"

namespace s3test {

class S3DecoTest : public S3Test {
 protected:
  void SetUp() override;

  // The three shapes picked, each cavity poured, the cold and the mould's lifting waited out.
  void playToTheChoice();
  // Chocolate n chosen and arrived in the middle, the pen off.
  void chooseChocolate(int n);
  // A point of the chosen chocolate (its picture's pixels) on the stage.
  rt::Point onChocolate(double x, double y);
  // Numbered child n of a strip in "main", scrolled into view first; its middle on the stage.
  rt::Point stripItem(const std::string& strip, const std::string& prefix, int n);
  // Pen colour j tapped in the colour strip.
  void tapPen(int j);
  // A stroke on the chocolate's pixels from one point to the other, a frame a step.
  void drawOn(rt::Point from, rt::Point to, int steps = 6);
  // Item j pressed in the strip and carried up to a stage point over some frames; held there
  // (lifted when let go is true).
  void pullItem(int j, rt::Point to, bool letGo = true, int frames = 4);
  // The decoration layer's items (not its strokes), bottom first.
  std::vector<rt::DisplayObjectPtr> items();
  // The layer's children, strokes and items, bottom first.
  std::vector<rt::DisplayObjectPtr> layerChildren();
  // The chosen chocolate finished and back in the choice.
  void finishChocolate();
};

}  // namespace s3test
