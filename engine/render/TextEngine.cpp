/*
 * Turns styled text into measured lines and into pictures. Layout answers from a cache and on a
 * miss calls Build, which cuts the parsed spans into atoms, fills lines greedily by asking
 * WidthOf, and has MakeLine merge each line into positioned segments. SegmentImage renders one
 * such segment; GlyphImage scales a single emoji, or draws a short text on its own canvas by way
 * of Layout and SegmentImage. The pictures share one image cache, where the first letter of the
 * key keeps the kinds apart.
 */
#include "engine/render/TextEngine.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/render/RichText.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/render/TextSegmenter.h"

namespace engine {

// The smallest piece that line filling moves about, with its style already resolved. A Break has
// no text and only starts a new line; it is not stored in one.
struct TextEngine::Atom {
    enum Kind { Word, Space, Break, Emoji } kind = Word;
    std::string text;
    int px = 0;
    bool bold = false;
    std::optional<Color> color;
};

namespace {
// On reaching this count the whole map is dropped rather than single entries. Callers hold shared
// pointers, so layouts already handed out stay valid.
constexpr size_t kMaxLayouts = 4096;

// Cache keys are written into `buffer` (one per call site and thread, kept between calls), so a
// lookup that hits allocates nothing: a scrolling list draws every text of it again each frame.
template <class... T>
const std::string& KeyInto(std::string& buffer, fmt::format_string<T...> format, T&&... args) {
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), format, std::forward<T>(args)...);
    // The reference is to the caller's buffer and holds only until the next key is written there.
    return buffer;
}
}  // namespace

TextEngine::TextEngine(const FontPaths& paths) : _fonts(paths) {}

int TextEngine::PixelSize(float fontSize) {
    if (!(fontSize >= 0.5f)) return 0;  // also not a number
    return static_cast<int>(std::lround(std::min(fontSize, static_cast<float>(FontSet::kMaxPixels))));
}

Vector2 TextEngine::Measure(const std::string& text, const TextStyle& style, float maxWidth) {
    return Layout(text, style, maxWidth)->size;
}

std::shared_ptr<const TextLayout> TextEngine::Layout(const std::string& text, const TextStyle& style, float maxWidth) {
    // Without wrapping the width has no effect, so such requests all use -1 in the key and share
    // one layout.
    const bool wraps = style.wrap && maxWidth > 0;
    thread_local std::string buffer;
    // The key must hold every style value that Build reads; one left out would return a layout
    // made for another style. The text comes last, so a separator inside it cannot be mistaken for
    // the end of a field.
    const std::string& found = KeyInto(buffer, "{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", style.fontSize, style.bold ? 1 : 0,
                                       wraps ? maxWidth : -1.f, style.lineSpacing, style.sizeScale, text);
    if (auto it = _layouts.find(found); it != _layouts.end()) return it->second;
    std::string key = found;  // building may write keys of its own
    if (_layouts.size() >= kMaxLayouts) _layouts.clear();
    std::shared_ptr<const TextLayout> built = Build(text, style, wraps ? maxWidth : 0.f);
    _layouts.emplace(std::move(key), built);
    return built;
}

