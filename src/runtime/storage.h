#pragma once
// The app's files: three directories under one root (the host's --storage), each file read and
// written whole. A write goes to a temporary file in the same directory, is flushed to disk and
// renamed over the old file, so a crash or a full disk leaves the old content or the new, never
// a mix. Failures come back as texts; nothing here throws.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace rt {

class Storage {
 public:
  // Directory codes, as the app passes them.
  enum Directory : int { Documents = 0, Library = 1, Cache = 2 };

  explicit Storage(std::filesystem::path root);

  // The instance the app's files go through. Its owner (the host's session, a test) installs it
  // for as long as it lives and keeps it alive meanwhile; nullptr takes it away again. With none
  // installed it is one at defaultRoot().
  static Storage& current();
  static void setCurrent(Storage* storage);
  // The user's data directory ($XDG_DATA_HOME or ~/.local/share) + "/fetelune".
  static std::filesystem::path defaultRoot();

  const std::filesystem::path& root() const { return root_; }

  // A name is relative to its directory and may hold sub-directories; absolute names and
  // names that climb out of the directory ("..") are refused.
  Result<std::filesystem::path> path(int dir, std::string_view name) const;

  bool exists(int dir, std::string_view name) const;  // a regular file
  bool isDirectory(int dir, std::string_view name) const;
  Result<std::string> read(int dir, std::string_view name) const;
  // Creates missing parent directories.
  Status write(int dir, std::string_view name, std::string_view bytes) const;
  // Deletes a file; a missing one is a failure.
  Status remove(int dir, std::string_view name) const;
  // Entry names of a directory, sorted; temporary files of unfinished writes are left out.
  Result<std::vector<std::string>> list(int dir, std::string_view name) const;
  Status makeDirectories(int dir, std::string_view name) const;
  // Deletes, in all three directories, the temporary files that writes of ended processes left
  // (a crash between create and rename); those of writes still running are kept. Returns how
  // many were deleted. The host calls it at start.
  std::size_t sweepTemporaries() const;

 private:
  std::filesystem::path root_;
};

// Writes a file that must not replace another, the same way: true once target holds bytes, false
// (nothing written) when target already exists, a failure for anything else.
Result<bool> writeNewFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace rt
