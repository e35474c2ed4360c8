// Short effects: each a few tenths of a second, clearly different from the others. "mix", "boil"
// and "oven" are played while something goes on, so they loop without a seam.
#include <cmath>
#include <numbers>

#include "sounds.h"

namespace soundgen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Notes of a quick run, each started `step` seconds after the one before.
Samples run(std::initializer_list<int> notes, double step, double ring, Samples (*voice)(double, double)) {
  Samples s;
  double at = 0;
  for (int n : notes) {
    mixInto(s, voice(noteHz(n), ring), at);
    at += step;
  }
  return s;
}

// Makes a loop seamless: the last `overlap` seconds are cross-faded into the first.
Samples loopable(Samples s, double overlap) {
  std::size_t n = frames(overlap);
  Samples out(s.begin(), s.end() - long(n));
  for (std::size_t i = 0; i < n; ++i) {
    double w = double(i) / double(n);
    out[i] = float(out[i] * w + s[s.size() - n + i] * (1 - w));
  }
  return out;
}

Samples button() {
  Samples s = glide(900, 1400, 0.09, 18);
  mixInto(s, glide(1800, 2800, 0.05, 40), 0, 0.25);
  master(s, 0.7);
  return s;
}

Samples tab() {
  Samples s = glide(1500, 1500, 0.04, 60);
  mixInto(s, glide(2000, 2000, 0.05, 60), 0.035, 0.8);
  master(s, 0.6);
  return s;
}

Samples change() {
  Samples swish = noise(0.45, 11);
  bandpass(swish, [](double t) { return 600 + 4000 * t / 0.45; }, 3);
  envelope(swish, 0.15, 0.25);
  Samples s;
  mixInto(s, swish, 0, 0.5);
  mixInto(s, run({79, 84, 88}, 0.07, 0.4, bell), 0.12, 0.6);
  master(s, 0.7);
  return s;
}

Samples finish() {
  Samples s = run({72, 76, 79, 84}, 0.11, 0.9, bell);
  mixInto(s, run({60, 64, 67}, 0, 1.1, pad), 0.33, 0.5);
  master(s, 0.75);
  return s;
}

Samples fanfare() {
  Samples s;
  double at = 0;
  for (auto [note, length] : {std::pair{67, 0.12}, {67, 0.12}, {67, 0.12}, {72, 0.5}, {76, 0.25}, {79, 0.9}}) {
    mixInto(s, brass(noteHz(note), length), at);
    mixInto(s, brass(noteHz(note - 12), length), at, 0.35);
    at += length + 0.02;
  }
  mixInto(s, run({84, 88, 91, 96}, 0.05, 0.8, bell), at - 0.9, 0.25);
  master(s, 0.75);
  return s;
}

Samples put() {
  Samples s = glide(620, 180, 0.16, 14);
  Samples thump = glide(110, 70, 0.12, 25);
  mixInto(s, thump, 0, 0.6);
  master(s, 0.75);
  return s;
}

Samples doIt() {
  // A springy rise with a wobble: "ta-da, done a step".
  Samples s(frames(0.38));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    double hz = 420 * std::pow(3.0, t / 0.38) * (1 + 0.05 * std::sin(TAU * 18 * t));
    phase += hz / RATE;
    s[i] = float(std::sin(TAU * phase) * std::exp(-4 * t));
  }
  envelope(s, 0.005, 0.08);
  mixInto(s, bell(noteHz(91), 0.3), 0.28, 0.3);
  master(s, 0.7);
  return s;
}

Samples remove() {
  Samples s = glide(900, 260, 0.3, 5);
  Samples whoosh = noise(0.3, 5);
  bandpass(whoosh, [](double t) { return 3000 - 8000 * t; }, 2);
  envelope(whoosh, 0.02, 0.2);
  mixInto(s, whoosh, 0, 0.3);
  master(s, 0.65);
  return s;
}

Samples cream() {
  // A soft squeeze: breathy noise through a wobbling band.
  Samples s = noise(0.6, 21);
  bandpass(s, [](double t) { return 700 + 500 * t + 250 * std::sin(TAU * 9 * t); }, 4);
  envelope(s, 0.06, 0.25);
  mixInto(s, glide(300, 520, 0.6, 4), 0, 0.15);
  master(s, 0.6);
  return s;
}