std::shared_ptr<TextLayout> TextEngine::Build(const std::string& text, const TextStyle& style, float maxWidth) {
    auto layout = std::make_shared<TextLayout>();
    const int basePx = PixelSize(style.fontSize);
    // No text font, a size of 0 or empty text gives a layout with no lines, so callers must not
    // assume a first line.
    if (!_fonts.HasText() || basePx <= 0 || text.empty()) return layout;

    // Spans -> runs -> atoms (words, spaces, breaks, emoji clusters).
    std::vector<Atom> atoms;
    const auto emojiHas = [this](uint32_t cp) { return _fonts.EmojiHas(cp); };
    const auto textHas = [this](uint32_t cp) { return _fonts.TextHas(cp); };
    for (const RichSpan& span : RichText::Parse(text)) {
        int px = basePx;
        // Only sizes written in the text are multiplied by sizeScale; the base size is used as it
        // is. A span size that rounds to 0 is raised to 1, so its text still takes part in the
        // layout.
        if (span.size) px = std::max(1, PixelSize(*span.size * style.sizeScale));
        const bool bold = style.bold || span.bold;
        auto push = [&](Atom::Kind kind, std::string part) {
            Atom a;
            a.kind = kind;
            a.px = px;
            a.bold = bold;
            a.color = span.color;
            a.text = std::move(part);
            atoms.push_back(std::move(a));
        };
        for (const TextRun& run : TextSegmenter::Split(span.text, emojiHas, textHas)) {
            if (run.emoji) {
                push(Atom::Emoji, run.text);
                continue;
            }
            // At most one of these two is filled at a time, because adding to one first flushes
            // the other. That keeps the atoms in text order.
            std::string word, spaces;
            auto flushWord = [&] {
                if (!word.empty()) push(Atom::Word, std::move(word));
                // A moved-from string has unspecified contents, so it must be cleared before it is
                // filled again.
                word.clear();
            };
            auto flushSpaces = [&] {
                if (!spaces.empty()) push(Atom::Space, std::move(spaces));
                spaces.clear();
            };
            // Going byte by byte is enough here: in UTF-8 the bytes of a longer sequence are all
            // 0x80 or above and never equal one of these ASCII characters.
            for (char c : run.text) {
                if (c == '\n') {
                    flushWord();
                    flushSpaces();
                    push(Atom::Break, {});
                } else if (c == ' ' || c == '\t') {
                    flushWord();
                    // A tab becomes a single space.
                    spaces += ' ';
                } else if (c == '\r') {
                    // Dropped without ending the word, so "\r\n" makes one break and not two.
                    continue;
                } else {
                    flushSpaces();
                    word += c;
                }
            }
            flushWord();
            flushSpaces();
        }
    }

    // Greedy lines. Spaces where a line wraps are dropped; a word longer than a line is cut. Widths are
    // measured on the joined text, as it will be drawn (run widths do not add up exactly).
    const float limit = maxWidth > 0 ? maxWidth + 0.01f : std::numeric_limits<float>::infinity();
    std::vector<std::vector<Atom>> lines(1);
    bool afterWrap = false;
    // A line of spaces alone counts as having no content, so a word after an indent is not pushed
    // to the next line; if it is too long it is cut in place.
    auto hasContent = [](const std::vector<Atom>& line) {
        for (const Atom& a : line)
            if (a.kind != Atom::Space) return true;
        return false;
    };
    auto newLine = [&](bool wrapped) {
        lines.emplace_back();
        afterWrap = wrapped;
    };
    for (Atom& a : atoms) {
        if (a.kind == Atom::Break) {
            newLine(false);
            continue;
        }
        if (a.kind == Atom::Space) {
            if (afterWrap && !hasContent(lines.back())) continue;
            // Spaces are added without a width check, since WidthOf ignores them at the end of a
            // line. In "aa bb" with room for "aa" only, the space stays on the first line, "bb"
            // opens the second, and MakeLine later removes the space.
            lines.back().push_back(std::move(a));
            continue;
        }
        if (hasContent(lines.back()) && WidthOf(lines.back(), &a) > limit) newLine(true);
        if (afterWrap && !hasContent(lines.back())) lines.back().clear();
        // Only words are cut. An emoji wider than the limit goes on a line whole.
        if (a.kind == Atom::Word && WidthOf(lines.back(), &a) > limit) {
            // Cut by code points: each piece as long as fits (at least one code point).
            std::string rest = a.text;
            // If three letters fit, "abcde" tries 1, 2 and 3 code points, stops at 4, stores "abc"
            // and goes on with "de" on a new line.
            while (!rest.empty()) {
                Atom piece = a;
                size_t cut = 0;
                while (cut < rest.size()) {
                    size_t next = cut;
                    TextSegmenter::Next(rest, next);
                    piece.text = rest.substr(0, next);
                    // The test on `cut` accepts the first code point even when it is too wide.
                    // Without it a very narrow limit would give empty pieces and the outer loop
                    // would never end.
                    if (cut > 0 && WidthOf(lines.back(), &piece) > limit) break;
                    cut = next;
                }
                piece.text = rest.substr(0, cut);
                rest.erase(0, cut);
                lines.back().push_back(std::move(piece));
                // The line with the last piece stays open, so the text that follows continues on
                // it.
                if (!rest.empty()) newLine(true);
            }
            afterWrap = false;
            continue;
        }
        lines.back().push_back(std::move(a));
        afterWrap = false;
    }

    float y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine line = MakeLine(lines[i], basePx, style.bold);
        line.y = y;
        // Spacing applies between line tops only, and the last line adds its plain height. Two
        // lines of height 20 with a spacing of 1.5 start at 0 and 30 and give a total of 50.
        y += line.height * style.lineSpacing;
        layout->size.x = std::max(layout->size.x, line.width);
        layout->lines.push_back(std::move(line));
    }
    // There is at least one line here, because `lines` starts with one and is never emptied.
    const TextLine& last = layout->lines.back();
    layout->size.y = last.y + last.height;
    return layout;
}

