#include "runtime/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fs = std::filesystem;

namespace rt {
namespace {

// Unfinished writes are named ".<file>.tmp-<pid>-<n>" so that listings can leave them out.
constexpr std::string_view kTempMarker = ".tmp-";

bool isTempName(std::string_view name) {
  return name.size() > 1 && name.front() == '.' && name.find(kTempMarker) != std::string_view::npos;
}

std::string systemError(const std::string& what, const fs::path& p, int err = errno) {
  return what + " " + p.string() + ": " + std::strerror(err);
}

fs::path defaultRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "fetelune";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/fetelune";
  return fs::path("fetelune-storage");
}

std::unique_ptr<Storage>& currentSlot() {
  static std::unique_ptr<Storage> current;
  return current;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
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

// Makes the rename itself durable.
void syncDirectory(const fs::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

Storage::Storage(fs::path root) : root_(std::move(root)) {}

Storage& Storage::current() {
  auto& slot = currentSlot();
  if (!slot) slot = std::make_unique<Storage>(defaultRoot());
  return *slot;
}

void Storage::setCurrent(fs::path root) { currentSlot() = std::make_unique<Storage>(std::move(root)); }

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

Status Storage::write(int dir, std::string_view name, std::string_view bytes) const {
  auto p = path(dir, name);
  if (!p) return Status::failure(p.error());
  const fs::path& target = p.value();
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return Status::failure("cannot create " + target.parent_path().string() + ": " + ec.message());

  static unsigned counter = 0;
  std::string tempName = ".";
  tempName.append(target.filename().string()).append(kTempMarker);
  tempName.append(std::to_string(::getpid())).append("-").append(std::to_string(++counter));
  fs::path temp = target.parent_path() / tempName;
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Status::failure(systemError("cannot create", temp));
  Status written = writeAll(fd.get(), bytes, temp);
  if (written && ::fsync(fd.get()) != 0) written = Status::failure(systemError("cannot flush", temp));
  if (fd.close() != 0 && written) written = Status::failure(systemError("cannot close", temp));
  if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
    written = Status::failure(systemError("cannot replace", target));
  }
  if (!written) {
    ::unlink(temp.c_str());
    return written;
  }
  syncDirectory(target.parent_path());
  return {};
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