Samples done() {
  Samples s = bell(noteHz(88), 0.9);
  mixInto(s, bell(noteHz(84), 1.0), 0.22);
  master(s, 0.7);
  return s;
}

Samples back() {
  Samples s = glide(noteHz(79), noteHz(79), 0.1, 20);
  mixInto(s, glide(noteHz(72), noteHz(72), 0.16, 14), 0.09);
  master(s, 0.65);
  return s;
}

Samples scene() {
  // A harp sweep up a pentatonic scale.
  Samples s;
  int notes[] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 11; ++i) mixInto(s, pluck(noteHz(notes[i]), 0.7, 100 + i), i * 0.045, 1 - i * 0.04);
  master(s, 0.7);
  return s;
}

Samples mix() {
  // Stirring: a swish going round three times a second, over a soft wet body.
  Samples s = noise(2.15, 31);
  bandpass(s, [](double t) { return 900 + 600 * std::sin(TAU * 3 * t); }, 2.5);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    s[i] = float(s[i] * (0.55 + 0.45 * std::sin(TAU * 3 * t)));
  }
  s = loopable(s, 0.15);
  master(s, 0.55);
  return s;
}

Samples boil() {
  // Bubbles rising at random through a low simmer.
  Samples s = noise(2.2, 41);
  lowpass(s, 400);
  for (auto& v : s) v *= 0.4f;
  Noise pick(43);
  for (int i = 0; i < 26; ++i) {
    double at = (pick.next() + 1) / 2 * 2.0;
    double from = 250 + (pick.next() + 1) * 200;
    mixInto(s, glide(from, from * 2.2, 0.05, 30), at, 0.5 + 0.25 * pick.next());
  }
  s = loopable(s, 0.2);
  master(s, 0.55);
  return s;
}

Samples oven() {
  // The warm hum of a fan oven: mains hum with a breath of air.
  Samples s = noise(2.2, 51);
  lowpass(s, 300);
  lowpass(s, 300);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    s[i] = float(s[i] * 2 + 0.25 * std::sin(TAU * 100 * t) + 0.12 * std::sin(TAU * 150 * t));
  }
  s = loopable(s, 0.2);
  master(s, 0.45);
  return s;
}

Samples ovenFinish() {
  Samples s;
  for (int i = 0; i < 3; ++i) mixInto(s, bell(noteHz(96), 0.5), i * 0.28, 0.8);
  master(s, 0.7);
  return s;
}

Samples switchClick() {
  Samples s;
  for (auto [at, seed] : {std::pair{0.0, 61u}, {0.07, 62u}}) {
    Samples click = noise(0.025, seed);
    highpass(click, 2500);
    envelope(click, 0.001, 0.02);
    mixInto(s, click, at);
  }
  mixInto(s, glide(1200, 900, 0.05, 40), 0.07, 0.3);
  master(s, 0.65);
  return s;
}

Samples door() {
  Samples creak = noise(0.3, 71);
  bandpass(creak, [](double t) { return 500 + 300 * t + 120 * std::sin(TAU * 23 * t); }, 12);
  envelope(creak, 0.05, 0.1);
  Samples s;
  mixInto(s, creak, 0, 0.5);
  mixInto(s, glide(95, 55, 0.3, 10), 0.28);
  Samples knock = noise(0.08, 72);
  lowpass(knock, 900);
  envelope(knock, 0.002, 0.07);
  mixInto(s, knock, 0.28, 0.6);
  master(s, 0.7);
  return s;
}

Samples bubble() {
  Samples s = glide(320, 950, 0.07, 18);
  mixInto(s, glide(450, 1300, 0.06, 20), 0.09, 0.7);
  mixInto(s, bell(noteHz(93), 0.2), 0.13, 0.15);
  master(s, 0.65);
  return s;
}

}  // namespace

const std::map<std::string, Maker>& effects() {
  static const std::map<std::string, Maker> all = {
      {"button", button},   {"tab", tab},       {"change", change},  {"finish", finish},
      {"fanfare", fanfare}, {"put", put},       {"do", doIt},        {"remove", remove},
      {"cream", cream},     {"done", done},     {"back", back},      {"scene", scene},
      {"mix", mix},         {"boil", boil},     {"oven", oven},      {"ovenFinish", ovenFinish},
      {"switch", switchClick}, {"door", door},  {"bubble", bubble},
  };
  return all;
}

}  // namespace soundgen
