#pragma once
// Cuts UTF-8 text into runs for the text font and emoji clusters for the colour emoji font: flags
// (two regional indicators), keycaps, skin tones, variation selectors, tag sequences and
// zero-width-joiner sequences each stay one cluster.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    bool emoji = false;  // one emoji cluster
    bool operator==(const TextRun&) const = default;
};

class TextSegmenter {
public:
    using HasGlyph = std::function<bool(uint32_t)>;

    // The code point at `i`, moving `i` past it; a malformed byte reads as U+FFFD and moves one byte.
    static uint32_t Next(std::string_view s, size_t& i);
    static void Append(std::string& out, uint32_t cp);
    // Shown as emoji unless asked otherwise (U+FE0E).
    static bool IsDefaultEmoji(uint32_t cp);
    // A pictograph that may be shown as emoji (with U+FE0F, or when the text font lacks it).
    static bool IsPictographic(uint32_t cp);

    // Text runs (as long as possible) and emoji clusters (one run each) in order. A cluster is emoji
    // only when `emojiHas` has its first code point; a pictograph with text presentation by default
    // stays text unless U+FE0F follows it or `textHas` lacks it.
    static std::vector<TextRun> Split(std::string_view utf8, const HasGlyph& emojiHas, const HasGlyph& textHas);
};

}  // namespace engine
