#include "file/KeptPictures.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "runtime/storage.h"

namespace {
// A day's pictures beyond this many are not kept: a loop, not a child's day.
constexpr int MAX_A_DAY = 9999;
}  // namespace

KeptPictures::KeptPictures(std::filesystem::path picturesFolder) : _folder(std::move(picturesFolder) / FOLDER) {}

rt::Result<std::filesystem::path> KeptPictures::keep(std::string_view png, const std::string& name,
                                                     const std::string& date) const {
  using R = rt::Result<std::filesystem::path>;
  if (_folder.parent_path().empty()) return R::failure("no pictures folder");
  const std::string stem = name + "-" + date;
  for (int n = 1; n <= MAX_A_DAY; ++n) {
    const auto file = _folder / (n == 1 ? stem + ".png" : stem + "-" + std::to_string(n) + ".png");
    std::error_code ec;
    if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) continue;
    // Taken since the look only when another program wrote it meanwhile: then the next name.
    auto written = rt::writeNewFile(file, png);
    if (!written) return R::failure(written.error());
    if (written.value()) return file;
  }
  return R::failure("every name of " + stem + " in " + _folder.string() + " is taken");
}

std::string KeptPictures::localDate(double ms) {
  const std::time_t t = std::time_t(ms / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}
