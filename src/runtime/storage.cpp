#include "runtime/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace rt {
namespace {

// Unfinished writes are named ".<file>.tmp-<pid>-<n>" so that listings can leave them out. The
// writer holds an exclusive lock on its temporary file until the file has its final name, which
// tells a sweep a write in progress from the leftover of a process that ended.
constexpr std::string_view kTempMarker = ".tmp-";
// Process ids repeat (after a reboot, in each new process namespace), so a name may be taken by a
// leftover that no sweep has removed yet; a write then tries the next number.
constexpr int kTempNameTries = 1000;

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isTempName(std::string_view name) {
  std::size_t marker = name.rfind(kTempMarker);
  if (name.size() < 2 || name.front() != '.' || marker == std::string_view::npos || marker < 2) return false;
  std::string_view numbers = name.substr(marker + kTempMarker.size());
  std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && allDigits(numbers.substr(0, dash)) && allDigits(numbers.substr(dash + 1));
}

std::string systemError(const std::string& what, const fs::path& p, int err = errno) {
  return what + " " + p.string() + ": " + std::strerror(err);
}

Storage* installed = nullptr;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closing can report a write that failed late (on some file systems), so writes check it.
  int close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

Status writeAll(int fd, std::string_view bytes, const fs::path& p) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Status::failure(systemError("cannot write", p, n < 0 ? errno : ENOSPC));
    bytes.remove_prefix(std::size_t(n));
  }
  return {};
}

// True while the open file still has a name: a sweep may have deleted it before we locked it.
bool stillLinked(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// Creates and locks a new temporary file beside target; fd and temp are the file and its name.
Status createTemp(const fs::path& target, Fd& fd, fs::path& temp) {
  static std::atomic<unsigned> counter = 0;
  const std::string prefix =
      "." + target.filename().string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-";
  for (int tries = 0; tries < kTempNameTries; ++tries) {
    temp = target.parent_path() / (prefix + std::to_string(++counter));
    fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0 && errno == EEXIST) continue;
    if (fd.get() < 0) return Status::failure(systemError("cannot create", temp));
    // Where the file system has no locks the write goes on; a sweep cannot lock it there either.
    if (::flock(fd.get(), LOCK_EX) != 0 || stillLinked(fd.get())) return {};
  }
  return Status::failure(systemError("cannot create", temp, EEXIST));
}

// Deletes one temporary file unless its writer still holds it.
bool removeIfAbandoned(const fs::path& temp) {
  Fd fd(::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // The name must still be the file we locked: its writer may have renamed it into place.
  struct stat opened {}, named {};
  if (::fstat(fd.get(), &opened) != 0 || ::lstat(temp.c_str(), &named) != 0) return false;
  if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) return false;
  return ::unlink(temp.c_str()) == 0;
}

// Makes the rename itself durable.
void syncDirectory(const fs::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

Storage::Storage(fs::path root) : root_(std::move(root)) {}

Storage& Storage::current() {
  if (installed) return *installed;
  static Storage fallback(defaultRoot());
  return fallback;
}

void Storage::setCurrent(Storage* storage) { installed = storage; }

fs::path Storage::defaultRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "fetelune";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/fetelune";
  return fs::path("fetelune-storage");
}

Result<fs::path> Storage::path(int dir, std::string_view name) const {
  static constexpr const char* kDirNames[] = {"documents", "library", "cache"};
  if (dir < Documents || dir > Cache) return Status::failure("unknown directory code " + std::to_string(dir));
  fs::path rel = fs::path(name).lexically_normal();
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
    return Status::failure("file name '" + std::string(name) + "' is not relative");
  }
  if (!rel.empty() && *rel.begin() == "..") {
    return Status::failure("file name '" + std::string(name) + "' leads out of its directory");
  }
  fs::path base = root_ / kDirNames[dir];
  return rel.empty() || rel == "." ? base : base / rel;
}

bool Storage::exists(int dir, std::string_view name) const {
  auto p = path(dir, name);
  std::error_code ec;
  return p && fs::is_regular_file(p.value(), ec);
}

bool Storage::isDirectory(int dir, std::string_view name) const {
  auto p = path(dir, name);
  std::error_code ec;
  return p && fs::is_directory(p.value(), ec);
}