// Measures the line as if `extra` were already appended, without copying the atoms. `extra` may be
// null.
float TextEngine::WidthOf(const std::vector<Atom>& atoms, const Atom* extra) {
    // Runs of one style, measured whole; trailing spaces do not count.
    size_t count = atoms.size() + (extra ? 1 : 0);
    auto at = [&](size_t i) -> const Atom& { return i < atoms.size() ? atoms[i] : *extra; };
    while (count > 0 && at(count - 1).kind == Atom::Space) --count;
    float width = 0;
    std::string run;
    const Atom* style = nullptr;
    auto flush = [&] {
        if (style && !run.empty())
            width += style->kind == Atom::Emoji ? _fonts.EmojiWidth(run, style->px)
                                                : _fonts.TextWidth(run, style->px, style->bold);
        run.clear();
    };
    for (size_t i = 0; i < count; ++i) {
        const Atom& a = at(i);
        const bool emoji = a.kind == Atom::Emoji;
        // These conditions must match the ones by which MakeLine joins atoms; otherwise a line
        // judged to fit could come out wider than the limit. Colour counts too, because a change
        // of colour starts a segment that is measured alone.
        if (!style || (style->kind == Atom::Emoji) != emoji || style->px != a.px || style->bold != a.bold ||
            style->color != a.color) {
            flush();
            style = &a;
        }
        run += a.text;
    }
    flush();
    return width;
}

// Uses up `atoms`: their text is moved into the segments. Neighbours of one style are joined
// first, so "Hello", " " and "world" become one segment, and only then are widths and positions
// taken from the joined text.
TextLine TextEngine::MakeLine(std::vector<Atom>& atoms, int basePx, bool baseBold) {
    while (!atoms.empty() && atoms.back().kind == Atom::Space) atoms.pop_back();
    TextLine line;
    for (Atom& a : atoms) {
        const bool emoji = a.kind == Atom::Emoji;
        if (!line.segments.empty()) {
            TextSegment& s = line.segments.back();
            if (s.emoji == emoji && s.px == a.px && s.bold == a.bold && s.color == a.color) {
                s.text += a.text;
                continue;
            }
        }
        TextSegment s;
        s.text = std::move(a.text);
        s.emoji = emoji;
        s.px = a.px;
        s.bold = a.bold;
        s.color = a.color;
        line.segments.push_back(std::move(s));
    }
    float descent = 0, skip = 0;
    float x = 0;
    for (TextSegment& s : line.segments) {
        const FontMetrics m = s.emoji ? _fonts.EmojiMetrics(s.px) : _fonts.TextMetrics(s.px, s.bold);
        s.ascent = m.ascent;
        s.width = s.emoji ? _fonts.EmojiWidth(s.text, s.px) : _fonts.TextWidth(s.text, s.px, s.bold);
        s.x = x;
        x += s.width;
        line.ascent = std::max(line.ascent, m.ascent);
        descent = std::max(descent, m.descent);
        skip = std::max(skip, m.lineSkip);
    }
    // A blank line has no segment to take metrics from, so the base font gives its height;
    // "a\n\nb" keeps its gap.
    if (line.segments.empty()) {
        const FontMetrics m = _fonts.TextMetrics(basePx, baseBold);
        line.ascent = m.ascent;
        descent = m.descent;
        skip = m.lineSkip;
    }
    line.width = x;
    // The sum matters when fonts mix. Ascents 20 and 14, descents 4 and 8 and skips 25 and 22 give
    // max(25, 20 + 8) = 28, where the largest skip alone would be too small.
    line.height = std::max(skip, line.ascent + descent);
    return line;
}

