/*
 * Checks the random generator: its range, the even spread of its numbers and that a seed repeats
 * them. The seeds are fixed, so the statistical checks give the same result on each run and do not
 * fail by chance. Their tolerances are wide enough for ordinary scatter but would show a missing
 * or favoured value.
 */
#include "runtime/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/runtime.h"

namespace rt {
namespace {

TEST(Random, ARangeOfOneNumberAlwaysGivesIt) {
  Random random(3);
  for (int draw = 0; draw < 1000; ++draw)
    ASSERT_EQ(random.randomNumber(4, 4), 4) << "draw " << draw;
}

TEST(Random, ByDefaultGivesZeroOrOneInAFairShare) {
  for (std::uint64_t seed : {0u, 1u, 2024u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Random random(seed);
    std::map<int, int> counts;
    for (int draw = 0; draw < 10'000; ++draw)
      ++counts[random.randomNumber()];
    // Checked before the lookups below, because counts[0] would add a missing key.
    ASSERT_EQ(counts.size(), 2u);
    // Five standard deviations either side of half.
    EXPECT_NEAR(counts[0], 5'000, 250);
    EXPECT_NEAR(counts[1], 5'000, 250);
  }
}

TEST(Random, CoversExactlyTheRangeFromMinToMaxEachInItsShare) {
  const struct {
    int min;
    int max;
  } cases[] = {{1, 6}, {0, 2}, {-3, 1}, {10, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << " to " << c.max);
    Random random(11);
    // Both ends belong to the range: -3 to 1 has 5 values and so gets 10,000 draws.
    const int size = c.max - c.min + 1;
    const int draws = 2'000 * size;
    std::map<int, int> counts;
    for (int draw = 0; draw < draws; ++draw)
      ++counts[random.randomNumber(c.min, c.max)];
    ASSERT_EQ(static_cast<int>(counts.size()), size);
    // A map is sorted by key, so these are the lowest and highest numbers drawn. Together with the
    // count of distinct values they leave no room for a gap or a stray number.
    EXPECT_EQ(counts.begin()->first, c.min);
    EXPECT_EQ(counts.rbegin()->first, c.max);
    for (const auto& [value, count] : counts)
      EXPECT_NEAR(count, 2'000, 250) << value;
  }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [](Random& random) {
    std::vector<double> values;
    for (int i = 0; i < 50; ++i) {
      // Mixing both kinds of draw shows that the seed settles them together.
      values.push_back(random.next());
      values.push_back(random.randomNumber(1, 6));
    }
    return values;
  };
  Random first(42);
  Random second(42);
  const std::vector<double> sequence = draw(first);
  EXPECT_EQ(draw(second), sequence);

  first.seed(42);
  EXPECT_EQ(draw(first), sequence) << "seeding again starts the sequence over";

  Random other(43);
  EXPECT_NE(draw(other), sequence);

  Runtime runtime({.seed = 42});
  EXPECT_EQ(draw(runtime.random()), sequence) << "the runtime's generator takes the seed";
}

TEST(Random, NextStaysWithinZeroToOneExcludingOne) {
  Random random(7);
  // Each starts at the opposite end, so the first draw replaces both.
  double lowest = 1;
  double highest = 0;
  double sum = 0;
  const int draws = 100'000;
  for (int i = 0; i < draws; ++i) {
    const double value = random.next();
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 1);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    sum += value;
  }
  EXPECT_LT(lowest, 0.001);
  EXPECT_GT(highest, 0.999);
  // The mean of 100,000 even draws scatters by about 0.0009, so 0.005 is more than five standard
  // deviations.
  EXPECT_NEAR(sum / draws, 0.5, 0.005);
}

}  // namespace
}  // namespace rt
