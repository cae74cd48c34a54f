#pragma once
// A UI text: UTF-8 string, font size (canvas units), colour, alignment, wrap or overflow sideways,
// truncate or overflow downwards, bold, and the rich-text subset of engine/render/RichText.h (sizes
// in <size=N> are canvas units, like fontSize). Its preferred size
// (for layout groups and fitters) is measured through TextMetrics and cached per text and style.
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public ClonableComponent<Text, Graphic>, public ILayoutElement {
public:
    Text() { color = Color(50 / 255.f, 50 / 255.f, 50 / 255.f, 1); }

    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;

    // The style in canvas units (font size unscaled).
    TextStyle GetStyle() const;
    // Size of the text laid out at `maxWidth` (<= 0: one line per paragraph), cached.
    Vector2 GetPreferredSize(float maxWidth) const;

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsLayoutActive() const override { return enabled() && !IsDestroyed(); }

    void OnPopulateDraw(DrawBuilder& builder, const Rect& rect) override;

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;

private:
    struct Measured {
        bool valid = false;
        std::string text;
        TextStyle style;
        float maxWidth = 0;
        const void* measurer = nullptr;
        Vector2 size;
    };
    mutable Measured _free;     // unconstrained
    mutable Measured _wrapped;  // at the last width asked
};

}  // namespace engine
