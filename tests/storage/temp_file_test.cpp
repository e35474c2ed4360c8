// Temporary files of writes: a process killed between create and rename leaves one, and process ids
// repeat (a later launch in a new process namespace often has the same id). No leftover may block
// a later write, and the start sweep removes leftovers, never a file a running write still holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>

#include "temp_storage.h"

namespace {

namespace fs = std::filesystem;
using rt::Storage;

class TempFileTest : public TempStorage {
 protected:
  // The temporary file a write of `name` in the library creates, seen as the kernel reports it.
  std::string temporaryNameOfWrite(const std::string& name, const std::string& bytes) {
    fs::create_directories(library());
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(watch, library().c_str(), IN_CREATE), 0);
    EXPECT_TRUE(storage().write(Storage::Library, name, bytes).ok());
    alignas(inotify_event) char events[4096];
    ssize_t n = ::read(watch, events, sizeof events);
    ::close(watch);
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      std::string created = e->len ? e->name : "";
      if (created.starts_with("." + name + ".tmp-")) return created;
      at += ssize_t(sizeof(inotify_event) + e->len);
    }
    ADD_FAILURE() << "no temporary file was created for " << name;
    return "";
  }
  static void leave(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "torn";
  }
};

TEST_F(TempFileTest, LeftoversOnTheNextTemporaryNamesDoNotBlockAWrite) {
  // Names are numbered in sequence: the next writes would use the following numbers.
  std::string used = temporaryNameOfWrite("alvetta_net.json", "first");
  ASSERT_FALSE(used.empty());
  std::size_t dash = used.rfind('-');
  const std::string stem = used.substr(0, dash + 1);
  const long last = std::stol(used.substr(dash + 1));
  std::vector<std::string> leftovers;
  for (long next = last + 1; next <= last + 5; ++next) {
    leftovers.push_back(stem + std::to_string(next));
    leave(library() / leftovers.back());
  }

  for (const char* bytes : {"second", "third"}) {
    auto written = storage().write(Storage::Library, "alvetta_net.json", bytes);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(storage().read(Storage::Library, "alvetta_net.json").value(), bytes);
  }
  // The write leaves the leftovers to the sweep; listings leave them out.
  for (const auto& name : leftovers) EXPECT_TRUE(fs::exists(library() / name)) << name;
  EXPECT_EQ(storage().list(Storage::Library, "").value(), std::vector<std::string>{"alvetta_net.json"});
}

TEST_F(TempFileTest, TheSweepRemovesLeftoversInEveryDirectoryAndNothingElse) {
  const std::vector<fs::path> leftovers = {
      root / "documents/.s.json.tmp-2-314",
      root / "library/.alvetta_net.json.tmp-2-1",
      root / "library/alvetta_images/.0.png.tmp-91-7",
      root / "cache/deep/er/.x.tmp-3-12",
  };
  const std::vector<fs::path> kept = {
      root / "library/alvetta_net.json",
      root / "library/.hidden",
      root / "library/.notes.tmp-draft",     // not our pattern
      root / "library/.x.tmp-1-",            // nor this
      root / "library/alvetta_images/0.png.tmp-2-3",  // nor this: no leading dot
      root / ".outside.tmp-2-3",             // not in a storage directory
  };
  for (const auto& f : leftovers) leave(f);
  for (const auto& f : kept) leave(f);
  // A link named like a leftover is not ours to follow or delete.
  fs::path target = root / "elsewhere.txt";
  leave(target);
  fs::path link = root / "library/.link.tmp-4-4";
  fs::create_symlink(target, link);

  EXPECT_EQ(storage().sweepTemporaries(), leftovers.size());
  for (const auto& f : leftovers) EXPECT_FALSE(fs::exists(f)) << f;
  for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(storage().sweepTemporaries(), 0u);
}

TEST_F(TempFileTest, TheSweepKeepsAFileWhoseWriteIsStillRunning) {
  // A writer holds its temporary file locked until the file has its final name.
  fs::path inProgress = root / "library/.alvetta_net.json.tmp-2-9";
  leave(inProgress);
  int writer = ::open(inProgress.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  EXPECT_EQ(storage().sweepTemporaries(), 0u);
  EXPECT_TRUE(fs::exists(inProgress));

  // Once its writer is gone (ended or killed) the file is a leftover.
  ::close(writer);
  EXPECT_EQ(storage().sweepTemporaries(), 1u);
  EXPECT_FALSE(fs::exists(inProgress));
}

}  // namespace
