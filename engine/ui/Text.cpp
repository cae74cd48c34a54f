/*
 * Connects a text component to layout and drawing. Layout reads the preferred sizes, which pass
 * through GetPreferredSize and its two cache slots; drawing takes the same style, scales it to
 * pixels and hands it to the builder.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DrawBuilder.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {
// Alignment and truncation are left out, so changing them keeps the cached size. A style field
// that affects measuring must be compared here, or stale sizes are returned.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.bold == b.bold && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.richText == b.richText && a.sizeScale == b.sizeScale;
}
}  // namespace

void Text::RegisterParts(RectTransform::Parts& parts, bool on) {
    Graphic::RegisterParts(parts, on);
    // Erasing first keeps a repeated registration from leaving two entries.
    std::erase(parts.layoutElements, static_cast<ILayoutElement*>(this));
    if (on) parts.layoutElements.push_back(this);
}

TextStyle Text::GetStyle() const {
    TextStyle s;
    s.fontSize = static_cast<float>(std::max(0, fontSize));
    s.bold = bold;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.richText = supportRichText;
    return s;
}

Vector2 Text::GetPreferredSize(float maxWidth) const {
    TextStyle style = GetStyle();
    // Width 0 means unlimited, so overflowing text shares the `_free` slot whatever width was
    // asked.
    if (!style.wrap) maxWidth = 0;
    if (maxWidth < 0) maxWidth = 0;
    Measured& slot = maxWidth > 0 ? _wrapped : _free;
    // The measurer is part of the cache key: installing another one makes the stored sizes miss.
    const void* measurer = TextMetrics::CurrentMeasurer();
    if (slot.valid && slot.measurer == measurer && slot.maxWidth == maxWidth && SameStyle(slot.style, style) &&
        slot.text == text)
        return slot.size;
    slot.size = TextMetrics::Measure(text, style, maxWidth);
    slot.text = text;
    slot.style = style;
    slot.maxWidth = maxWidth;
    slot.measurer = measurer;
    slot.valid = true;
    return slot.size;
}

float Text::preferredWidth() const { return GetPreferredSize(0).x; }

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float w = rt ? rt->rect().width : 0.f;
    // A zero-wide text still measures one word per line rather than one line in all.
    return GetPreferredSize(horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(w, 1e-3f) : 0).y;
}

void Text::OnPopulateDraw(DrawBuilder& b, const Rect& rect) {
    if (text.empty()) return;
    TextStyle style = GetStyle();
    float k = b.PixelScale();
    // A font size of 32 at a pixel scale of 1.5 is drawn at 48.
    style.fontSize *= k;
    style.sizeScale = k;  // <size=N> tags are canvas units too
    b.EmitText(rect, text, style, drawColor());
}

}  // namespace engine
