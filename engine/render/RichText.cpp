/*
 * Turns marked-up text into styled spans in one pass from left to right. Parse gathers characters
 * in a pending string and keeps the open styles in a bold counter and two stacks, one for colours
 * and one for sizes. When a tag is accepted, the pending text is first closed off as a span in the
 * style that held until then, and only afterwards does the style change. A tag that fails its
 * check stays in the text as ordinary characters.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole string has to be a number, so "12px" is refused because parsing stops before its end.
// Written as !(v > 0), the test also turns away NaN, which from_chars can produce.
std::optional<float> ParseSize(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !(v > 0) || v > 1000) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    // Each step reads one pair of digits after the '#': for "#ff8000", i = 0, 2, 4 fills the first
    // three bytes with 255, 128, 0, and alpha keeps its preset 255.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color(bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f);
}

std::vector<RichSpan> RichText::Parse(std::string_view text) {
    std::vector<RichSpan> spans;
    int boldDepth = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        RichSpan span;
        span.bold = boldDepth > 0;
        if (!colors.empty()) span.color = colors.back();
        if (!sizes.empty()) span.size = sizes.back();
        // A bold tag opened and closed with no text inside leaves the style as it was, so "a" and
        // "b" on either side of it become one span "ab".
        if (!spans.empty() && spans.back().bold == span.bold && spans.back().color == span.color &&
            spans.back().size == span.size) {
            spans.back().text += pending;
        } else {
            span.text = std::move(pending);
            spans.push_back(std::move(span));
        }
        // A moved-from string has no promised content, so it is emptied before it is used again.
        pending.clear();
    };

    // True when `tag` (the text between < and >) is one we apply; the state changes then.
    auto apply = [&](std::string_view tag) -> bool {
        if (tag == "b") {
            flush();
            ++boldDepth;
            return true;
        }
        if (tag == "/b") {
            if (boldDepth == 0) return false;
            flush();
            --boldDepth;
            return true;
        }
        if (tag.starts_with("color=")) {
            auto c = ParseHexColor(tag.substr(6));
            if (!c) return false;
            flush();
            colors.push_back(*c);
            return true;
        }
        if (tag == "/color") {
            if (colors.empty()) return false;
            flush();
            colors.pop_back();
            return true;
        }
        if (tag.starts_with("size=")) {
            auto v = ParseSize(tag.substr(5));
            if (!v) return false;
            flush();
            sizes.push_back(*v);
            return true;
        }
        if (tag == "/size") {
            if (sizes.empty()) return false;
            flush();
            sizes.pop_back();
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // Another '<' ahead of the '>' means this one opens no tag: it is kept as text, and
            // the later one gets its own try.
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
    return spans;
}

}  // namespace engine
