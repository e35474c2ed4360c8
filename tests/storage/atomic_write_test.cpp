// A writer killed at any moment leaves the old record or the new one, never a torn file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "temp_storage.h"

namespace {

using rt::Value;

// Big enough that a kill often lands inside a write.
Value record(int generation) {
  Value r = Value::Map{{"version", 0}, {"generation", generation}};
  for (int i = 0; i < 20000; ++i) r["uploadedIds"].push("entry-" + std::to_string(generation) + "-" + std::to_string(i));
  return r;
}

// A child process that writes the record file over and over, starting with the given writer
// and alternating; it says "r" on its pipe when it starts and "w" after each write. The writers
// are made before the fork, so that the child starts writing at once.
class Writer {
 public:
  Writer(SaveData (&writers)[2], int first) {
    int progress[2];
    if (::pipe(progress) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(progress[0]);
      for (int n = first;; n = 1 - n) {
        if (::write(progress[1], n == first ? "r" : "w", 1) != 1) ::_exit(1);
        writers[n].write();
      }
    }
    ::close(progress[1]);
    pipe_ = progress[0];
    char c;
    if (pid_ < 0 || ::read(pipe_, &c, 1) != 1) stop();  // not started: stopped() tells
    ::fcntl(pipe_, F_SETFL, O_NONBLOCK);
  }
  ~Writer() { stop(); }

  bool stopped() const { return pid_ <= 0; }
  // Polls of the pipe until the next write has ended.
  long pollsUntilWritten() {
    char c;
    long polls = 1;
    while (::read(pipe_, &c, 1) != 1) ++polls;
    return polls;
  }
  // Kills the child after that many polls of the pipe: wherever it is in its writing, and
  // nothing waits on a clock.
  void killAfter(long polls) {
    char c;
    for (; polls > 0; --polls) {
      if (::read(pipe_, &c, 1) < 0 && errno != EAGAIN) break;
    }
    stop();
  }

 private:
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
  }

  pid_t pid_ = -1;
  int pipe_ = -1;
};

class AtomicWriteTest : public TempStorage {
 protected:
  // In memory where there is such a file system. A killed process loses nothing that reached
  // the page cache: the flushes to disk guard against a power cut, which no kill shows. Without
  // them a write takes no wait for the disk, and the kills spread over encoding, writing and
  // renaming instead of piling up in that wait.
  std::filesystem::path base() const override {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : TempStorage::base();
  }
};

TEST_F(AtomicWriteTest, KilledWriterLeavesAWholeRecord) {
  const Value records[2] = {record(0), record(1)};
  SaveData writers[2] = {{SaveData::DIR_LIBRARY, "net.dat"}, {SaveData::DIR_LIBRARY, "net.dat"}};
  std::string whole[2];  // each record's file, byte for byte, as a write that ran to its end left it
  for (int g : {1, 0}) {
    writers[g].data() = records[g];
    ASSERT_TRUE(writers[g].write());
    whole[g] = storage().read(rt::Storage::Library, "net.dat").value();
  }

  // One write, in polls of the pipe: the longer of two, so that kills reach its end.
  long polls = 0;
  {
    Writer measured(writers, 1);
    ASSERT_FALSE(measured.stopped());
    polls = std::max(measured.pollsUntilWritten(), measured.pollsUntilWritten());
  }

  std::mt19937 random(20240601);
  int generation = 0, replaced = 0;
  for (int round = 0; round < 200; ++round) {
    // A fresh writer first writes the record the file does not hold, and dies somewhere in it
    // (or in the write after).
    {
      Writer writer(writers, 1 - generation);
      ASSERT_FALSE(writer.stopped()) << "round " << round;
      writer.killAfter(std::uniform_int_distribution<long>(0, polls)(random));
    }
    auto bytes = storage().read(rt::Storage::Library, "net.dat");
    ASSERT_TRUE(bytes.ok()) << "round " << round << ": " << bytes.error();
    const int found = bytes.value() == whole[0] ? 0 : bytes.value() == whole[1] ? 1 : -1;
    ASSERT_NE(found, -1) << "round " << round << ": " << bytes.value().size() << " bytes, neither record";
    replaced += found != generation;
    generation = found;
  }
  EXPECT_GT(replaced, 0);  // some writers did replace the record
  // Killed writes may leave temporary files, which listings leave out.
  EXPECT_EQ(storage().list(rt::Storage::Library, "").value(), std::vector<std::string>{"net.dat"});
}

}  // namespace
