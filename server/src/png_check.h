#pragma once
#include <string>
#include <string_view>

namespace gallery {

struct PngInfo {
  bool ok = false;
  std::string error;  // why it was refused, for the answer's text
  unsigned width = 0, height = 0;
};

// A real PNG: signature, IHDR first with sane fields, every chunk's CRC right, IEND last with
// nothing after it, size within maxSide, and the image data decodes with every chunk in its place
// (libspng), as the app's decoder wants it.
PngInfo checkPng(std::string_view bytes, unsigned maxSide = 1024);

uint32_t crc32(std::string_view bytes);

}  // namespace gallery
