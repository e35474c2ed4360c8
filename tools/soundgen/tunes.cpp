// The music: a gentle looping tune for the title and for each sub-game, from a chord per bar and a
// written melody. Notes ringing past the end are folded onto the beginning, so a tune played
// again from its start continues its own tail.
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sounds.h"

namespace soundgen {
namespace {

using Voice = Samples (*)(double hz, double seconds);

enum class Accompaniment {
  Arpeggio,  // chord tones in eighths
  Held,      // the chord held through the bar
  Waltz,     // bass on one, chord on two and three
};

struct Tune {
  double bpm;
  int beatsPerBar;
  const char* chords;  // one per bar: "C", "Am", "Bb", "F#m", "G7"
  const char* melody;  // "NOTE:BEATS" words: "E5:1", "Bb4:0.5"; "r" is a rest
  Voice lead;
  Voice comp;
  Accompaniment style;
  double leadGain, compGain, bassGain;
};

int pitchClass(const std::string& s, std::size_t& i) {
  static const int LETTER[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pc = LETTER[std::toupper(s.at(i)) - 'A'];
  ++i;
  if (i < s.size() && s[i] == '#') ++pc, ++i;
  if (i < s.size() && s[i] == 'b') --pc, ++i;
  return (pc + 12) % 12;
}

int noteNumber(const std::string& name) {
  std::size_t i = 0;
  int pc = pitchClass(name, i);
  return 12 * (std::stoi(name.substr(i)) + 1) + pc;  // C4 = 60
}

// The chord's tones as note numbers, root first, around middle C.
std::vector<int> chordTones(const std::string& chord) {
  std::size_t i = 0;
  int root = 48 + pitchClass(chord, i);
  if (root < 53) root += 12;  // keep the voicing between F3 and E4
  bool minor = chord.compare(i, 1, "m") == 0;
  std::vector<int> tones = {root, root + (minor ? 3 : 4), root + 7};
  if (chord.find('7') != std::string::npos) tones.push_back(root + 10);
  return tones;
}

std::vector<std::string> words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

Samples render(const Tune& t) {
  double beat = 60.0 / t.bpm;
  auto bars = words(t.chords);
  double length = bars.size() * t.beatsPerBar * beat;
  Samples s;

  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    auto tones = chordTones(bars[bar]);
    double start = bar * t.beatsPerBar * beat;
    int root = tones[0] - 24;
    switch (t.style) {
      case Accompaniment::Arpeggio: {
        static const int ORDER[] = {0, 1, 2, 1};
        for (int e = 0; e < t.beatsPerBar * 2; ++e) {
          int tone = tones[ORDER[e % 4] % tones.size()] + (e % 8 >= 4 ? 12 : 0);
          mixInto(s, t.comp(noteHz(tone), beat), start + e * beat / 2, t.compGain);
        }
        break;
      }
      case Accompaniment::Held:
        for (int tone : tones) mixInto(s, t.comp(noteHz(tone), t.beatsPerBar * beat), start, t.compGain);
        break;
      case Accompaniment::Waltz:
        for (int b = 1; b < t.beatsPerBar; ++b)
          for (int tone : tones) mixInto(s, t.comp(noteHz(tone + 12), beat * 0.9), start + b * beat, t.compGain);
        break;
    }
    mixInto(s, bass(noteHz(root), beat * 1.8), start, t.bassGain);
    if (t.beatsPerBar == 4) mixInto(s, bass(noteHz(root + 7), beat * 1.8), start + 2 * beat, t.bassGain * 0.8);
  }

  double at = 0;
  for (const auto& w : words(t.melody)) {
    auto colon = w.find(':');
    double beats = std::stod(w.substr(colon + 1));
    std::string note = w.substr(0, colon);
    if (note != "r") mixInto(s, t.lead(noteHz(noteNumber(note)), std::max(beats * beat, 0.6)), at, t.leadGain);
    at += beats * beat;
  }
  if (std::abs(at - length) > 1e-6) throw std::logic_error("a melody does not fill its bars");

  std::size_t n = frames(length);
  for (std::size_t i = n; i < s.size(); ++i) s[i - n] += s[i];  // tails onto the start
  s.resize(n);
  master(s, 0.6);
  return s;
}

Samples title() {
  return render({108, 4, "C G Am F C F G C",
                 "E5:1 G5:1 C6:1 G5:1  D5:1 G5:1 B5:1.5 A5:0.5  C6:1 B5:0.5 A5:0.5 E5:2 "
                 "F5:1 A5:1 C6:1 A5:1  G5:1.5 E5:0.5 C5:1 E5:1  F5:1 A5:1 C6:1 D6:1 "
                 "B5:1 A5:1 G5:1 D5:1  C5:2 r:2",
                 bell, marimba, Accompaniment::Arpeggio, 0.8, 0.25, 0.5});
}

Samples cupcake() {
  return render({120, 4, "F Dm Bb C F Dm Gm C7",
                 "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 C5:1  D5:0.5 F5:0.5 A5:1 F5:1 D5:1 "
                 "Bb4:0.5 D5:0.5 F5:1 G5:0.5 F5:0.5 D5:1  C5:0.5 E5:0.5 G5:1 Bb5:1 G5:1 "
                 "A5:1 C6:0.5 A5:0.5 F5:1 A5:1  F5:1 A5:0.5 F5:0.5 D5:2 "
                 "G5:0.5 A5:0.5 Bb5:1 A5:0.5 G5:0.5 E5:1  E5:1 G5:1 r:2",
                 marimba, pad, Accompaniment::Held, 0.9, 0.18, 0.55});
}

Samples cake() {
  return render({108, 3, "G G C D Em Am D G",
                 "D5:1 G5:1 B5:1  A5:1.5 G5:0.5 F#5:1  E5:1 G5:1 C6:1  B5:2 A5:1 "
                 "G5:1 B5:1 E6:1  C6:1.5 B5:0.5 A5:1  F#5:1 A5:1 D6:1  G5:2 r:1",
                 bell, marimba, Accompaniment::Waltz, 0.8, 0.22, 0.5});
}

Samples puff() {
  return render({100, 4, "D A Bm G D G A D",
                 "F#5:1 A5:1 D6:1.5 A5:0.5  E5:1 A5:1 C#6:2  D6:1 C#6:0.5 B5:0.5 F#5:2 "
                 "G5:1 B5:1 D6:1 B5:1  A5:1.5 F#5:0.5 D5:1 F#5:1  G5:0.5 A5:0.5 B5:1 D6:1 B5:1 "
                 "C#6:1 B5:1 A5:1 E5:1  D5:2 r:2",
                 [](double hz, double seconds) { return pluck(hz, seconds, std::uint32_t(hz)); }, pad,
                 Accompaniment::Held, 1.0, 0.16, 0.5});
}

Samples chocolate() {
  return render({88, 4, "Bb Gm Eb F Bb Gm Cm F",
                 "D5:1 F5:1 Bb5:1 F5:1  G5:1.5 F5:0.5 D5:2  Eb5:1 G5:1 Bb5:1 G5:1  A5:1 C6:1 F5:2 "
                 "Bb5:1 A5:0.5 Bb5:0.5 D6:1 Bb5:1  G5:1 Bb5:1 D5:2 "
                 "C5:1 Eb5:1 G5:1 F5:0.5 Eb5:0.5  D5:1 C5:1 r:2",
                 piano, bell, Accompaniment::Arpeggio, 0.9, 0.12, 0.45});
}

}  // namespace

const std::map<std::string, Maker>& tunes() {
  static const std::map<std::string, Maker> all = {
      {"title", title}, {"s0", cupcake}, {"s1", cake}, {"s2", puff}, {"s3", chocolate}};
  return all;
}

}  // namespace soundgen
