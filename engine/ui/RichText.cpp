/*
 * Splits marked-up text into runs that each have one size, one weight and an optional colour.
 * Parse walks the text, has ReadTag examine each '<', and tracks nesting with a stack of sizes, a
 * stack of colours and a bold counter. Anything that is not a valid tag stays in the text as
 * typed. Strip joins the texts of Parse's runs, while ScaleSizes copies its input and rewrites
 * only the opening size tags.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a finite number above zero that fills the whole text: 12.5 passes, while 12px, 0 and -3
// fail and leave out untouched. The test is written as !(v > 0) so that NaN fails too.
bool ParseSize(std::string_view s, float& out) {
    if (s.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !(v > 0) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

enum class TagKind { None, BoldOpen, BoldClose, ColorOpen, ColorClose, SizeOpen, SizeClose };

struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;
    Color color;
    float size = 0;
    // A view into the parsed text, valid only as long as that text is.
    std::string_view sizeText;
};

// Reads a tag at text[i] == '<'.
Tag ReadTag(std::string_view text, size_t i) {
    Tag t;
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return t;
    std::string_view body = text.substr(i + 1, close - i - 1);
    // Counts both brackets, so a plain b tag has length 3. It is set for unknown tags too; callers
    // must go by kind.
    t.length = close - i + 1;
    // Names must match exactly, so capitals or extra spaces leave the tag as ordinary text.
    if (body == "b") t.kind = TagKind::BoldOpen;
    else if (body == "/b") t.kind = TagKind::BoldClose;
    else if (body == "/color") t.kind = TagKind::ColorClose;
    else if (body == "/size") t.kind = TagKind::SizeClose;
    else if (body.starts_with("color=")) {
        if (RichText::ParseHexColor(body.substr(6), t.color)) t.kind = TagKind::ColorOpen;
    } else if (body.starts_with("size=")) {
        t.sizeText = body.substr(5);
        if (ParseSize(t.sizeText, t.size)) t.kind = TagKind::SizeOpen;
    }
    return t;
}

}  // namespace

bool RichText::ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#') return false;
    hex.remove_prefix(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
    // Checking every digit before writing leaves out unchanged on failure.
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    auto byteAt = [&](size_t k) { return (HexDigit(hex[k]) * 16 + HexDigit(hex[k + 1])) / 255.f; };
    if (hex.size() == 3) {
        // Multiplying by 17 doubles the digit: f is 15 * 17 = 255, the same as ff in the long
        // form.
        out = Color(HexDigit(hex[0]) * 17 / 255.f, HexDigit(hex[1]) * 17 / 255.f, HexDigit(hex[2]) * 17 / 255.f, 1);
    } else {
        out = Color(byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 1.f);
    }
    return true;
}

void RichText::Parse(std::string_view text, float baseSize, bool baseBold, std::vector<RichTextRun>& out) {
    out.clear();
    std::vector<float> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;
    RichTextRun cur;
    cur.size = baseSize;
    cur.bold = baseBold;
    // The style in force now: the innermost size and colour win, and closing bold tags cannot
    // remove a bold base.
    auto style = [&] {
        RichTextRun r;
        r.size = sizes.empty() ? baseSize : sizes.back();
        r.bold = baseBold || boldDepth > 0;
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        return r;
    };
    // Has to run before a stack or the counter changes, while cur still carries the style its text
    // was written in. Empty runs are dropped, so tags with nothing between them add none.
    auto flush = [&] {
        if (!cur.text.empty()) out.push_back(cur);
        cur = style();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            Tag t = ReadTag(text, i);
            bool ok = true;
            switch (t.kind) {
                case TagKind::BoldOpen: flush(); ++boldDepth; break;
                // A closing tag with nothing open is kept as text. Bold, colour and size are
                // tracked apart, so tags of different kinds may overlap.
                case TagKind::BoldClose: ok = boldDepth > 0; if (ok) { flush(); --boldDepth; } break;
                case TagKind::ColorOpen: flush(); colors.push_back(t.color); break;
                case TagKind::ColorClose: ok = !colors.empty(); if (ok) { flush(); colors.pop_back(); } break;
                case TagKind::SizeOpen: flush(); sizes.push_back(t.size); break;
                case TagKind::SizeClose: ok = !sizes.empty(); if (ok) { flush(); sizes.pop_back(); } break;
                case TagKind::None: ok = false; break;
            }
            if (ok) {
                // The style set by flush predates the change just made, so it is read again.
                cur = style();
                i += t.length;
                continue;
            }
        }
        cur.text.push_back(text[i]);
        ++i;
    }
    if (!cur.text.empty()) out.push_back(cur);
}

std::string RichText::Strip(std::string_view text) {
    std::vector<RichTextRun> runs;
    // Size and weight are placeholders, as only the texts of the runs are used.
    Parse(text, 1, false, runs);
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

void RichText::ScaleSizes(std::string_view text, float factor, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            Tag t = ReadTag(text, i);
            if (t.kind == TagKind::SizeOpen) {
                // Rounds to two decimals, so 12.5 scaled by 0.333 is written as 4.16. Invalid size
                // tags fall through and are copied as they are.
                out += fmt::format("<size={}>", std::round(t.size * factor * 100.f) / 100.f);
                i += t.length;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
}

}  // namespace engine
