/*
 * Finds the folder for the user's pictures and passes files to a printer. Both answers sit in
 * function-local statics that a host can replace: an empty chosen folder means asking the desktop,
 * and the starting printer only records. The desktop lookup reads user-dirs.dirs line by line and
 * falls back to the home folder.
 */
#include "runtime/desktop.h"

#include <cstdlib>
#include <fstream>

#include "runtime/spawn.h"
#include "runtime/trace.h"

namespace rt {
namespace fs = std::filesystem;
namespace {

fs::path& chosenPictures() {
  static fs::path dir;
  return dir;
}

std::shared_ptr<PrintBackend>& currentPrinter() {
  static std::shared_ptr<PrintBackend> backend = std::make_shared<RecordingPrinter>();
  return backend;
}

// The value of XDG_PICTURES_DIR="..." in a user-dirs.dirs file: "$HOME/..." or an absolute path,
// nothing else (the format allows no other).
fs::path picturesLine(std::ifstream& in, const fs::path& home) {
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    std::size_t at = line.find_first_not_of(" \t");
    // The key must be the first thing after any blanks, which also skips lines commented out with
    // a hash sign.
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::size_t start = at + key.size(), end = line.find('"', start);
    if (end == std::string::npos) continue;
    std::string value = line.substr(start, end - start);
    // "$HOME/Pictures" leaves "/Pictures" after 5 characters. Joining that absolute path would
    // discard home, so relative_path() strips the leading slash first.
    if (value.rfind("$HOME", 0) == 0 && !home.empty()) return home / fs::path(value.substr(5)).relative_path();
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

fs::path desktopPicturesDirectory(const std::function<const char*(const char*)>& env) {
  const char* homeVar = env("HOME");
  const fs::path home = homeVar && *homeVar ? fs::path(homeVar) : fs::path();
  const char* config = env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as if it were unset.
  fs::path dirs = config && *config == '/' ? fs::path(config) : home.empty() ? fs::path() : home / ".config";
  if (!dirs.empty()) {
    std::ifstream in(dirs / "user-dirs.dirs");
    // A missing file needs no check of its own: reading fails at once and the path comes back
    // empty.
    if (fs::path found = picturesLine(in, home); !found.empty()) return found.lexically_normal();
  }
  return home;
}

fs::path picturesDirectory() {
  if (!chosenPictures().empty()) return chosenPictures();
  return desktopPicturesDirectory([](const char* name) { return std::getenv(name); });
}

void setPicturesDirectory(fs::path dir) { chosenPictures() = std::move(dir); }

std::future<int> RecordingPrinter::print(const fs::path& file) {
  // A default-constructed future is the invalid one that tells the caller nothing was handed over.
  if (!available_) return {};
  printed_.push_back(file);
  std::promise<int> done;
  // The result is set before the future is returned, so get() on it never waits; the shared state
  // outlives the local promise.
  done.set_value(0);
  return done.get_future();
}

bool SystemPrinter::available() const { return programExists(program_); }

std::future<int> SystemPrinter::print(const fs::path& file) {
  std::error_code ec;
  const fs::path full = fs::absolute(file, ec);
  if (ec || !fs::is_regular_file(full, ec)) {
    trace("Printer: nothing to print at " + file.string());
    return {};
  }
  return spawnProgram(program_, {"--", full.string()});
}

void setPrintBackend(std::shared_ptr<PrintBackend> backend) { currentPrinter() = std::move(backend); }
std::shared_ptr<PrintBackend> printBackend() { return currentPrinter(); }

}  // namespace rt
