// A writer killed at any moment leaves the old record or the new one, never a torn file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "core/SaveData.h"
#include "runtime/amf3.h"
#include "temp_storage.h"

namespace {

using rt::Value;

// Big enough that a kill often lands inside a write.
Value record(int generation) {
  Value r = Value::Map{{"version", 0}, {"generation", generation}};
  for (int i = 0; i < 20000; ++i) r["uploadedIds"].push("entry-" + std::to_string(generation) + "-" + std::to_string(i));
  return r;
}

using AtomicWriteTest = TempStorage;

TEST_F(AtomicWriteTest, KilledWriterLeavesAWholeRecord) {
  const Value records[2] = {record(0), record(1)};
  SaveData initial(SaveData::DIR_LIBRARY, "net.dat");
  initial.data() = records[0];
  ASSERT_TRUE(initial.write());

  std::mt19937 random(20240601);
  int sawNew = 0;
  for (int round = 0; round < 200; ++round) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(progress[0]);
      SaveData writer(SaveData::DIR_LIBRARY, "net.dat");
      for (int n = 1;; ++n) {
        writer.data() = records[n % 2];
        writer.write();
        if (::write(progress[1], "w", 1) != 1) ::_exit(1);
      }
    }
    ::close(progress[1]);
    // Measure one write of the child in polls of the pipe, then kill it after a random number
    // of polls within the next: the kill lands anywhere in a write, and nothing waits on a clock.
    char c;
    ASSERT_EQ(::read(progress[0], &c, 1), 1);
    ::fcntl(progress[0], F_SETFL, O_NONBLOCK);
    long polls = 1;
    while (::read(progress[0], &c, 1) != 1) ++polls;
    for (long p = std::uniform_int_distribution<long>(0, polls)(random); p > 0; --p) {
      if (::read(progress[0], &c, 1) < 0 && errno != EAGAIN) break;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(progress[0]);

    auto bytes = storage().read(rt::Storage::Library, "net.dat");
    ASSERT_TRUE(bytes.ok()) << "round " << round << ": " << bytes.error();
    auto decoded = rt::amf3::decode(bytes.value());
    ASSERT_TRUE(decoded.ok()) << "round " << round << ": " << decoded.error();
    int generation = int(decoded.value().at("generation").asInt(-1));
    ASSERT_TRUE(generation == 0 || generation == 1) << "round " << round;
    EXPECT_EQ(decoded.value(), records[generation]) << "round " << round;
    sawNew += generation;
    // The next round starts from a known old record.
    ASSERT_TRUE(initial.write());
  }
  EXPECT_GT(sawNew, 0);  // some children did replace the record
  // Killed writes may leave temporary files, which listings leave out.
  EXPECT_EQ(storage().list(rt::Storage::Library, "").value(), std::vector<std::string>{"net.dat"});
}

}  // namespace
