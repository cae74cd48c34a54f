/*
 * Exercises shuffling, reversing and dictionary walking on small collections. Shuffling draws on
 * the runtime's random source, so its tests need a live test runtime; the reversal and the walk do
 * not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/CollectionExtensions.h"
#include "game/core/StringDictionaryExtensions.h"
#include "support/TestRuntime.h"

using game::CollectionExtensions;
using CollectionExtensionsTest = testing_support::RuntimeTest;

TEST_F(CollectionExtensionsTest, ShuffleReachesEveryOrder) {
    std::set<std::string> seen;
    int lastStays = 0;
    for (int i = 0; i < 600; ++i) {
        std::vector<std::string> list{"a", "b", "c"};
        CollectionExtensions::Shuffle(list);
        std::string order = list[0] + list[1] + list[2];
        std::string sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting undoes the shuffle, so any lost or doubled item shows up here.
        ASSERT_EQ(sorted, "abc") << "items lost or doubled: " << order;
        seen.insert(order);
        if (list[2] == "c") ++lastStays;
    }
    // Three items have 3 * 2 * 1 = 6 orders. With 600 rounds each is expected about 100 times, so
    // missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), 6u);  // the starting order included
    EXPECT_GT(lastStays, 0);

    int changed = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<char> pair{'a', 'b'};
        CollectionExtensions::Shuffle(pair);
        if (pair[0] == 'b') ++changed;
    }
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, 100);

    std::vector<int> none, one{4};
    CollectionExtensions::Shuffle(none);
    CollectionExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(CollectionExtensions, ShuffleRepeatsWithTheRuntimeSeed) {
    // Each run gets a fresh runtime, so nothing carries over from the one before. The second
    // shuffle also checks that the random sequence repeats beyond its first use.
    auto run = [](uint64_t seed) {
        testing_support::TestRuntimeOptions options;
        options.seed = seed;
        testing_support::TestRuntime rt(options);
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        CollectionExtensions::Shuffle(list);
        CollectionExtensions::Shuffle(list);
        return list;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(CollectionExtensions, ReverseAndCastDict) {
    const std::vector<std::vector<int>> cases{{}, {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}};
    // Copied from the const table, because Reverse changes the list in place.
    for (auto list : cases) {
        auto expected = list;
        std::reverse(expected.begin(), expected.end());
        CollectionExtensions::Reverse(list);
        EXPECT_EQ(list, expected);
    }

    game::StringStringDictionary ordered;
    ordered["z"] = "1";
    ordered["a"] = "2";
    auto entries = CollectionExtensions::CastDict(ordered);
    ordered["m"] = "3";  // the sequence is read when walked, not when made
    std::vector<std::string> walked;
    for (auto [key, value] : entries) walked.push_back(key + "=" + value);
    // Entries come in order of insertion, not sorted by key, and include the one added after the
    // call.
    EXPECT_EQ(walked, (std::vector<std::string>{"z=1", "a=2", "m=3"}));
}
