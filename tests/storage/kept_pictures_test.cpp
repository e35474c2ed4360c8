// Pictures kept for the grown-ups in the pictures folder: named by sub-game and date, a new name
// for each picture of the day, never one written over, and a folder that cannot be written
// failing without a trace of a file.
#include "file/KeptPictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/storage.h"

namespace {

namespace fs = std::filesystem;

// Reads to the end through stream buffer iterators, so no byte is skipped as white space. A file
// that cannot be opened gives an empty string, so a match with non-empty text also proves the file
// exists.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test process works in its own directory, named by process id. Only that directory is made
// here; the folder inside it is left to KeptPictures or to the test, since some tests need it
// missing or blocked.
class KeptPicturesTest : public ::testing::Test {
 protected:
  KeptPicturesTest() { fs::create_directories(pictures); }
  ~KeptPicturesTest() override {
    // Deleting entries needs write permission on the directory that holds them. This covers the
    // top directory only, so a test that locks the folder inside it has to unlock that itself.
    fs::permissions(pictures, fs::perms::owner_all);
    fs::remove_all(pictures);
  }
  // A directory iterator gives no fixed order, hence the sort. It throws if the folder was never
  // made.
  std::vector<std::string> namesKept() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(pictures / KeptPictures::FOLDER)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  const fs::path pictures = fs::temp_directory_path() / ("fetelune_pictures_" + std::to_string(::getpid()));
};

TEST_F(KeptPicturesTest, EachPictureOfADayGetsANameOfItsOwn) {
  KeptPictures kept(pictures);
  auto first = kept.keep("first", "cupcake", "2026-12-25");
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first.value(), pictures / "Fetelune" / "cupcake-2026-12-25.png");
  auto second = kept.keep("second", "cupcake", "2026-12-25");
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second.value().filename(), "cupcake-2026-12-25-2.png");
  // Numbers run per sub-game and day: with two cupcakes already kept, the first cake still gets
  // the plain name.
  ASSERT_TRUE(kept.keep("cake", "cake", "2026-12-25"));
  ASSERT_TRUE(kept.keep("third", "cupcake", "2026-12-25"));
  // The plain cupcake name sorts last because '-' comes before '.' in byte order.
  EXPECT_EQ(namesKept(), (std::vector<std::string>{"cake-2026-12-25.png", "cupcake-2026-12-25-2.png",
                                                  "cupcake-2026-12-25-3.png", "cupcake-2026-12-25.png"}));
  EXPECT_EQ(bytesOf(first.value()), "first") << "never written over";
  EXPECT_EQ(bytesOf(second.value()), "second");
}

// A file of the parent's own under the first name stays as it is.
TEST_F(KeptPicturesTest, AFileAlreadyThereIsLeftAlone) {
  fs::create_directories(pictures / "Fetelune");
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before keep()
  // looks at the folder.
  std::ofstream(pictures / "Fetelune" / "chocolate-2026-01-02.png") << "mine";
  auto file = KeptPictures(pictures).keep("new", "chocolate", "2026-01-02");
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file.value().filename(), "chocolate-2026-01-02-2.png");
  EXPECT_EQ(bytesOf(pictures / "Fetelune" / "chocolate-2026-01-02.png"), "mine");
}

TEST_F(KeptPicturesTest, AFolderThatCannotBeWrittenKeepsNothing) {
  // A plain file under the folder's name stops even root, so this half runs before the root check
  // below.
  std::ofstream(pictures / "Fetelune") << "a file where the folder should be";
  EXPECT_FALSE(KeptPictures(pictures).keep("png", "cake", "2026-12-25"));
  EXPECT_EQ(bytesOf(pictures / "Fetelune"), "a file where the folder should be");
  EXPECT_FALSE(KeptPictures("").keep("png", "cake", "2026-12-25")) << "no pictures folder at all";
  fs::remove(pictures / "Fetelune");

  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::create_directories(pictures / "Fetelune");
  // Reading and searching stay allowed and only creating entries is refused, so the failure comes
  // from the write and not from looking up names.
  fs::permissions(pictures / "Fetelune", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(KeptPictures(pictures).keep("png", "cake", "2026-12-25"));
  // Unlocked before the check, so that the fixture can delete whatever the folder holds.
  fs::permissions(pictures / "Fetelune", fs::perms::owner_all);
  EXPECT_TRUE(namesKept().empty()) << "not even a temporary file";
}

TEST(KeptPictureDate, IsTheLocalCalendarDay) {
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 5;
  // Noon keeps an hour's daylight saving shift within the same day, and -1 below lets mktime work
  // out whether the shift applies.
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  // mktime counts seconds and localDate takes milliseconds, hence the factor. Months count from 0,
  // so the 2 above is March.
  EXPECT_EQ(KeptPictures::localDate(double(std::mktime(&noon)) * 1000), "2026-03-05");
}

TEST(WriteNewFile, WritesOnlyWhereNothingIs) {
  const fs::path dir = fs::temp_directory_path() / ("fetelune_new_file_" + std::to_string(::getpid()));
  // A directory left by an earlier process with the same id would make the first write find its
  // name taken.
  fs::remove_all(dir);
  auto first = rt::writeNewFile(dir / "a" / "x.png", "one");
  ASSERT_TRUE(first) << first.error();
  EXPECT_TRUE(first.value());
  auto again = rt::writeNewFile(dir / "a" / "x.png", "two");
  ASSERT_TRUE(again) << again.error();
  // A taken name is not an error: the result is ok and carries false, while a file really written
  // carries true.
  EXPECT_FALSE(again.value());
  EXPECT_EQ(bytesOf(dir / "a" / "x.png"), "one");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "a")) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file stays behind";
  fs::remove_all(dir);
}

}  // namespace