Result<std::string> Storage::read(int dir, std::string_view name) const {
  auto p = path(dir, name);
  if (!p) return Status::failure(p.error());
  Fd fd(::open(p.value().c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Status::failure(systemError("cannot open", p.value()));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Status::failure(systemError("cannot stat", p.value()));
  if (!S_ISREG(st.st_mode)) return Status::failure(p.value().string() + " is not a regular file");
  std::string bytes;
  bytes.reserve(std::size_t(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Status::failure(systemError("cannot read", p.value()));
    if (n == 0) break;
    bytes.append(buf, std::size_t(n));
  }
  return bytes;
}

namespace {

// Writes bytes to a temporary file beside target, flushes it and gives it its name with place
// (which returns 0 or sets errno); the temporary file is gone afterwards either way.
Status writeThrough(const fs::path& target, std::string_view bytes, const char* placing,
                    const std::function<int(const fs::path& temp)>& place) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return Status::failure("cannot create " + target.parent_path().string() + ": " + ec.message());

  Fd fd(-1);
  fs::path temp;
  Status written = createTemp(target, fd, temp);
  if (!written) return written;
  written = writeAll(fd.get(), bytes, temp);
  if (written && ::fsync(fd.get()) != 0) written = Status::failure(systemError("cannot flush", temp));
  // Placed before it is closed: the lock goes with the last close, and until then the file must
  // not look abandoned.
  if (written && place(temp) != 0) written = Status::failure(systemError(placing, target));
  if (fd.close() != 0 && written) written = Status::failure(systemError("cannot close", target));
  if (!written) {
    ::unlink(temp.c_str());
    return written;
  }
  syncDirectory(target.parent_path());
  return {};
}

}  // namespace

Status Storage::write(int dir, std::string_view name, std::string_view bytes) const {
  auto p = path(dir, name);
  if (!p) return Status::failure(p.error());
  const fs::path& target = p.value();
  return writeThrough(target, bytes, "cannot replace",
                      [&target](const fs::path& temp) { return ::rename(temp.c_str(), target.c_str()); });
}

Result<bool> writeNewFile(const fs::path& target, std::string_view bytes) {
  bool taken = false;
  // A second name for the finished file, which fails when target exists, then the temporary
  // name goes: the file appears whole, and only where nothing was.
  Status written = writeThrough(target, bytes, "cannot create", [&](const fs::path& temp) {
    if (::link(temp.c_str(), target.c_str()) != 0) {
      taken = errno == EEXIST;
      return -1;
    }
    ::unlink(temp.c_str());  // a leftover would only be swept at the next start
    return 0;
  });
  if (taken) return false;
  if (!written) return written;
  return true;
}

Status Storage::remove(int dir, std::string_view name) const {
  auto p = path(dir, name);
  if (!p) return Status::failure(p.error());
  if (!exists(dir, name)) return Status::failure(p.value().string() + " is not a file");
  if (::unlink(p.value().c_str()) != 0) return Status::failure(systemError("cannot delete", p.value()));
  return {};
}

Result<std::vector<std::string>> Storage::list(int dir, std::string_view name) const {
  auto p = path(dir, name);
  if (!p) return Status::failure(p.error());
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(p.value(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (!isTempName(entry)) names.push_back(std::move(entry));
  }
  if (ec) return Status::failure("cannot list " + p.value().string() + ": " + ec.message());
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t Storage::sweepTemporaries() const {
  std::size_t removed = 0;
  for (int dir : {Documents, Library, Cache}) {
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(path(dir, "").value(), options, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::error_code typeError;
      if (it->is_symlink(typeError) || !it->is_regular_file(typeError)) continue;
      if (isTempName(it->path().filename().string()) && removeIfAbandoned(it->path())) ++removed;
    }
  }
  return removed;
}

Status Storage::makeDirectories(int dir, std::string_view name) const {
  auto p = path(dir, name);
  if (!p) return Status::failure(p.error());
  std::error_code ec;
  fs::create_directories(p.value(), ec);
  if (ec || !fs::is_directory(p.value(), ec)) {
    return Status::failure("cannot create " + p.value().string() + (ec ? ": " + ec.message() : ""));
  }
  return {};
}

}  // namespace rt
