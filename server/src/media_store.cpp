/*
 * Keeps pictures as files under one root, each in a folder named by the first two characters of
 * its id. Every path is built through relativePath, which refuses a malformed id, so the calls
 * that should stay quiet on one check validId first. Writing goes through a temporary file beside
 * the final name, and the marker in that name is what the sweep later looks for. Failed writes
 * throw, while lookups and removals report or ignore a failure.
 */
#include "media_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "text.h"

namespace gallery {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void sysFail(const std::string& what, const fs::path& p) {
  throw std::system_error(errno, std::generic_category(), what + " " + p.string());
}

void fsyncPath(const fs::path& p, int flags) {
  int fd = ::open(p.c_str(), flags | O_CLOEXEC);
  if (fd < 0) sysFail("open", p);
  if (::fsync(fd) != 0) {
    ::close(fd);
    sysFail("fsync", p);
  }
  ::close(fd);
}
}  // namespace

void writeFileDurably(const fs::path& path, std::string_view bytes) {
  fs::path tmp = path;
  // The temporary file lies in the same folder as the target, since rename replaces a file
  // atomically only within one filesystem. The ".tmp." part must match the text sweepTemporaries
  // searches for.
  tmp += ".tmp." + randomHex128().substr(0, 12);
  // O_EXCL makes the open fail if the name is already taken, so two writers never share a
  // temporary file.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) sysFail("create", tmp);
  size_t done = 0;
  // One write may take only part of the bytes: if 4096 of 10000 go out, the next call starts at
  // byte 4096 with 5904 left.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close and unlink can overwrite errno, so the cause of the failed write is kept for
      // sysFail.
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = e;
      sysFail("write", tmp);
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    sysFail("fsync", tmp);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    sysFail("rename", path);
  }
  // The rename is a change to the directory, so it needs its own fsync to survive a crash. If this
  // one throws, the new file already stands under its final name.
  fsyncPath(path.parent_path(), O_RDONLY | O_DIRECTORY);
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return std::move(ss).str();
}

MediaStore::MediaStore(fs::path root) : root_(std::move(root)) { fs::create_directories(root_); }

std::string MediaStore::newId() { return randomHex128(); }
bool MediaStore::validId(std::string_view id) { return isHex32(id); }

std::string MediaStore::relativePath(const std::string& id) {
  // The id becomes part of a path, so anything but 32 hex digits is refused here, before a
  // separator or ".." could lead out of the root.
  if (!validId(id)) throw std::invalid_argument("bad media id");
  return id.substr(0, 2) + "/" + id + ".png";
}

fs::path MediaStore::pathOf(const std::string& id) const { return root_ / relativePath(id); }

void MediaStore::write(const std::string& id, std::string_view bytes) {
  fs::path p = pathOf(id);
  fs::path dir = p.parent_path();
  if (!fs::exists(dir)) {
    fs::create_directories(dir);
    fsyncPath(root_, O_RDONLY | O_DIRECTORY);  // the new shard directory itself must survive
  }
  writeFileDurably(p, bytes);
}

std::optional<std::string> MediaStore::read(const std::string& id) const {
  if (!validId(id)) return std::nullopt;
  return readFile(pathOf(id));
}

bool MediaStore::exists(const std::string& id) const {
  std::error_code ec;
  return validId(id) && fs::is_regular_file(pathOf(id), ec);
}

void MediaStore::remove(const std::string& id) {
  if (!validId(id)) return;
  std::error_code ec;
  fs::remove(pathOf(id), ec);
}

size_t MediaStore::sweepTemporaries() {
  size_t n = 0;
  std::error_code ec;
  auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (it->path().filename().string().find(".tmp.") == std::string::npos) continue;
    // A file written 30 seconds ago is newer than the cutoff and stays; one from two minutes ago
    // goes.
    if (it->last_write_time(ec) > cutoff) continue;
    if (fs::remove(it->path(), ec)) ++n;
  }
  return n;
}

}  // namespace gallery
