#pragma once
// A small synthesis kit for the app's sounds: mono float buffers, a few instruments, filters and
// mixing. Everything is deterministic (noise comes from a seeded generator), so the same build
// makes the same files.
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr int RATE = 22050;  // enough for soft effects and music on a tablet speaker

using Samples = std::vector<float>;

std::size_t frames(double seconds);
double noteHz(int midi);  // 69 = A4 = 440 Hz

// Adds src into dst from atSeconds on, times gain; dst grows when needed.
void mixInto(Samples& dst, const Samples& src, double atSeconds, double gain = 1);
// Scales so that the loudest sample is peak, with short fades at both ends against clicks.
void master(Samples& s, double peak);

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next();  // uniform in [-1, 1)
 private:
  std::uint32_t state_;
};

// One note each, ringing for about `seconds` (a decay tail may be a little longer).
Samples bell(double hz, double seconds);      // music box: bright, long decay
Samples marimba(double hz, double seconds);   // wooden, short decay
Samples pluck(double hz, double seconds, std::uint32_t seed);  // plucked string
Samples pad(double hz, double seconds);       // soft sustained chord tone
Samples bass(double hz, double seconds);      // round low note
Samples brass(double hz, double seconds);     // bright sustained horn
Samples piano(double hz, double seconds);     // soft electric piano
// A sine sliding from one pitch to another (exponentially), fading by decay per second.
Samples glide(double fromHz, double toHz, double seconds, double decay);
Samples noise(double seconds, std::uint32_t seed);

// Gain over time, applied in place: attack seconds up, hold, release seconds down to the end.
void envelope(Samples& s, double attack, double release);
void lowpass(Samples& s, double hz);
void highpass(Samples& s, double hz);
// A resonant band whose centre may move with time (seconds since the start).
void bandpass(Samples& s, const std::function<double(double)>& centreHz, double q);

}  // namespace soundgen
