#pragma once
// The rich-text subset texts may carry: <b>...</b>, <color=#rrggbb[aa]>...</color>, <size=N>...</size>.
// Anything else that looks like a tag (an unknown name, a bad value, a closing tag with nothing open)
// is shown as written, so a typo in a text stays visible instead of eating words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
    std::string text;
    bool bold = false;              // inside <b>
    std::optional<Color> color;     // innermost <color>
    std::optional<float> size;      // innermost <size>, in tag units
    bool operator==(const RichSpan&) const = default;
};

class RichText {
public:
    // Spans in order; neighbouring text with the same style is one span. Empty text: no spans.
    static std::vector<RichSpan> Parse(std::string_view text);
    // "#rrggbb" or "#rrggbbaa" (either case); anything else: none.
    static std::optional<Color> ParseHexColor(std::string_view text);
};

}  // namespace engine
