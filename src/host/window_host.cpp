#include "host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/exit_status.h"
#include "host/gestures.h"
#include "host/letterbox.h"
#include "runtime/browser.h"
#include "runtime/desktop.h"
#include "runtime/renderer.h"
#include "runtime/sdl/audio_sdl.h"
#include "runtime/system.h"
#include "runtime/text_field.h"
#include "runtime/web_view.h"

namespace host {
namespace {

// Keys the app knows by code; letters and digits arrive as their upper-case characters.
int keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return rt::keys::BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return rt::keys::ENTER;
    case SDLK_BACKSPACE: return rt::keys::BACKSPACE;
    case SDLK_LEFT: return rt::keys::LEFT;
    case SDLK_UP: return rt::keys::UP;
    case SDLK_RIGHT: return rt::keys::RIGHT;
    case SDLK_DOWN: return rt::keys::DOWN;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  return 0;
}

class WindowHost {
 public:
  WindowHost(Session& session, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
      : session_(session), stage_(session.player->stage()), window_(window), renderer_(renderer),
        texture_(texture), frame_(stage_.stageWidth(), stage_.stageHeight(), false) {}

  int run() {
    double next = nowMs();
    while (!quit_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      if (quit_) break;
      session_.player->tick();
      if (rt::exitRequested()) break;  // the app ended itself
      followFocus();
      present();
      // Frames keep to the 24 fps grid; after a long stall the grid starts again from now.
      next += rt::FRAME_MS;
      double wait = next - nowMs();
      if (wait > 0) SDL_Delay(Uint32(wait));
      else if (wait < -4 * rt::FRAME_MS) next = nowMs();
    }
    return EXIT_DONE;
  }

 private:
  static double nowMs() { return SDL_GetPerformanceCounter() * 1000.0 / SDL_GetPerformanceFrequency(); }

  Letterbox letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit(w, h, stage_.stageWidth(), stage_.stageHeight());
  }

  // A window point (SDL's logical units) on the stage; on high-DPI screens output pixels differ.
  rt::Point windowToStage(double x, double y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return letterbox().toStage({x * ow / ww, y * oh / wh});
  }

  rt::Point fingerToStage(const SDL_TouchFingerEvent& f) const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return letterbox().toStage({f.x * ow, f.y * oh});
  }

  void setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) stage_.activate(); else stage_.deactivate();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID: those come through the
      // finger events instead, so that each touch counts once.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? Press : Release, windowToStage(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointer(Move, windowToStage(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN: finger(e.tfinger, Press); break;
      case SDL_FINGERMOTION: finger(e.tfinger, Move); break;
      case SDL_FINGERUP: finger(e.tfinger, Release); break;
      case SDL_KEYDOWN: {
        int code = keyCodeFor(e.key.keysym.sym);
        if (code == 0 || (e.key.repeat && code == rt::keys::BACK)) break;
        if (stage_.keyPress(code) && code == rt::keys::BACK) quit_ = true;
        break;
      }
      case SDL_KEYUP:
        if (int code = keyCodeFor(e.key.keysym.sym)) stage_.keyRelease(code);
        break;
      // Only committed text is typed; SDL_TEXTEDITING carries an input method's unfinished
      // composition, which would be typed again when it is committed.
      case SDL_TEXTINPUT: stage_.typeText(e.text.text); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
      case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
      default: break;
    }
  }

  enum PointerStep { Press, Move, Release };

  void pointer(PointerStep step, rt::Point p) {
    switch (step) {
      case Press: stage_.pointerPress(p.x, p.y); break;
      case Move: stage_.pointerMove(p.x, p.y); break;
      case Release: stage_.pointerRelease(p.x, p.y); break;
    }
  }

  // The first finger down is the pointer; every finger feeds the two-finger gestures.
  void finger(const SDL_TouchFingerEvent& f, PointerStep step) {
    rt::Point p = fingerToStage(f);
    bool primary = hasPrimary_ && f.fingerId == primary_;
    switch (step) {
      case Press:
        gestures_.down(f.fingerId, p, stage_);
        if (!hasPrimary_) {
          hasPrimary_ = true;
          primary_ = f.fingerId;
          pointer(Press, p);
        }
        break;
      case Move:
        gestures_.move(f.fingerId, p, stage_);
        if (primary) pointer(Move, p);
        break;
      case Release:
        gestures_.up(f.fingerId, stage_);
        if (primary) {
          hasPrimary_ = false;
          pointer(Release, p);
        }
        break;
    }
  }

  // Text input (and the input method's window) is on while an editable field has the focus.
  void followFocus() {
    rt::TextField* field = stage_.focus();
    bool wanted = field && field->editable() && field->onStage();
    if (wanted) {
      Letterbox box = letterbox();
      int ww = 1, wh = 1, ow = 1, oh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      rt::Rect r = field->getBounds(nullptr);
      SDL_Rect rect{int((box.x + r.x * box.scale) * ww / ow), int((box.y + r.y * box.scale) * wh / oh),
                    int(r.width * box.scale * ww / ow), int(r.height * box.scale * wh / oh)};
      SDL_SetTextInputRect(&rect);
    }
    if (wanted == typing_) return;
    typing_ = wanted;
    if (wanted) SDL_StartTextInput(); else SDL_StopTextInput();
  }

  void present() {
    rt::renderStage(stage_, frame_);
    // The frame is opaque, so its premultiplied pixels are plain ARGB8888.
    SDL_UpdateTexture(texture_, nullptr, frame_.pixels(), frame_.stride());
    Letterbox box = letterbox();
    SDL_Rect dst{int(box.x + 0.5), int(box.y + 0.5), int(stage_.stageWidth() * box.scale + 0.5),
                 int(stage_.stageHeight() * box.scale + 0.5)};
    SDL_SetRenderDrawColor(renderer_, 0x2B, 0x1D, 0x2F, 255);  // the bars: a dark plum
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

  Session& session_;
  rt::Stage& stage_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  rt::BitmapData frame_;
  TwoFingerGestures gestures_;
  SDL_FingerID primary_ = 0;
  bool hasPrimary_ = false;
  bool active_ = true;
  bool typing_ = false;
  bool quit_ = false;
};

