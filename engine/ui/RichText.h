#pragma once
// The rich-text subset of UI texts: <b>..</b>, <color=#rgb|#rrggbb|#rrggbbaa>..</color> and
// <size=N>..</size>, nestable. A tag that is not one of these, or is malformed, or closes nothing,
// stays in the text as plain characters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichTextRun {
    std::string text;
    float size = 32;
    bool bold = false;
    bool hasColor = false;
    Color color;
};

class RichText {
public:
    // Splits `text` into runs of one style, starting from the base size and weight.
    static void Parse(std::string_view text, float baseSize, bool baseBold, std::vector<RichTextRun>& out);
    // The text without its tags.
    static std::string Strip(std::string_view text);
    // "#rgb", "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool ParseHexColor(std::string_view hex, Color& out);
    // Copies `text` with every <size=N> multiplied by `factor` (canvas units -> pixels).
    static void ScaleSizes(std::string_view text, float factor, std::string& out);
    static bool HasTags(std::string_view text) { return text.find('<') != std::string_view::npos; }
};

}  // namespace engine
