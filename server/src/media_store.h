#pragma once
// Pictures on disk, named by the server: DIR/media/<2 hex>/<32 hex>.png.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gallery {

class MediaStore {
 public:
  explicit MediaStore(std::filesystem::path root);

  // A fresh unguessable media id.
  static std::string newId();
  static bool validId(std::string_view id);

  // Writes the bytes durably: a temporary file, fsync, rename over the final name, fsync of the
  // directory. When it returns, the file survives a crash.
  void write(const std::string& id, std::string_view bytes);
  std::optional<std::string> read(const std::string& id) const;
  bool exists(const std::string& id) const;
  void remove(const std::string& id);
  // Removes temporary files that a crash left behind (older than a minute, so a writer of
  // another server process on the same directory is left alone).
  size_t sweepTemporaries();

  std::filesystem::path pathOf(const std::string& id) const;
  // The picture's place below the media folder, "<2 hex>/<32 hex>.png".
  static std::string relativePath(const std::string& id);

 private:
  std::filesystem::path root_;
};

// Writes a whole file atomically and durably (temp + fsync + rename + fsync of the directory).
void writeFileDurably(const std::filesystem::path& path, std::string_view bytes);
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace gallery
