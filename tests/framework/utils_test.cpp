// Utils and ObjectUtils: deferred calls on the virtual clock, clamping, shuffling, extremes, and
// the keyed-object helpers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "frame_fixture.h"
#include "runtime/timer.h"
#include "utils/ObjectUtils.h"
#include "utils/Utils.h"

namespace {

using frame_test::ManualClock;
using Positions = std::vector<std::size_t>;

// The bounds stand in the order they are passed, which need not be ascending.
struct ClampCase {
  double value, a, b;
  bool autoOrder;
  double want;
};

TEST(Utils, ClampTakesItsBoundsInEitherOrderUnlessToldNot) {
  // With a fixed order the first bound is the lower one, so 5 and -3 with the bounds 10 and 0 both
  // give 10. With automatic order the same bounds mean 0..10, and 5 stays 5.
  const ClampCase cases[] = {
      {5, 10, 0, true, 5},    {-3, 10, 0, true, 0},   {12, 10, 0, true, 10},
      {5, 10, 0, false, 10},  {-3, 10, 0, false, 10}, {5, 0, 10, false, 5},
      {-1, 0, 10, false, 0},  {11, 0, 10, true, 10},  {4, 4, 4, true, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utils::clamp(c.value, c.a, c.b, c.autoOrder), c.want)
        << c.value << " in " << c.a << ".." << c.b << (c.autoOrder ? "" : " fixed order");
}

struct ExtremeCase {
  std::vector<double> numbers;
  Positions minimum, maximum;
};

TEST(Utils, MinimumAndMaximumGiveEveryTiedPosition) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Positions are indices in ascending order, so {3, 1, 3, 1, 2} has its minimum at 1 and 3. An
  // empty input gives empty lists, and a NaN is passed over even in first place, where a plain
  // comparison against it would find nothing smaller or larger.
  const ExtremeCase cases[] = {
      {{-5, -2, -9, -2}, {2}, {1, 3}},
      {{3, 1, 3, 1, 2}, {1, 3}, {0, 2}},
      {{7}, {0}, {0}},
      {{}, {}, {}},
      {{nan, 4, 2}, {2}, {1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::getMinimum(c.numbers), c.minimum);
    EXPECT_EQ(Utils::getMaximum(c.numbers), c.maximum);
  }
}

TEST(Utils, ShuffleKeepsTheElementsAndRepeatsUnderOneSeed) {
  auto shuffled = [](std::uint64_t seed) {
    // The shuffle draws from the runtime's shared generator, so seeding right before it is what
    // makes two runs equal.
    rt::seedRandom(seed);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    Utils::shuffleArray(v);
    return v;
  };
  auto a = shuffled(7), b = shuffled(7);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(20);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sorted, identity);
  // With a fixed seed this cannot fail by chance, as a random order that happened to be the
  // identity would.
  EXPECT_NE(a, identity);
  std::vector<int> empty;
  Utils::shuffleArray(empty);
  EXPECT_TRUE(empty.empty());
}

// The scheduler is shared by the process and the callbacks refer to locals of the test, so it is
// reset on both sides: no timer of one test may fire in another.
struct InvokeTest : ::testing::Test {
  InvokeTest() { rt::resetScheduler(); }
  ~InvokeTest() override { rt::resetScheduler(); }
  // Runs what is due at each of these clock times.
  void runAt(std::initializer_list<double> times) {
    for (double t : times) {
      clock.set(t);
      rt::runDue();
    }
  }
  ManualClock clock;
};

TEST_F(InvokeTest, CallsWithItsArgumentsOnEveryTickOfTheTimer) {
  std::vector<std::string> calls;
  Utils::invoke(40, 3, [&](int n, const std::string& s, double d) {
    calls.push_back(std::to_string(n) + s + std::to_string(int(d)));
  }, 7, std::string("x"), 2.0);
  // Calls fall at 40, 80 and 120. The times 39 and 79 show that none comes early, 160 and 400 that
  // none follows the third.
  runAt({39, 40, 79, 80, 120, 160, 400});
  EXPECT_EQ(calls, (std::vector<std::string>{"7x2", "7x2", "7x2"}));
}

TEST_F(InvokeTest, ZeroRepeatsRunsWithoutEndAndTenArgumentsArePassed) {
  int ticks = 0, sum = 0;
  Utils::invoke(500, 0, [&] { ++ticks; });
  Utils::invoke(100, 1, [&](int a, int b, int c, int d, int e, int f, int g, int h, int i, int j) {
    sum = a + b + c + d + e + f + g + h + i + j;
  }, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  // The jump from 1000 to 5000 makes up for the intervals it skips: one call at 500, one at 1000
  // and eight more at 5000 give 10.
  runAt({100, 500, 1000, 5000});
  EXPECT_EQ(sum, 55);
  EXPECT_EQ(ticks, 10);
}

TEST_F(InvokeTest, Invoke2HandsOverTheOneArrayItself) {
  std::vector<int> seen;
  // The callback takes the array by reference and the same array comes back at the next call. It
  // starts with one element and grows by one a call, so the sizes are 2, 3, 4; a fresh copy each
  // time would give 2, 2, 2.
  Utils::invoke2(10, 3, [&](std::vector<int>& args) {
    args.push_back(int(args.size()));
    seen.push_back(int(args.size()));
  }, std::vector<int>{0});
  runAt({10, 20, 30, 40});
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
}

TEST(ObjectUtils, LengthCountsKeysAndNothingElse) {
  // A key with a null value still counts, while a string has no keys and gives 0, not its number
  // of characters.
  EXPECT_EQ(ObjectUtils::GetLength(rt::Value::Map{{"a", 1}, {"b", rt::Value()}}), 2u);
  EXPECT_EQ(ObjectUtils::GetLength(rt::Value::Map{}), 0u);
  EXPECT_EQ(ObjectUtils::GetLength(rt::Value("text")), 0u);
}

TEST(ObjectUtils, DumpWritesKeysInOrderWithNestedObjectsIndented) {
  // Keys come out in the order written here, one space deeper for each nested object; an array is
  // joined by commas on its own line.
  rt::Value v = rt::Value::Map{{"name", "Mika"},
                               {"inner", rt::Value::Map{{"n", 1.5}, {"deep", rt::Value::Map{{"x", true}}}}},
                               {"none", rt::Value()},
                               {"list", rt::Value::Array{1, 2}}};
  EXPECT_EQ(ObjectUtils::Dump(v),
            "{\n"
            " name = Mika\n"
            " inner = {\n"
            "  n = 1.5\n"
            "  deep = {\n"
            "   x = true\n"
            "  }\n"
            " }\n"
            " none = null\n"
            " list = 1,2\n"
            "}\n");
  // The given indent goes before the closing brace but not before the opening one, which is meant
  // to follow text already on the line.
  EXPECT_EQ(ObjectUtils::Dump(rt::Value::Map{}, "  "), "{\n  }\n");
}

TEST(ObjectUtils, MergeFillsOnlyFalseValuesUnlessOverwriting) {
  const rt::Value source = rt::Value::Map{{"zero", 5},  {"empty", "x"},  {"one", 9},
                                          {"no", true}, {"nan", 2},      {"null", 7},
                                          {"added", 3}};
  // Merge changes its target in place, so both runs need a fresh one. The values 0, empty text,
  // false, NaN and null count as unset and are filled; 1 does not and stays 1 instead of becoming
  // 9. A key the target lacks is added either way.
  auto target = [] {
    return rt::Value(rt::Value::Map{{"zero", 0},
                                    {"empty", ""},
                                    {"one", 1},
                                    {"no", false},
                                    {"nan", std::numeric_limits<double>::quiet_NaN()},
                                    {"null", rt::Value()}});
  };
  rt::Value kept = target();
  ObjectUtils::Merge(kept, source);
  EXPECT_EQ(kept, (rt::Value(rt::Value::Map{{"zero", 5}, {"empty", "x"}, {"one", 1}, {"no", true},
                                            {"nan", 2}, {"null", 7}, {"added", 3}})));
  rt::Value replaced = target();
  ObjectUtils::Merge(replaced, source, true);
  EXPECT_EQ(replaced, source);
  EXPECT_EQ(replaced.asMap().begin()->first, "zero");  // keys keep their places
}

}  // namespace
