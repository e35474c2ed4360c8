/*
 * Puts a modal sum question over the stage and reports through two callbacks whether it was
 * answered or backed out of. askGrownUp builds a gate, remembers it weakly and opens it; the
 * constructor lays out the panel and keypad and wires the input listeners. Pointer taps and
 * hardware keys both end in press(), which edits the typed digits, poses a new sum after a wrong
 * answer, or closes the gate and runs a callback. The gate must be held by a shared_ptr before
 * open() or press() runs, since both call shared_from_this().
 */
#include "runtime/parental_gate.h"

#include "runtime/clock.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "runtime/trace.h"

namespace rt {
namespace {

constexpr double PANEL_W = 560, PANEL_H = 800;
constexpr double KEY_W = 140, KEY_H = 84, KEY_GAP = 20;
// Sums stay below 100, so three digits leave room for a slip; press() ignores further digits.
constexpr std::size_t MAX_DIGITS = 3;
constexpr std::uint32_t INK = 0xFF4A3428, KEY_FILL = 0xFFF3E6DA, PANEL_FILL = 0xFFFFFFFF;

std::shared_ptr<TextField> label(const std::string& text, double w, double h, double size, bool bold = false) {
  auto tf = std::make_shared<TextField>(w, h);
  TextFormat f;
  f.size = size;
  f.color = INK;
  f.bold = bold;
  f.align = TextAlign::Center;
  tf->setFormat(f);
  tf->setMultiline(true);
  tf->setText(text);
  return tf;
}

std::shared_ptr<Sprite> button(const std::string& text, double w, double h) {
  auto b = std::make_shared<Sprite>();
  b->graphics().beginFill(KEY_FILL);
  b->graphics().lineStyle(2, INK);
  b->graphics().drawRoundRect(0, 0, w, h, 20, 20);
  b->graphics().endFill();
  auto l = label(text, w, h * 0.6, h * 0.36, true);
  l->setY(h * 0.22);
  b->addChild(l);
  return b;
}

// For a digit the result points into key itself, so it is valid just as long as that string; the
// constructor passes names from the static list.
const char* keyLabel(const std::string& key) {
  if (key == "clear") return "けす";
  if (key == "ok") return "OK";
  if (key == "cancel") return "やめる　Cancel";
  return key.c_str();
}

// Weak, so this record does not keep a closed gate alive; the stage holds the gate while it is
// shown.
std::weak_ptr<ParentalGate>& currentGate() {
  static std::weak_ptr<ParentalGate> gate;
  return gate;
}

}  // namespace

bool askGrownUp(std::function<void()> onPassed, std::function<void()> onCancelled) {
  Stage* stage = Stage::current();
  if (!stage) {
    trace("ParentalGate: no stage to ask a grown-up on");
    return false;
  }
  if (shownParentalGate()) {
    trace("ParentalGate: a gate is already open");
    return false;
  }
  auto gate = std::make_shared<ParentalGate>(*stage, std::move(onPassed), [cancelled = std::move(onCancelled)] {
    if (cancelled) cancelled();
  });
  currentGate() = gate;
  gate->open(*stage);
  return true;
}

// Being on the stage is tested as well as being alive: a closed gate that someone still holds does
// not block a new one.
std::shared_ptr<ParentalGate> shownParentalGate() {
  auto gate = currentGate().lock();
  return gate && gate->onStage() ? gate : nullptr;
}

// The order is the layout: the constructor places keys three to a row by index, and "cancel", at
// index 12, starts a fifth row of its own.
const std::vector<std::string>& ParentalGate::keyNames() {
  static const std::vector<std::string> names = {"1", "2", "3", "4", "5",     "6",  "7",
                                                 "8", "9", "clear", "0", "ok", "cancel"};
  return names;
}

// 23 gives "twenty" from TENS[2], then "-three"; 20 has no units, so no hyphen is added. n must
// lie in 0 to 99, as it indexes the tables unchecked.
std::string ParentalGate::englishNumber(int n) {
  static const char* ONES[] = {"zero",    "one",     "two",       "three",    "four",
                               "five",    "six",     "seven",     "eight",    "nine",
                               "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                               "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* TENS[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 20) return ONES[n];
  std::string s = TENS[n / 10];
  if (n % 10) s += std::string("-") + ONES[n % 10];
  return s;
}

// The tens digit is written from 20 up: 15 is "十五", 23 is "二十三". A zero unit adds nothing, so 20
// is "二十", and 0 would give an empty string.
std::string ParentalGate::japaneseNumber(int n) {
  static const char* DIGITS[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  std::string s;
  if (n >= 10) s += std::string(n >= 20 ? DIGITS[n / 10] : "") + "十";
  return s + DIGITS[n % 10];
}

ParentalGate::ParentalGate(const Stage& stage, std::function<void()> onPassed, std::function<void()> onCancelled)
    : onPassed_(std::move(onPassed)), onCancelled_(std::move(onCancelled)) {
  setName("parentalGate");
  double w = stage.stageWidth(), h = stage.stageHeight();
  auto backdrop = std::make_shared<Shape>();
  backdrop->graphics().beginFill(0x000000, 0.6);
  backdrop->graphics().drawRect(0, 0, w, h);
  backdrop->graphics().endFill();
  addChild(backdrop);

  // Centres the panel: a 768 by 1024 stage puts its corner at (104, 112). The size is read once,
  // so a later change of stage size does not move it.
  double px = (w - PANEL_W) / 2, py = (h - PANEL_H) / 2;
  auto panel = std::make_shared<Shape>();
  panel->graphics().beginFill(PANEL_FILL);
  panel->graphics().drawRoundRect(px, py, PANEL_W, PANEL_H, 40, 40);
  panel->graphics().endFill();
  addChild(panel);

  auto title = label("おうちの方へ　For grown-ups", PANEL_W, 40, 26, true);
  title->setPosition(px, py + 24);
  addChild(title);
  question_ = label("", PANEL_W - 40, 90, 26);
  question_->setPosition(px + 20, py + 76);
  addChild(question_);
  entry_ = label("", 200, 56, 40, true);
  entry_->setPosition(px + (PANEL_W - 200) / 2, py + 176);
  addChild(entry_);
  message_ = label("", PANEL_W, 30, 20);
  message_->setPosition(px, py + 236);
  addChild(message_);

  // Three keys and two gaps make 460, leaving 50 on each side of the panel. The wide key takes
  // this whole width.
  double padW = 3 * KEY_W + 2 * KEY_GAP;
  double kx = px + (PANEL_W - padW) / 2, ky = py + 276;
  int i = 0;
  for (const auto& key : keyNames()) {
    bool wide = key == "cancel";
    auto b = button(keyLabel(key), wide ? padW : KEY_W, wide ? 70 : KEY_H);
    b->setName("key_" + key);
    b->setPosition(wide ? kx : kx + (i % 3) * (KEY_W + KEY_GAP), ky + (i / 3) * (KEY_H + KEY_GAP));
    addChild(b);
    keys_.emplace_back(key, b);
    ++i;
  }

  addEventListener(events::MOUSE_DOWN, [this](Event& e) {
    auto& m = static_cast<MouseEvent&>(e);
    pressedKey_ = keyAt(m.stageX, m.stageY);
  });
  // A tap counts when press and release fall on the same key, so sliding off a key abandons it.
  // pressedKey_ is cleared before press() so that no later release can reuse it.
  addEventListener(events::MOUSE_UP, [this](Event& e) {
    auto& m = static_cast<MouseEvent&>(e);
    std::string key = keyAt(m.stageX, m.stageY);
    bool same = !key.empty() && key == pressedKey_;
    pressedKey_.clear();
    if (same) press(key);
  });
  addEventListener(events::KEY_DOWN, [this](Event& e) {
    int code = static_cast<KeyboardEvent&>(e).keyCode;
    if (code == keys::BACK) {
      e.preventDefault();  // backs out of the gate, not out of the app
      press("cancel");
    } else if (code == keys::ENTER) press("ok");
    else if (code == keys::BACKSPACE) press("clear");
    else if (code >= '0' && code <= '9') press(std::string(1, char(code)));
  });
  newQuestion();
}

void ParentalGate::open(Stage& stage) {
  stage.addChild(shared_from_this());
  stage.setModal(shared_from_this());
}

// Does nothing when already off the stage. The modal slot is emptied just when this gate holds it,
// leaving another object's claim alone.
void ParentalGate::close() {
  Stage* s = stage();
  if (!s) return;
  if (s->modal() == this) s->setModal(nullptr);
  s->removeChild(this);
}

Point ParentalGate::keyCentre(const std::string& key) const {
  for (const auto& [name, b] : keys_) {
    if (name != key) continue;
    Rect r = b->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // An unknown name gives a point off the stage.
  return {-1, -1};
}

const std::string& ParentalGate::question() const { return question_->text(); }

std::string ParentalGate::keyAt(double stageX, double stageY) const {
  for (const auto& [name, b] : keys_)
    if (b->hitTestPoint(stageX, stageY, true)) return name;
  return {};
}

void ParentalGate::newQuestion() {
  // Two-digit sums in words: easy for a grown-up, out of reach of a small child tapping around.
  first_ = 11 + int(random() * 19);
  // With random() in [0, 1), first_ is 11 to 29 and second_ 3 to 9, so answers run from 14 to 38.
  second_ = 3 + int(random() * 7);
  question_->setText(japaneseNumber(first_) + " たす " + japaneseNumber(second_) + " は？\nWhat is " +
                     englishNumber(first_) + " plus " + englishNumber(second_) + "?");
  entered_.clear();
  showEntry();
}

void ParentalGate::showEntry() { entry_->setText(entered_); }

void ParentalGate::press(const std::string& key) {
  auto keepAlive = shared_from_this();  // closing takes the gate off the stage, which may own it last
  if (key == "cancel") {
    close();
    if (onCancelled_) onCancelled_();
  } else if (key == "ok") {
    // Compared as text: for 12 plus 5, "17" passes, while "017" or an empty entry counts as wrong.
    if (entered_ == std::to_string(answer())) {
      // Closed before the callback, so that the callback finds no gate shown and may open another.
      close();
      if (onPassed_) onPassed_();
      return;
    }
    retrying_ = true;
    message_->setText("ちがいます　Not quite, try this one");
    // Draws a new sum and empties the entry, but leaves message_ alone, so the hint stays visible
    // beside the new question.
    newQuestion();
  } else if (key == "clear") {
    entered_.clear();
    showEntry();
  } else if (entered_.size() < MAX_DIGITS) {
    entered_ += key;
    showEntry();
  }
}

}  // namespace rt
