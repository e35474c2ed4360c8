#pragma once
// One web page in a web view over a rectangle of the screen, above the app's own drawing: the
// sub-games show the running contest's page in it. At most one view is open at a time.
#include <functional>
#include <memory>
#include <string>

#include "runtime/geom.h"
#include "runtime/stage.h"

class WebViewer {
 public:
  static bool isSupported();
  // Opens a fresh view over rect (stage coordinates) loading url. onClose, when given, is called
  // each time the page loses the input focus. A view still open is closed first.
  static void Show(rt::Stage& stage, const rt::Rect& rect, const std::string& url,
                   std::function<void()> onClose = nullptr);
  // Takes the view away; nothing when none is open.
  static void Close();
};
