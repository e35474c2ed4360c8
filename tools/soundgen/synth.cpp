/*
 * Builds mono buffers at RATE from formulas evaluated sample by sample, then shapes them in place.
 * An instrument sizes its buffer with frames(), fills it from partials, waveforms or a noise-fed
 * delay line, and may then pass it through lowpass() and envelope(). mixInto() layers results at
 * their start times, and master() sets the final level, so it belongs after the mixing. No state
 * is shared between calls.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Partials (multiple of the pitch, level, decay per second) summed under one envelope.
struct Partial {
  double ratio, level, decay;
};

Samples additive(double hz, double seconds, std::initializer_list<Partial> partials,
                 double attack) {
  Samples s(frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    double v = 0;
    // Partials at or above half of RATE would fold back as false pitches, so they are left out:
    // bell() at 2500 Hz keeps 4.2 * 2500 = 10500 Hz and drops 5.4 * 2500 = 13500 Hz.
    for (const auto& p : partials)
      if (hz * p.ratio < RATE / 2.0) v += p.level * std::exp(-p.decay * t) * std::sin(TAU * hz * p.ratio * t);
    s[i] = float(v * std::min(1.0, t / attack));
  }
  return s;
}

}  // namespace

std::size_t frames(double seconds) { return std::size_t(std::max(0.0, seconds) * RATE + 0.5); }

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void mixInto(Samples& dst, const Samples& src, double atSeconds, double gain) {
  std::size_t at = frames(atSeconds);
  if (dst.size() < at + src.size()) dst.resize(at + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

void master(Samples& s, double peak) {
  float loudest = 0;
  for (float v : s) loudest = std::max(loudest, std::abs(v));
  if (loudest > 0)
    for (float& v : s) v = float(v * peak / loudest);
  // Each fade covers at most half the buffer, so the two never overlap in a short sound; with 0 or
  // 1 samples both lengths are 0 and neither loop divides.
  std::size_t in = std::min(s.size() / 2, frames(0.004)), out = std::min(s.size() / 2, frames(0.03));
  for (std::size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

// Xorshift: a state of 0 would stay 0 for ever, which is why the constructor turns seed 0 into 1.
// The division maps state 2147483648 to 0.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(state_ / 2147483648.0 - 1.0);
}

Samples bell(double hz, double seconds) {
  return additive(hz, seconds, {{1, 1, 3}, {2, 0.45, 5}, {3.01, 0.25, 8}, {4.2, 0.12, 12}, {5.4, 0.06, 16}},
                  0.002);
}

Samples marimba(double hz, double seconds) {
  return additive(hz, seconds, {{1, 1, 6}, {3.9, 0.35, 22}, {9.2, 0.08, 40}}, 0.002);
}

// Karplus-Strong: a burst of noise circulating through a softly damped delay line.
Samples pluck(double hz, double seconds, std::uint32_t seed) {
  Samples s(frames(seconds));
  std::size_t period = std::max<std::size_t>(2, std::size_t(RATE / hz + 0.5));
  Noise n(seed);
  std::vector<float> line(period);
  for (auto& v : line) v = n.next();
  lowpass(line, hz * 4);
  // The averaging loop keeps any offset for ever, so the burst starts without one.
  float mean = 0;
  for (float v : line) mean += v / float(period);
  for (auto& v : line) v -= mean;
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t k = i % period;
    float next = line[(k + 1) % period];
    s[i] = line[k];
    // The two weights add up to 0.997, so each trip round the line loses a little level, and quick
    // changes between neighbours fade first.
    line[k] = 0.4985f * (line[k] + next);
  }
  return s;
}

Samples pad(double hz, double seconds) {
  Samples s(frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    double v = 0;
    for (double detune : {0.997, 1.0, 1.004}) {
      double phase = std::fmod(hz * detune * t, 1.0);
      v += 1 - 4 * std::abs(phase - 0.5);  // triangle
    }
    s[i] = float(v / 3);
  }
  lowpass(s, hz * 3);
  // Short notes shrink both ramps so they cannot meet: 0.6 seconds gives 0.2 up and 0.3 down.
  envelope(s, std::min(0.25, seconds / 3), std::min(0.35, seconds / 2));
  return s;
}

Samples bass(double hz, double seconds) {
  Samples s = additive(hz, seconds, {{1, 1, 2.5}, {2, 0.3, 6}, {3, 0.1, 10}}, 0.008);
  envelope(s, 0.008, std::min(0.08, seconds / 3));
  return s;
}

Samples brass(double hz, double seconds) {
  Samples s(frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    double vibrato = 1 + 0.004 * std::sin(TAU * 5.5 * t) * std::min(1.0, t / 0.3);
    double phase = std::fmod(hz * vibrato * t, 1.0);
    s[i] = float(2 * phase - 1);  // saw
  }
  lowpass(s, hz * 5);
  lowpass(s, hz * 6);
  envelope(s, 0.03, std::min(0.15, seconds / 3));
  return s;
}

Samples piano(double hz, double seconds) {
  // Two-operator FM: a bell-like strike that mellows as the modulation dies away.
  Samples s(frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    double index = 1.6 * std::exp(-5 * t);
    double v = std::sin(TAU * hz * t + index * std::sin(TAU * hz * t));
    s[i] = float(v * std::exp(-2.2 * t) * std::min(1.0, t / 0.003));
  }
  envelope(s, 0.001, std::min(0.06, seconds / 3));
  return s;
}

Samples glide(double fromHz, double toHz, double seconds, double decay) {
  Samples s(frames(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / RATE;
    // Equal times cover equal musical intervals: from 400 to 800 Hz the halfway pitch is about 566
    // Hz. Both ends must be above zero.
    double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    // Phase is summed step by step because the pitch changes with every sample; sin(TAU * hz * t)
    // would miss the intended pitch.
    phase += hz / RATE;
    s[i] = float(std::sin(TAU * phase) * std::exp(-decay * t));
  }
  envelope(s, 0.003, std::min(0.04, seconds / 3));
  return s;
}

Samples noise(double seconds, std::uint32_t seed) {
  Samples s(frames(seconds));
  Noise n(seed);
  for (auto& v : s) v = n.next();
  return s;
}

void envelope(Samples& s, double attack, double release) {
  std::size_t a = frames(attack), r = frames(release);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double g = 1;
    if (i < a) g = double(i) / double(a);
    // Where the ramps overlap the lower gain wins. A ramp of 0 samples is never entered, so
    // neither division sees a zero.
    if (s.size() - i <= r) g = std::min(g, double(s.size() - i) / double(r));
    s[i] = float(s[i] * g);
  }
}

void lowpass(Samples& s, double hz) {
  // k is the share of the gap to the input closed per sample: 1000 Hz gives about 0.25. The cap at
  // half of RATE holds it to about 0.96.
  double k = 1 - std::exp(-TAU * std::min(hz, RATE / 2.0) / RATE);
  float y = 0;
  for (float& v : s) v = y = float(y + k * (v - y));
}

void highpass(Samples& s, double hz) {
  double k = 1 - std::exp(-TAU * std::min(hz, RATE / 2.0) / RATE);
  float low = 0;
  for (float& v : s) {
    low = float(low + k * (v - low));
    v -= low;
  }
}

void bandpass(Samples& s, const std::function<double(double)>& centreHz, double q) {
  // State-variable filter: cheap to retune on every sample.
  double low = 0, band = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The cap at RATE / 6 = 3675 Hz keeps f at 2 * sin(pi / 6) = 1 or less, since this kind of
    // filter grows without bound when f is too large.
    double f = 2 * std::sin(std::numbers::pi * std::min(centreHz(double(i) / RATE), RATE / 6.0) / RATE);
    double high = s[i] - low - band / q;
    band += f * high;
    low += f * band;
    s[i] = float(band);
  }
}

}  // namespace soundgen
