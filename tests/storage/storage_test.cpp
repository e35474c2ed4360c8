/*
 * Checks the layer that turns a directory code and a relative name into a path under one root, and
 * that reads, writes, lists and removes files there. Failures come back as results carrying an
 * error text, so tests check ok() before they use a value. After a refused or failed operation
 * they also look at the disk, often directly through std::filesystem, to see that old content
 * survived and nothing extra was left. The fixture supplies a fresh root for each test.
 */
#include "runtime/storage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_storage.h"

namespace {

namespace fs = std::filesystem;
using rt::Storage;

using StorageTest = TempStorage;

TEST_F(StorageTest, EachDirectoryLiesUnderTheRoot) {
  EXPECT_EQ(storage().path(Storage::Documents, "a.txt").value(), root / "documents/a.txt");
  EXPECT_EQ(storage().path(Storage::Library, "x/y.png").value(), root / "library/x/y.png");
  // An empty name stands for the directory itself, which is how the list tests address it.
  EXPECT_EQ(storage().path(Storage::Cache, "").value(), root / "cache");
  // A ".." is accepted as long as the resolved name stays inside: this one goes into a and back
  // out, ending at b.
  EXPECT_EQ(storage().path(Storage::Library, "a/../b").value(), root / "library/b");
}

TEST_F(StorageTest, NamesOutsideTheirDirectoryAreRefused) {
  struct Case {
    int dir;
    const char* name;
    const char* reason;
  };
  // The second name enters a, steps back and then climbs once more, ending beside its directory;
  // it must be judged by where it ends, not by how it starts.
  for (const Case& c : std::vector<Case>{{1, "../cache/x", "leads out"},
                                         {1, "a/../../x", "leads out"},
                                         {1, "..", "leads out"},
                                         {1, "/etc/passwd", "not relative"},
                                         {3, "x", "unknown directory code 3"},
                                         {-1, "x", "unknown directory code -1"}}) {
    SCOPED_TRACE(c.name);
    auto p = storage().path(c.dir, c.name);
    ASSERT_FALSE(p.ok());
    EXPECT_NE(p.error().find(c.reason), std::string::npos) << p.error();
    // Every operation has to refuse the name itself, not just path(). exists() has no error to
    // return and answers false.
    EXPECT_FALSE(storage().write(c.dir, c.name, "x").ok());
    EXPECT_FALSE(storage().read(c.dir, c.name).ok());
    EXPECT_FALSE(storage().exists(c.dir, c.name));
  }
  // This is where the first name would have landed if its ".." had been followed.
  EXPECT_FALSE(fs::exists(root / "cache/x"));
}

TEST_F(StorageTest, WriteCreatesDirectoriesAndReplacesWhole) {
  // Much longer than the text that replaces it, so a write that did not discard the old content
  // would leave a tail of it behind.
  std::string big(300000, 'a');
  ASSERT_TRUE(storage().write(Storage::Library, "deep/er/f.bin", big).ok());
  ASSERT_TRUE(storage().write(Storage::Library, "deep/er/f.bin", "short").ok());
  EXPECT_EQ(storage().read(Storage::Library, "deep/er/f.bin").value(), "short");
  EXPECT_TRUE(storage().exists(Storage::Library, "deep/er/f.bin"));
  EXPECT_TRUE(storage().isDirectory(Storage::Library, "deep/er"));
  EXPECT_FALSE(storage().exists(Storage::Library, "deep/er"));  // a directory is not a file
  ASSERT_TRUE(storage().write(Storage::Library, "empty", "").ok());
  EXPECT_EQ(storage().read(Storage::Library, "empty").value(), "");
  // Nothing but the files themselves is left behind.
  EXPECT_EQ(storage().list(Storage::Library, "deep/er").value(), std::vector<std::string>{"f.bin"});
  // Counted on the disk itself because list() hides temporary files and could not show one left
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "library/deep/er"), fs::directory_iterator()), 1);
}

TEST_F(StorageTest, ListIsSortedAndSkipsUnfinishedWrites) {
  for (const char* name : {"b.png", "a.png", "3.jpg"}) ASSERT_TRUE(storage().write(Storage::Cache, name, "x").ok());
  // Planted directly under the name pattern of an unfinished write. The directory already exists
  // because the writes above created it.
  std::ofstream(root / "cache/.a.png.tmp-123-4") << "torn";
  ASSERT_TRUE(storage().makeDirectories(Storage::Cache, "sub").ok());
  EXPECT_EQ(storage().list(Storage::Cache, "").value(), (std::vector<std::string>{"3.jpg", "a.png", "b.png", "sub"}));
  // A missing directory is an error, not an empty list.
  EXPECT_FALSE(storage().list(Storage::Cache, "missing").ok());
}

TEST_F(StorageTest, RemoveDeletesOnlyFiles) {
  ASSERT_TRUE(storage().write(Storage::Documents, "f", "x").ok());
  EXPECT_TRUE(storage().remove(Storage::Documents, "f").ok());
  EXPECT_FALSE(storage().exists(Storage::Documents, "f"));
  // Removing a file that is already gone fails, so the caller can tell it from a real removal.
  EXPECT_FALSE(storage().remove(Storage::Documents, "f").ok());
  ASSERT_TRUE(storage().makeDirectories(Storage::Documents, "d").ok());
  EXPECT_FALSE(storage().remove(Storage::Documents, "d").ok());
  EXPECT_TRUE(storage().isDirectory(Storage::Documents, "d"));
}

TEST_F(StorageTest, ADirectoryWhereTheFileShouldBeFailsCleanly) {
  // The directory in the way has content of its own, so the check below can show that the failed
  // write did not clear it out.
  ASSERT_TRUE(storage().makeDirectories(Storage::Library, "rec.sav/inner").ok());
  EXPECT_FALSE(storage().read(Storage::Library, "rec.sav").ok());
  auto w = storage().write(Storage::Library, "rec.sav", "data");
  EXPECT_FALSE(w.ok());
  EXPECT_NE(w.error().find("rec.sav"), std::string::npos) << w.error();
  EXPECT_TRUE(storage().isDirectory(Storage::Library, "rec.sav/inner"));
  EXPECT_EQ(storage().list(Storage::Library, "").value(), std::vector<std::string>{"rec.sav"});
  EXPECT_EQ(std::distance(fs::directory_iterator(library()), fs::directory_iterator()), 1);  // no temp left

  // A file where a directory should be.
  ASSERT_TRUE(storage().write(Storage::Library, "plain", "x").ok());
  // Here a parent of the name is a plain file, so the directory for the child cannot be made.
  EXPECT_FALSE(storage().write(Storage::Library, "plain/child", "x").ok());
  EXPECT_FALSE(storage().makeDirectories(Storage::Library, "plain").ok());
}

TEST_F(StorageTest, ReadOnlyDirectoryKeepsTheOldFile) {
  ASSERT_TRUE(storage().write(Storage::Library, "rec.sav", "old").ok());
  rt::Storage& s = storage();
  fs::path dir = library();
  // The conditions are joined into one bool because under root the check runs in a child process
  // that can report only through its exit code.
  EXPECT_TRUE(withReadOnlyDirectory(dir, [&] {
    auto w = s.write(Storage::Library, "rec.sav", "new");
    return !w.ok() && w.error().find("Permission denied") != std::string::npos &&
           s.read(Storage::Library, "rec.sav").value() == "old";
  }));
  // Looks again from the test's own process, after the directory's permissions are restored.
  EXPECT_EQ(storage().read(Storage::Library, "rec.sav").value(), "old");
}

}  // namespace
