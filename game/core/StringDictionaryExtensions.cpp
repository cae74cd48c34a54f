#include "game/core/StringDictionaryExtensions.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// Digits from the first to the last non-zero one, exponent not counted.
int SignificantDigits(const std::string& number) {
    int first = -1, last = -1, index = 0;
    for (char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (c != '0') {
            if (first < 0) first = index;
            last = index;
        }
        ++index;
    }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace

std::string StringDictionaryExtensions::TextOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return value.get_ref<const std::string&>();
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "True" : "False";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case nlohmann::json::value_t::number_float: {
            double d = value.get<double>();
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            // A value that came from a float reads as that float ("0.1", not "0.10000000149011612"):
            // a float never needs more than 9 digits, so more digits than that are its binary noise.
            std::string text = fmt::format("{}", d);
            float f = static_cast<float>(d);
            if (static_cast<double>(f) == d && SignificantDigits(text) > 9) return fmt::format("{}", f);
            return text;
        }
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return {};
        default:
            return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace game
