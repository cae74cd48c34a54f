/*
 * Measures text with the installed measurer, or with an estimate when there is none or it throws a
 * standard exception. The estimate splits the text into styled runs, decodes them into glyphs with
 * an advance and a height, then places the glyphs word by word. The result is the widest line and
 * the sum of the line heights, in the units of the style's font size.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {

// Decodes one UTF-8 code point at s[i]; advances i. A broken sequence reads as one unit.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte or an invalid lead gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the string, so the loop below never reads past
    // it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return c;
    }
    // The mask keeps the lead byte's payload: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Only the lead byte is consumed, so decoding resumes at the byte that did not fit.
        if ((n >> 6) != 2) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (n & 0x3f);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

float AdvanceFactor(uint32_t cp, bool bold) {
    // This test must come first: the range from 0x1F3FB also lies above 0x1F000 and would
    // otherwise count as a full-width character.
    if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF)) return 0;  // joiners, selectors
    if (cp >= 0x1F000 || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
        (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xFF00 && cp <= 0xFFEF))
        return 1.0f;
    return bold ? 0.6f : 0.55f;
}

struct Glyph {
    float advance;
    float height;
    bool space;
    bool newline;
};

}  // namespace

ITextMeasurer* TextMetrics::CurrentMeasurer() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto* m = Runtime::Current().Singletons().Find<TextMeasurerService>();
    return m ? m->measurer.get() : nullptr;
}

Vector2 TextMetrics::Measure(const std::string& text, const TextStyle& style, float maxWidth) {
    if (ITextMeasurer* m = CurrentMeasurer()) {
        try {
            return m->Measure(text, style, maxWidth);
        } catch (const std::exception& e) {
            Log::Exception(e, "TextMetrics -> Measure");
        }
    }
    return Estimate(text, style, maxWidth);
}

Vector2 TextMetrics::Estimate(const std::string& text, const TextStyle& style, float maxWidth) {
    if (text.empty()) return {0, 0};
    struct Run {
        std::string text;
        float size;
        bool bold;
    };
    std::vector<Run> runs;
    if (style.richText && text.find('<') != std::string::npos) {
        // A size from a tag is multiplied by sizeScale because fontSize arrives already scaled: a
        // tag size of 40 at scale 1.5 becomes 60.
        for (auto& span : RichText::Parse(text))
            runs.push_back(Run{span.text, span.size ? *span.size * style.sizeScale : style.fontSize, style.bold || span.bold});
    } else {
        runs.push_back(Run{text, style.fontSize, style.bold});
    }
    const float lineFactor = 1.2f * (style.lineSpacing > 0 ? style.lineSpacing : 1.f);
    std::vector<Glyph> glyphs;
    for (auto& r : runs) {
        size_t i = 0;
        while (i < r.text.size()) {
            uint32_t cp = NextCodePoint(r.text, i);
            // Dropping the carriage return makes "\r\n" count as one line break.
            if (cp == '\r') continue;
            Glyph g{r.size * AdvanceFactor(cp, r.bold), r.size * lineFactor, cp == ' ' || cp == '\t', cp == '\n'};
            if (g.newline) g.advance = 0;
            glyphs.push_back(g);
        }
    }
    const bool wrap = style.wrap && maxWidth > 0;
    float width = 0, height = 0;
    float lineW = 0, lineH = 0, lineInk = 0;  // lineInk: width without trailing spaces
    auto endLine = [&](float fallbackHeight) {
        width = std::max(width, lineInk);
        // The fallback gives a line with nothing on it its height, so blank lines still take up
        // space.
        height += lineH > 0 ? lineH : fallbackHeight;
        lineW = lineH = lineInk = 0;
    };
    size_t i = 0;
    while (i < glyphs.size()) {
        const Glyph& g = glyphs[i];
        if (g.newline) {
            endLine(g.height);
            ++i;
            continue;
        }
        if (g.space) {
            // Spaces move the pen but not lineInk, so trailing spaces do not widen the result.
            lineW += g.advance;
            lineH = std::max(lineH, g.height);
            ++i;
            continue;
        }
        // A word: up to the next space or newline.
        size_t j = i;
        float wordW = 0, wordH = 0;
        while (j < glyphs.size() && !glyphs[j].space && !glyphs[j].newline) {
            wordW += glyphs[j].advance;
            wordH = std::max(wordH, glyphs[j].height);
            ++j;
        }
        // At font size 10, "aaa bbb" has words 16.5 wide and a space of 5.5. The line needs 38.5:
        // it fits in 40, but at 30 it breaks into two lines, giving 16.5 by 24 with line spacing
        // 1.
        if (wrap && lineW + wordW > maxWidth && lineInk > 0) endLine(wordH);
        if (wrap && wordW > maxWidth) {
            // Too long for any line: break it between characters.
            for (size_t k = i; k < j; ++k) {
                // The lineInk test lets a character wider than maxWidth onto an empty line instead
                // of ending that line with nothing on it.
                if (lineW + glyphs[k].advance > maxWidth && lineInk > 0) endLine(glyphs[k].height);
                lineW += glyphs[k].advance;
                lineInk = lineW;
                lineH = std::max(lineH, glyphs[k].height);
            }
        } else {
            lineW += wordW;
            lineInk = lineW;
            lineH = std::max(lineH, wordH);
        }
        i = j;
    }
    // A final newline adds no extra line, since endLine has already reset both values: "a\n" is
    // one line high, "a\n\n" two.
    if (lineH > 0 || lineW > 0) endLine(style.fontSize * lineFactor);
    return {width, height};
}

}  // namespace engine
