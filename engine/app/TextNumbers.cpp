/*
 * Turns a whole word into a number or nothing, through one from_chars template that the three
 * parsers share.
 */
#include "engine/app/TextNumbers.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// from_chars takes no leading '+', people do.
std::string_view StripPlus(std::string_view text) {
    // "+5" becomes "5"; "+-5", "++5" and a lone "+" keep their plus and are refused later.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = StripPlus(text);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops before the x and is refused; a value too large for T sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> TextNumbers::ParseDouble(std::string_view text) {
    auto v = ParseWhole<double>(text);
    // from_chars itself accepts "inf" and "nan".
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int64_t> TextNumbers::ParseInt(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<uint64_t> TextNumbers::ParseUInt(std::string_view text) {
    // from_chars would wrap "-1" for unsigned types on some libraries; refuse it outright.
    if (!text.empty() && text[0] == '-') return std::nullopt;
    return ParseWhole<uint64_t>(text);
}

}  // namespace engine
