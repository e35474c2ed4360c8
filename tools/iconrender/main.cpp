// fetelune-iconrender: draws one shape of a clip library, authored in a square box, into square
// PNGs of the sizes asked for: OUT/<n>x<n>/apps/NAME.png, the icon theme's layout.
//   fetelune-iconrender CLIPS_FILE SYMBOL BOX NAME OUT SIZE...
// The icon's art is text like the rest (tools/artgen/icon.py); this makes its pixels at build
// time, so that no picture is committed that its generator could not make again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/library.h"
#include "runtime/png.h"
#include "runtime/renderer.h"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& what) {
  std::fprintf(stderr, "fetelune-iconrender: %s\n", what.c_str());
  return 1;
}

bool positive(const std::string& text, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size() && out > 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Written beside its place, then renamed: a build cut short leaves no half picture.
bool writeAtomically(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << bytes) || !out.flush()) return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int box = 0;
  if (args.size() < 6 || !positive(args[2], box))
    return fail("usage: fetelune-iconrender CLIPS_FILE SYMBOL BOX NAME OUT SIZE...");
  const std::string &file = args[0], &symbol = args[1], &name = args[3];
  const fs::path out = args[4];

  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  rt::Library library;
  if (!in || !library.loadText(text.str(), file) || !library.validate()) {
    for (const auto& error : library.errors()) std::fprintf(stderr, "%s\n", error.c_str());
    return fail(file + ": cannot be read as a clip library");
  }
  auto shape = library.create(symbol);
  if (!shape) return fail(file + ": no symbol " + symbol);

  for (std::size_t i = 5; i < args.size(); ++i) {
    int size = 0;
    if (!positive(args[i], size) || !rt::BitmapData::checkSize(size, size)) return fail("not an icon size: " + args[i]);
    rt::BitmapData pixels(size, size, true);
    rt::DrawOptions options;
    options.matrix = rt::Matrix::scaling(double(size) / box, double(size) / box);
    rt::drawDisplayObject(*shape, pixels, options);
    auto png = rt::encodePNG(pixels);
    if (!png) return fail(png.error());
    std::string side = std::to_string(size);
    fs::path path = out / (side + "x" + side) / "apps" / (name + ".png");
    if (!writeAtomically(path, png.value())) return fail(path.string() + ": cannot be written");
  }
  return 0;
}
