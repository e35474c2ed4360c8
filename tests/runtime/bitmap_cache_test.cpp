// A library's art is made when first asked for, shared while anything shows it, kept a while
// after within the budget, and made again only once let go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/bitmap_cache.h"

namespace {

constexpr std::size_t PICTURE = 10 * 10 * 4;  // bytes of one 10 x 10 picture

struct Maker {
  int made = 0;
  rt::BitmapDataPtr operator()() {
    ++made;
    return std::make_shared<rt::BitmapData>(10, 10);
  }
};

TEST(BitmapCache, SharesWhatIsShownAndKeepsTheRecentWithinItsBudget) {
  rt::BitmapCache cache(2 * PICTURE);
  Maker a, b, c;
  auto shown = cache.get("a", std::ref(a));
  EXPECT_EQ(cache.get("a", std::ref(a)), shown) << "one picture for every holder";
  cache.get("b", std::ref(b));
  EXPECT_EQ(cache.keptBytes(), 2 * PICTURE);
  cache.get("c", std::ref(c));  // "a" is the least recent: no longer kept, but still shown
  EXPECT_EQ(cache.keptBytes(), 2 * PICTURE);
  EXPECT_EQ(cache.get("a", std::ref(a)), shown);
  EXPECT_EQ(a.made, 1);
  // "b" went when "a" came back; nothing holds it, so it is made again.
  cache.get("b", std::ref(b));
  EXPECT_EQ(b.made, 2);
  EXPECT_EQ(c.made, 1);
}

TEST(BitmapCache, AFailureIsNotTriedAgain) {
  rt::BitmapCache cache;
  int tries = 0;
  auto fail = [&] {
    ++tries;
    return rt::BitmapDataPtr();
  };
  EXPECT_EQ(cache.get("broken", fail), nullptr);
  EXPECT_EQ(cache.get("broken", fail), nullptr);
  EXPECT_EQ(tries, 1);
}

}  // namespace