std::string noDisplay(const std::string& why) {
  return "no display" + (why.empty() ? "" : " (" + why + ")") + ": set DISPLAY or WAYLAND_DISPLAY, or pass --headless";
}

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The display the environment names, as "DISPLAY=:0", for messages.
std::string namedDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (isSet(variable)) return std::string(variable) + "=" + std::getenv(variable);
  return "the display";
}

// Where no display answers, SDL falls back on drivers that show nothing: the game would run on
// unseen. They are wanted only when SDL_VIDEODRIVER names one alone.
bool drawsNowhere(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && SDL_strcasecmp(asked, driver) == 0)) return false;
  for (const char* invisible : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, invisible) == 0) return true;
  return false;
}

// A window as large as fits the screen, keeping the stage's shape.
SDL_Window* openWindow(int stageW, int stageH) {
  SDL_Rect usable{0, 0, stageW, stageH};
  SDL_GetDisplayUsableBounds(0, &usable);
  double scale = std::min({1.0, 0.9 * usable.w / stageW, 0.9 * usable.h / stageH});
  return SDL_CreateWindow("Fetelune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(stageW * scale),
                          int(stageH * scale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace

std::string missingDisplay() {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER")) return "";
  return noDisplay("");
}

int runWindow(SessionConfig config) {
  // A mouse is a mouse: no touches made up from it.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "fetelune: %s\n", noDisplay(std::string("SDL has no video: ") + SDL_GetError()).c_str());
    return EXIT_USAGE;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); drawsNowhere(driver)) {
    std::fprintf(stderr, "fetelune: %s\n",
                 noDisplay(namedDisplay() + " did not answer; SDL offers only its invisible " + driver + " driver").c_str());
    SDL_Quit();
    return EXIT_USAGE;
  }
  // Sounds keep the backend they were made with: it must be in place before the library loads.
  if (auto sound = rt::openSdlAudio()) rt::setAudioBackend(std::move(sound));
  // Links leave for the desktop's browser (behind the parental gate); there is no embedded
  // web view in the window, so the app offers none.
  rt::setBrowserBackend(std::make_shared<rt::SystemBrowser>());
  rt::setPrintBackend(std::make_shared<rt::SystemPrinter>());
  rt::setWebViewBackend(nullptr);
  if (config.storage.empty()) {
    if (char* pref = SDL_GetPrefPath("", "fetelune")) {
      config.storage = pref;
      SDL_free(pref);
    }
  }
  config.virtualClock = false;
  auto session = startSession(config);
  if (!session) {
    std::fprintf(stderr, "fetelune: %s\n", session.error().c_str());
    rt::setAudioBackend(nullptr);
    SDL_Quit();
    return EXIT_RUN_FAILED;
  }
  rt::Stage& stage = session.value()->player->stage();
  SDL_Window* window = openWindow(stage.stageWidth(), stage.stageHeight());
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                      stage.stageWidth(), stage.stageHeight())
                                  : nullptr;
  int code = EXIT_RUN_FAILED;
  if (texture) {
    code = WindowHost(*session.value(), window, renderer, texture).run();
  } else {
    std::fprintf(stderr, "fetelune: cannot open the window: %s\n", SDL_GetError());
  }
  session.value().reset();
  rt::setAudioBackend(nullptr);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace host
