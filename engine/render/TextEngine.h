#pragma once
// Text for the screen: rich-text spans, text and emoji runs, lines (hard breaks, word wrap, long
// words cut), metrics, and the pictures of each run, cached. Measuring and drawing share the one
// layout, so a text measured for layout fills exactly the room it was given. Works without a window.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FontSet.h"
#include "engine/render/ImageCache.h"

namespace engine {

struct TextSegment {
    std::string text;
    bool emoji = false;
    int px = 0;
    bool bold = false;
    std::optional<Color> color;  // from <color>; else the text's own colour
    float x = 0;                 // from the line's left edge
    float width = 0;
    float ascent = 0;            // of this segment's font, for placing it on the line's baseline
};

struct TextLine {
    std::vector<TextSegment> segments;
    float y = 0;       // top, from the block's top
    float width = 0;
    float ascent = 0;  // baseline below `y`
    float height = 0;  // one line of the tallest font on it
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vector2 size;
};

class TextEngine : public ITextMeasurer {
public:
    explicit TextEngine(const FontPaths& paths);

    FontSet& Fonts() { return _fonts; }
    Vector2 Measure(const std::string& text, const TextStyle& style, float maxWidth) override;
    // Lines of `text` (wrapped at `maxWidth` when style.wrap and maxWidth > 0). Cached.
    std::shared_ptr<const TextLayout> Layout(const std::string& text, const TextStyle& style, float maxWidth);
    // The picture of one segment: white text (tinted when drawn) or colour emoji at the segment's size.
    std::shared_ptr<const Bitmap> SegmentImage(const TextSegment& segment);
    // `glyph` (an emoji, a symbol or a short text) drawn as large as fits `w` x `h`, in white for text.
    std::shared_ptr<const Bitmap> GlyphImage(const std::string& glyph, int w, int h, bool bold);

    static int PixelSize(float fontSize);

private:
    struct Atom;
    std::shared_ptr<TextLayout> Build(const std::string& text, const TextStyle& style, float maxWidth);
    TextLine MakeLine(std::vector<Atom>& atoms, int basePx, bool baseBold);
    float WidthOf(const std::vector<Atom>& atoms, const Atom* extra);

    FontSet _fonts;
    ImageCache _images{16u << 20};
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> _layouts;
};

}  // namespace engine
