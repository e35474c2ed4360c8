/*
 * Renders a stage to a bitmap, encodes it as PNG in memory and only then touches the disk, so an
 * encoding failure leaves no file behind.
 */
#include "host/screenshot.h"

#include <fstream>

#include "runtime/png.h"
#include "runtime/renderer.h"

namespace host {

rt::Status writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return rt::Status::failure(file.string() + ": cannot make its folder (" + ec.message() + ")");
  // shot.png is written as shot.png.part in the same folder, which keeps the rename within one
  // directory.
  fs::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so checking the stream afterwards also catches a late write
    // error as well as a failed open. An existing target is still untouched at this point.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return rt::Status::failure(file.string() + ": cannot write the file");
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return rt::Status::failure(file.string() + ": cannot put the file in place");
  }
  return {};
}

rt::Status writeScreenshot(const rt::Stage& stage, const std::filesystem::path& file) {
  rt::BitmapData frame(stage.stageWidth(), stage.stageHeight(), false);
  rt::renderStage(stage, frame);
  auto png = rt::encodePNG(frame);
  if (!png) return rt::Status::failure(file.string() + ": " + png.error());
  return writeFileAtomically(file, png.value());
}

}  // namespace host
