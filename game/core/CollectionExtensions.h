#pragma once
// Small in-place list helpers.
#include <cstddef>
#include <random>
#include <ranges>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game {

class CollectionExtensions {
public:
    // A uniform shuffle (Fisher-Yates) on the runtime's seeded random source, so a seeded run
    // repeats; every order is equally likely, including the one it started in.
    template <class List>
    static void Shuffle(List& list) {
        const size_t count = std::size(list);
        if (count < 2) return;
        if (engine::Runtime::HasCurrent()) {
            engine::Random& random = engine::Runtime::Current().Rand();
            ShuffleWith(list, count, [&](size_t bound) { return static_cast<size_t>(random.Range(0, static_cast<int>(bound))); });
        } else {
            std::mt19937_64 generator{std::random_device{}()};
            ShuffleWith(list, count, [&](size_t bound) {
                return std::uniform_int_distribution<size_t>(0, bound - 1)(generator);
            });
        }
    }

    // Swaps item i with item count - 1 - i for every i below count / 2.
    template <class List>
    static void Reverse(List& list) {
        const size_t count = std::size(list);
        if (count < 2) return;
        for (size_t i = 0; i < count / 2; ++i) {
            using std::swap;
            swap(list[i], list[count - 1 - i]);
        }
    }

    // The map's entries as (key, value) pairs, lazily and in the map's order.
    template <class Map>
    static auto CastDict(const Map& dictionary) {
        using Key = typename Map::key_type;
        using Value = typename Map::mapped_type;
        return std::views::all(dictionary) | std::views::transform([](const auto& entry) {
                   return std::pair<const Key&, const Value&>(entry.first, entry.second);
               });
    }

private:
    template <class List, class Draw>
    static void ShuffleWith(List& list, size_t count, Draw draw) {
        for (size_t i = count - 1; i > 0; --i) {
            size_t j = draw(i + 1);  // 0..i, i included
            if (j != i) {
                using std::swap;
                swap(list[i], list[j]);
            }
        }
    }
};

}  // namespace game
