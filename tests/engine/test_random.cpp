#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using engine::Random;

namespace {

std::vector<int> draws(uint32_t seed, int low, int high, int count)
{
    Random::seed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::nextInt(low, high));
    return values;
}

} // namespace

// The generator's output is fixed by the C++ standard; the numbers were worked out from it apart from
// this code, so a seeded run draws them with every standard library.
TEST(Random, IntegerDrawsAreTheSameNumbersForASeed)
{
    struct Case {
        uint32_t seed;
        int low, high;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 1, 9, {5, 6, 1, 6, 8, 2, 3, 6, 9, 1, 3, 4}},
        // Half the generator's outputs fall past the last whole span and are drawn again.
        {1, -1, INT_MAX, {1791095844, 491262, 550290312, 1298508490, 630311758, 1013994431}},
        // The whole range of int takes every output as it is.
        {7, INT_MIN, INT_MAX, {-1819742033, -1171069756, 1202242073, -777508362}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draws(c.seed, c.low, c.high, int(c.expected.size())), c.expected)
            << "seed " << c.seed << ", " << c.low << " to " << c.high;
}

TEST(Random, IntegerDrawsStayInTheirRangeAndReachBothEnds)
{
    for (int value : draws(3, 4, 4, 5))
        EXPECT_EQ(value, 4);
    EXPECT_EQ(Random::nextInt(9, 2), 9) << "a range upside down gives its low end";
    const std::vector<int> digits = draws(3, 1, 9, 2000);
    std::vector<int> seen(10, 0);
    for (int digit : digits) {
        ASSERT_TRUE(digit >= 1 && digit <= 9) << digit;
        ++seen[digit];
    }
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_GT(seen[digit], 150) << "digit " << digit << " drawn " << seen[digit] << " times in 2000";
}
