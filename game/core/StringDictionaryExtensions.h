#pragma once
// Conversions between text-keyed maps of values and of texts (analytics parameters, for one).
// Values are JSON values; null is a missing value. Maps keep their insertion order.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game {

using StringObjectDictionary = nlohmann::ordered_map<std::string, nlohmann::json>;
using StringStringDictionary = nlohmann::ordered_map<std::string, std::string>;

class StringDictionaryExtensions {
public:
    // Every entry with a value, the value as its text form; entries without a value are dropped.
    template <class Map>
    static StringStringDictionary ToStringString(const Map& dictionary) {
        StringStringDictionary result;
        for (const auto& [key, value] : dictionary) {
            if (value.is_null() || value.is_discarded()) continue;
            result.emplace(key, TextOf(value));
        }
        return result;
    }

    // The reverse: texts kept as they are (a std::optional text without value is dropped).
    template <class Map>
    static StringObjectDictionary ToStringObject(const Map& dictionary) {
        StringObjectDictionary result;
        for (const auto& [key, value] : dictionary) {
            if constexpr (requires(const typename Map::mapped_type& v) { v.has_value(); }) {
                if (!value) continue;
                result.emplace(key, nlohmann::json(*value));
            } else {
                result.emplace(key, nlohmann::json(value));
            }
        }
        return result;
    }

    // Culture-free: texts as they are, whole numbers in decimal, fractions in the shortest form
    // that reads back ("0.1", "1.5"), flags as "True" / "False", lists and objects as JSON text.
    static std::string TextOf(const nlohmann::json& value);
};

}  // namespace game
