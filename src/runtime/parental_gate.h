#pragma once
// A question a grown-up answers before a link leaves the app: a sum written in words, typed on a
// keypad, with a way to back out. It lies over the whole stage and takes every tap and key while
// open, so nothing reaches the app below. Built from plain display objects, it works the same in
// a window and headless.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/container.h"
#include "runtime/geom.h"

namespace rt {

class Stage;
class TextField;

class ParentalGate : public Sprite {
 public:
  // onPassed runs after a right answer, onCancelled when the grown-up backs out; the gate has
  // closed by then.
  ParentalGate(const Stage& stage, std::function<void()> onPassed, std::function<void()> onCancelled);

  // Shows it on top of the stage and takes the input; close() gives it back.
  void open(Stage& stage);
  void close();

  // The keys: "0" to "9", "clear", "ok" and "cancel".
  static const std::vector<std::string>& keyNames();
  // A key's centre in stage pixels.
  Point keyCentre(const std::string& key) const;
  const std::string& question() const;  // both lines of the question
  int answer() const { return first_ + second_; }
  const std::string& entered() const { return entered_; }
  bool retrying() const { return retrying_; }  // the last answer was wrong

  // Numbers in words, as the question writes them.
  static std::string englishNumber(int n);   // 0 to 99: "twenty-three"
  static std::string japaneseNumber(int n);  // 1 to 99: "二十三"

 private:
  void newQuestion();
  void press(const std::string& key);
  void showEntry();
  std::string keyAt(double stageX, double stageY) const;

  std::function<void()> onPassed_, onCancelled_;
  int first_ = 0, second_ = 0;
  std::string entered_;
  std::string pressedKey_;
  bool retrying_ = false;
  std::shared_ptr<TextField> question_, entry_, message_;
  std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> keys_;
};

// Shows a gate over the current stage, one at a time, and runs onPassed once a grown-up has
// answered it (onCancelled, if given, when they back out). False, with a trace line, when refused
// at once: no stage, or a gate already open.
bool askGrownUp(std::function<void()> onPassed, std::function<void()> onCancelled = nullptr);
// The gate now shown, if any.
std::shared_ptr<ParentalGate> shownParentalGate();

}  // namespace rt
