#pragma once
// Cheerful pictures drawn with Cairo for the demo gallery and the house-ad banners.
#include <string>

namespace gallery {

// A PNG of one of the four sweets (by table name) at the given size; `variant` changes colours.
std::string drawSweet(const std::string& table, int variant, int width, int height);
// A 320 x 100 banner PNG.
std::string drawBanner(int variant);
// Random pixels, which PNG cannot shrink: the largest picture of its size, for load runs.
std::string drawNoise(int width, int height, unsigned seed);

}  // namespace gallery
