/*
 * Decodes and encodes UTF-8 and divides text into runs for two fonts. Split reads one code point
 * with Next, looks ahead for whatever belongs to the same cluster, then decides between emoji and
 * text from the range tables, the selectors found and what the two fonts have. Text pieces are
 * joined to the text run before them, while each emoji cluster becomes a run of its own. Nothing
 * is kept between calls.
 */
#include "engine/render/TextSegmenter.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Both ends are included.
struct Range {
    uint32_t lo, hi;
};

// Emoji presentation by default, below the supplementary planes.
constexpr Range kDefaultEmojiBmp[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
    {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
    {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

// Code points that can be emoji at all. Split tests this table before the default one, so each
// entry above must be covered here too or it would stay text. Both tables must be sorted and free
// of overlaps for the binary search.
constexpr Range kPictographicBmp[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122}, {0x2139, 0x2139},
    {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328}, {0x23CF, 0x23CF}, {0x23E9, 0x23F3},
    {0x23F8, 0x23FA}, {0x24C2, 0x24C2}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6}, {0x25C0, 0x25C0}, {0x25FB, 0x25FE},
    {0x2600, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299},
};

template <size_t N>
bool InRanges(const Range (&ranges)[N], uint32_t cp) {
    auto it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                               [](uint32_t v, const Range& r) { return v < r.lo; });
    // The range before the first one that starts after `cp` is the only candidate. For 0x23EA that
    // is 0x23E9 to 0x23EC, a match; 0x23ED finds the same range but lies past its end.
    return it != std::begin(ranges) && cp <= std::prev(it)->hi;
}

// U+FE0E asks for text presentation and U+FE0F for emoji.
constexpr uint32_t kZwj = 0x200D, kVs15 = 0xFE0E, kVs16 = 0xFE0F, kKeycap = 0x20E3;

// These also lie inside the block that IsPictographic accepts, so Split must test for them first
// to pair them into flags.
bool IsRegional(uint32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
bool IsModifier(uint32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }
bool IsTag(uint32_t cp) { return cp >= 0xE0020 && cp <= 0xE007F; }
bool IsKeycapBase(uint32_t cp) { return (cp >= '0' && cp <= '9') || cp == '#' || cp == '*'; }

}  // namespace

// `i` must be inside `s`. Every path moves it by at least one byte, which is what ends the loops
// built on this. The bytes E2 82 AC give 2, then 0x82, then 0x20AC.
uint32_t TextSegmenter::Next(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Checked before the loop reads the following bytes, as the text may end in the middle of a
    // sequence.
    if (i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character behind it survives: C3 41 reads
            // as U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are malformed too.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the 0x80 that a sequence of two bytes must reach.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// The reverse of Next: 0x20AC becomes E2 82 AC. The value is not checked, so the caller must pass
// a valid code point.
void TextSegmenter::Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool TextSegmenter::IsDefaultEmoji(uint32_t cp) {
    // Above the basic plane the pictograph blocks are taken as emoji throughout: the text font has
    // none of them, so the few with text presentation by default would show as boxes otherwise.
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
    return InRanges(kDefaultEmojiBmp, cp);
}

bool TextSegmenter::IsPictographic(uint32_t cp) {
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
    return InRanges(kPictographicBmp, cp);
}

// No byte is lost or changed: the runs joined in order give `s` again, malformed bytes included.
std::vector<TextRun> TextSegmenter::Split(std::string_view s, const HasGlyph& emojiHas, const HasGlyph& textHas) {
    std::vector<TextRun> runs;
    auto addText = [&](std::string_view part) {
        if (part.empty()) return;
        if (!runs.empty() && !runs.back().emoji) runs.back().text += part;
        else runs.push_back(TextRun{std::string(part), false});
    };
    // Returns 0 at the end of the text, a value that none of the tests below accept, so looking
    // ahead needs no bounds checks of its own.
    auto peek = [&](size_t at) -> uint32_t {
        if (at >= s.size()) return 0;
        return Next(s, at);
    };
    // Call only after peek has found a code point at `at`, since Next needs a byte to read.
    auto skip = [&](size_t at) {
        Next(s, at);
        return at;
    };

    size_t i = 0;
    while (i < s.size()) {
        const size_t start = i;
        const uint32_t cp = Next(s, i);
        bool emoji = false;
        size_t end = i;

        if (IsRegional(cp)) {
            // Indicators pair from the left: of three in a row, two form a flag and the third
            // stands alone.
            if (IsRegional(peek(end))) end = skip(end);
            emoji = emojiHas && emojiHas(cp);
        } else if (IsKeycapBase(cp)) {
            size_t at = end;
            if (peek(at) == kVs16) at = skip(at);
            // `end` moves only if the keycap mark is really there, with or without U+FE0F before
            // it; otherwise the digit stays plain text.
            if (peek(at) == kKeycap) {
                end = skip(at);
                // Here the emoji font is asked for the keycap mark and not for the digit.
                emoji = emojiHas && emojiHas(kKeycap);
            }
        } else if (IsPictographic(cp)) {
            bool forcedText = false, forcedEmoji = false;
            // Takes an optional selector, an optional skin tone and then any tags, in that order.
            // It runs for each member of a joined sequence, so a U+FE0E on one of them turns the
            // whole cluster to text.
            auto tail = [&](size_t at) {
                if (const uint32_t n = peek(at); n == kVs16 || n == kVs15) {
                    if (n == kVs16) forcedEmoji = true;
                    else forcedText = true;
                    at = skip(at);
                }
                if (IsModifier(peek(at))) {
                    forcedEmoji = true;
                    at = skip(at);
                }
                while (IsTag(peek(at))) at = skip(at);
                return at;
            };
            end = tail(end);
            const bool defaultEmoji = IsDefaultEmoji(cp);
            while (peek(end) == kZwj) {
                const size_t afterJoiner = skip(end);
                // A joiner with no pictograph after it is left outside the cluster.
                if (!IsPictographic(peek(afterJoiner))) break;
                end = tail(skip(afterJoiner));
                // Joining implies emoji: U+2764 alone is not one by default, but U+2764 U+200D
                // U+1F525 is.
                forcedEmoji = true;
            }
            // A request for text wins over everything else. U+2600 with no selector is text if the
            // text font has it and emoji if not; without a `textHas` it stays text.
            const bool wantsEmoji =
                !forcedText && (forcedEmoji || defaultEmoji || (textHas && !textHas(cp)));
            emoji = wantsEmoji && emojiHas && emojiHas(cp);
            if (!emoji) end = i;  // as text, joiners and selectors go through one by one
        }

        if (emoji) runs.push_back(TextRun{std::string(s.substr(start, end - start)), true});
        else addText(s.substr(start, end - start));
        // After the fall back to text this is just past the first code point, so what followed is
        // judged afresh and may still be emoji.
        i = end;
    }
    return runs;
}

}  // namespace engine
