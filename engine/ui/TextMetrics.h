#pragma once
// Text sizes for layout. Measure asks the render layer's ITextMeasurer (TextMeasurerService) when set;
// otherwise, and always in Estimate, a simple deterministic model stands in: each character is
// 0.55 of the font size wide (0.6 bold, 1.0 for emoji and wide scripts), a line is 1.2 font sizes
// high times the line spacing, and wrapping breaks at spaces (inside a word only when it alone is
// too long).
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class TextMetrics {
public:
    static Vector2 Measure(const std::string& text, const TextStyle& style, float maxWidth);
    static Vector2 Estimate(const std::string& text, const TextStyle& style, float maxWidth);
    // The measurer in use, or null for the estimate.
    static ITextMeasurer* CurrentMeasurer();
};

}  // namespace engine
