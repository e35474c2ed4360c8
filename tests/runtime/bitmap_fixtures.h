#pragma once
// Small pictures and readers shared by the bitmap tests.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/bitmap_data.h"

namespace rt::fixture {

// A transparent w x 1 bitmap holding these colours.
inline BitmapData rowOf(const std::vector<std::uint32_t>& colours) {
  BitmapData b(int(colours.size()), 1);
  for (std::size_t i = 0; i < colours.size(); ++i) b.setPixel32(int(i), 0, colours[i]);
  return b;
}

// Every pixel as getPixel32 reads it, row after row.
inline std::vector<std::uint32_t> pixelsOf(const BitmapData& b) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) out.push_back(b.getPixel32(x, y));
  return out;
}

// A transparent picture from rows of characters, each standing for its colour in the legend.
inline BitmapData pictureOf(const std::vector<std::string>& rows,
                            const std::vector<std::pair<char, std::uint32_t>>& legend) {
  BitmapData b(int(rows.at(0).size()), int(rows.size()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      for (auto [c, argb] : legend)
        if (rows[std::size_t(y)][std::size_t(x)] == c) b.setPixel32(x, y, argb);
  return b;
}

// The rows of characters of a picture, through the same legend ('?' for colours not in it).
inline std::vector<std::string> rowsOf(const BitmapData& b,
                                       const std::vector<std::pair<char, std::uint32_t>>& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) {
      char ch = '?';
      for (auto [c, argb] : legend)
        if (b.getPixel32(x, y) == argb) ch = c;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace rt::fixture
