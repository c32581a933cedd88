/*
 * Checks the seeded generator at two levels: the raw numbers from Next against fixed values, and
 * the int, float and unit draws built on it. Range tests take many draws and look at both the
 * bounds and the spread. The seeds are fixed, so a statistical check gives the same result on
 * every run of the same code.
 */
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace qh {
namespace {

TEST(Random, MatchesThePcg32ReferenceOutput) {
  // The first numbers of the reference pcg32 demo (seed 42, stream 54). Matching them shows the
  // generator is PCG32 itself, and so the same on every compiler and platform.
  Random rng(42);
  // Random is given only the seed, so these numbers also pin the stream it uses.
  const std::vector<std::uint32_t> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                               0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (std::uint32_t want : expected)
    EXPECT_EQ(rng.Next(), want);
}

TEST(Random, SameSeedSameSequenceAndReseedStartsOver) {
  Random a(7), b(99);
  // Built with 99 first, so b can only match a if Seed replaces the whole earlier state.
  b.Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    first.push_back(x);
    // Exact float equality is intended. Mixing three kinds of draw also shows that each one
    // advances both generators alike.
    EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    a.Value();
    b.Value();
  }
  a.Seed(7);
  for (int i = 0; i < 1000; ++i) {
    // The replay has to make the same three draws per round, even those it ignores, or the
    // sequence would shift.
    EXPECT_EQ(a.Range(0, 1000), first[static_cast<std::size_t>(i)]);
    a.Range(-1.0f, 1.0f);
    a.Value();
  }
  Random c(8);
  int same = 0;
  for (int i = 0; i < 1000; ++i)
    same += c.Range(0, 1000) == first[static_cast<std::size_t>(i)];
  // Two unrelated draws from 1000 values agree about once in 1000 rounds, so 20 leaves ample room.
  EXPECT_LT(same, 20);  // a different seed is a different sequence
}

struct IntRangeCase {
  int lo, hi;
};

TEST(Random, IntRangeExcludesUpperBoundAndReachesEveryValue) {
  const std::vector<IntRangeCase> cases = {
      {0, 1}, {0, 2}, {0, 6}, {-3, 3}, {10, 17}, {-10, -7}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 5},
  };
  Random rng(1234);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Range(" << c.lo << ", " << c.hi << ")");
    std::map<int, int> seen;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
      const int x = rng.Range(c.lo, c.hi);
      ASSERT_GE(x, c.lo);
      ASSERT_LT(x, c.hi);
      ++seen[x];
    }
    // Widened before subtracting, so a wide case added later cannot overflow int.
    const auto span = static_cast<std::int64_t>(c.hi) - c.lo;
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
    // Range(0, 6) expects 20000 / 6, about 3333 draws per value, give or take 333.
    const double expected = static_cast<double>(draws) / static_cast<double>(span);
    for (const auto& [value, count] : seen)
      EXPECT_NEAR(count, expected, expected * 0.1) << value;
  }
}

// The span is 4294967295 here, more than an int can hold, so a width computed as int would
// overflow.
TEST(Random, IntRangeOverTheWholeIntSpanStaysInBounds) {
  Random rng(5);
  bool negative = false, positive = false;
  for (int i = 0; i < 10000; ++i) {
    const int x = rng.Range(INT_MIN, INT_MAX);
    ASSERT_LT(x, INT_MAX);
    negative |= x < 0;
    positive |= x > 0;
  }
  EXPECT_TRUE(negative && positive);
}

// Reversed bounds are not swapped: Range(5, 4) gives 5.
TEST(Random, EmptyOrReversedIntRangeGivesLo) {
  Random rng(3);
  for (const auto& c : std::vector<IntRangeCase>{{5, 5}, {5, 4}, {0, -100}, {INT_MAX, INT_MIN}}) {
    EXPECT_EQ(rng.Range(c.lo, c.hi), c.lo) << c.lo << ", " << c.hi;
  }
}

struct FloatRangeCase {
  float lo, hi;
};

TEST(Random, FloatRangeStaysWithinClosedInterval) {
  const std::vector<FloatRangeCase> cases = {
      {0.0f, 1.0f}, {-1.0f, 1.0f}, {0.1f, 0.3f}, {-1e6f, 1e6f}, {2.5f, 2.5f}, {3.0f, -3.0f}, {1e-7f, 2e-7f},
  };
  Random rng(77);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Range(" << c.lo << ", " << c.hi << ")");
    // Unlike the int version, reversed float bounds are accepted as the same interval: Range(3,
    // -3) is checked against -3 to 3.
    const float low = std::min(c.lo, c.hi), high = std::max(c.lo, c.hi);
    float min_seen = high, max_seen = low;
    for (int i = 0; i < 100000; ++i) {
      const float x = rng.Range(c.lo, c.hi);
      ASSERT_GE(x, low);
      ASSERT_LE(x, high);
      min_seen = std::min(min_seen, x);
      max_seen = std::max(max_seen, x);
    }
    // Spread over the interval, not stuck in part of it.
    const float width = high - low;
    // The extremes seen must come within 1% of each end. For 2.5 to 2.5 the width is 0, so every
    // draw must be exactly 2.5.
    EXPECT_LE(min_seen - low, width * 0.01f);
    EXPECT_LE(high - max_seen, width * 0.01f);
  }
}

TEST(Random, ValueStaysInTheUnitIntervalAndSpreadsOverIt) {
  Random rng(11);
  std::vector<int> tenths(10, 0);
  for (int i = 0; i < 100000; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // A value of exactly 1 would give index 10, so min puts it in the last bucket.
    ++tenths[std::min(9, static_cast<int>(v * 10.0f))];
  }
  // Each tenth should get 100000 / 10 draws, within 5%.
  for (int count : tenths)
    EXPECT_NEAR(count, 10000, 500);
}

}  // namespace
}  // namespace qh