// Colour is left out of the keys, so segments that differ only in colour share one picture.
std::shared_ptr<const Bitmap> TextEngine::SegmentImage(const TextSegment& s) {
    if (s.text.empty() || s.px <= 0) return nullptr;
    // Without an emoji font, emoji segments are rendered by the text font.
    if (!s.emoji || !_fonts.HasEmoji()) {
        thread_local std::string buffer;
        if (auto found = _images.Find(KeyInto(buffer, "T{}:{}:{}", s.px, s.bold ? 1 : 0, s.text))) return found;
        const std::string key = buffer;
        return _images.GetOrMake(key, [&]() -> std::shared_ptr<const Bitmap> {
            return _fonts.RenderText(s.text, s.px, s.bold);
        });
    }
    thread_local std::string buffer;
    if (auto found = _images.Find(KeyInto(buffer, "E{}:{}", s.px, s.text))) return found;
    const std::string key = buffer;
    // This maker calls GetOrMake again, as does the one in GlyphImage, so the cache must allow
    // nested calls.
    return _images.GetOrMake(key, [&]() -> std::shared_ptr<const Bitmap> {
        // The unscaled emoji has an entry of its own, shared by all sizes and by GlyphImage, so a
        // new size costs a resize and not another rendering.
        const std::string nativeKey = "N:" + s.text;
        auto native = _images.GetOrMake(nativeKey, [&]() -> std::shared_ptr<const Bitmap> {
            return _fonts.RenderEmoji(s.text);
        });
        if (!native) return nullptr;
        const float scale = static_cast<float>(s.px) / FontSet::kEmojiPixels;
        return native->Resized(static_cast<int>(std::lround(native->width() * scale)),
                               static_cast<int>(std::lround(native->height() * scale)));
    });
}

std::shared_ptr<const Bitmap> TextEngine::GlyphImage(const std::string& glyph, int w, int h, bool bold) {
    if (glyph.empty() || w <= 0 || h <= 0) return nullptr;
    thread_local std::string buffer;
    if (auto found = _images.Find(KeyInto(buffer, "G{}x{}:{}:{}", w, h, bold ? 1 : 0, glyph))) return found;
    const std::string key = buffer;
    return _images.GetOrMake(key, [&]() -> std::shared_ptr<const Bitmap> {
        // One emoji (most icons): its bitmap scaled to fit, with no layout to pay for.
        const auto runs = TextSegmenter::Split(
            glyph, [this](uint32_t cp) { return _fonts.EmojiHas(cp); }, [this](uint32_t cp) { return _fonts.TextHas(cp); });
        if (runs.size() == 1 && runs[0].emoji && _fonts.HasEmoji()) {
            auto native = _images.GetOrMake("N:" + glyph, [&]() -> std::shared_ptr<const Bitmap> {
                return _fonts.RenderEmoji(glyph);
            });
            // An empty bitmap would make the divisions below divide by zero.
            if (!native || native->empty()) return nullptr;
            // The smaller ratio keeps the proportions: 120 x 100 into 60 x 60 gives min(0.5, 0.6)
            // and a picture of 60 x 50. The result can thus be smaller than the box in one
            // direction.
            const float fit = std::min(static_cast<float>(w) / native->width(), static_cast<float>(h) / native->height());
            return native->Resized(std::max(1, static_cast<int>(std::lround(native->width() * fit))),
                                   std::max(1, static_cast<int>(std::lround(native->height() * fit))));
        }
        TextStyle style;
        style.bold = bold;
        style.wrap = false;
        style.fontSize = 100;
        // A trial layout at size 100 gives the scale. If it measures 250 x 120 and the box is 50 x
        // 48, the fit is min(0.2, 0.4) and the final size 20.
        const Vector2 probe = Layout(glyph, style, 0)->size;
        if (probe.x <= 0 || probe.y <= 0) return nullptr;
        const float fit = std::min(static_cast<float>(w) / probe.x, static_cast<float>(h) / probe.y);
        style.fontSize = std::max(1.f, std::floor(100.f * fit));
        // Laid out again and not scaled, because glyph widths need not grow exactly with the font
        // size. The canvas takes its size from this layout.
        auto layout = Layout(glyph, style, 0);
        const int iw = std::max(1, static_cast<int>(std::ceil(layout->size.x)));
        const int ih = std::max(1, static_cast<int>(std::ceil(layout->size.y)));
        SoftwareDevice canvas;
        canvas.Begin(iw, ih, Color::clear());
        for (const TextLine& line : layout->lines) {
            for (const TextSegment& seg : line.segments) {
                auto img = SegmentImage(seg);
                if (!img) continue;
                // Centres each line on the canvas; whole pixels let the picture be drawn without
                // resampling.
                const float x = std::round((iw - line.width) / 2 + seg.x);
                // Puts all segments on one baseline: with a line ascent of 20, a segment of ascent
                // 14 starts 6 pixels lower.
                const float y = std::round(line.y + line.ascent - seg.ascent);
                canvas.DrawImage(img, {0, 0, img->width(), img->height()},
                                 Rect(x, y, static_cast<float>(img->width()), static_cast<float>(img->height())),
                                 Color::white(), 0, {});
            }
        }
        return std::make_shared<Bitmap>(std::move(canvas.Target()));
    });
}

}  // namespace engine
