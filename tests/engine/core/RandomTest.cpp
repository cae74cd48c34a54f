// The seeded random source.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, IntegerRangeExcludesItsMaximum) {
    engine::Random r(1);
    struct Range {
        int min, max;
    };
    // Covers a range from zero, one wholly negative, one with a single value and one across zero.
    // {-5, -2} allows -5, -4 and -3, which is -2 - (-5) = 3 values.
    for (Range range : {Range{0, 3}, Range{-5, -2}, Range{10, 11}, Range{-1, 1}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(range.min, range.max);
            ASSERT_GE(v, range.min);
            ASSERT_LT(v, range.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(range.max - range.min));  // every value turns up
    }
    for (int i = 0; i < 1000; ++i) {
        // The width INT_MAX - INT_MIN does not fit in an int, so this range catches a signed
        // overflow in the calculation.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_EQ(r.Range(4, 4), 4);  // empty range: the minimum
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(RandomTest, FloatRangeAndSeeding) {
    engine::Random a(77), b(77);
    std::vector<float> fromA, fromB;
    for (int i = 0; i < 100; ++i) {
        float v = a.Range(-2.f, 2.f);
        ASSERT_GE(v, -2.f);
        // The float range may return its maximum, unlike the integer one.
        ASSERT_LE(v, 2.f);
        fromA.push_back(v);
        fromB.push_back(b.Range(-2.f, 2.f));
    }
    EXPECT_EQ(fromA, fromB);  // one seed, one sequence
    a.Seed(5);
    b.Seed(5);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    // A reversed float range also gives its first argument.
    EXPECT_EQ(a.Range(3.f, 1.f), 3.f);
}

}  // namespace
