/*
 * Converts rectangles from a graphic's local space to screen pixels and records them as commands
 * in the caller's DrawList. Begin binds the list and rewinds the write position, the emitters
 * write through Add, and End trims and unbinds, so commands can be added only between the two.
 * localToScreen and alpha are read at the moment of each call, so they must be set for an object
 * before it emits.
 */
#include "engine/ui/DrawBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawBuilder::Begin(DrawList& list, Vector2 screenSize) {
    _list = &list;
    // Only the count is rewound: the old commands stay in the list as reusable slots until End
    // cuts off the surplus.
    _count = 0;
    _clips.clear();
    list.screenSize = screenSize;
    localToScreen = Affine2D::Identity();
    alpha = 1;
}

void DrawBuilder::End() {
    if (!_list) return;
    if (_list->commands.size() > static_cast<size_t>(_count)) _list->commands.resize(static_cast<size_t>(_count));
    _list = nullptr;
}

// A reused slot still holds an earlier command, so a field added to DrawCommand must be reset here
// too. The returned reference lasts only until the next Add, which may grow the vector and move
// its elements.
DrawCommand& DrawBuilder::Add(DrawKind kind) {
    auto& cmds = _list->commands;
    if (static_cast<size_t>(_count) < cmds.size()) {
        DrawCommand& c = cmds[static_cast<size_t>(_count++)];
        c.kind = kind;
        c.rect = {};
        c.color = {};
        c.radius = 0;
        c.rotation = 0;
        c.sprite.clear();
        c.fill = ImageFill::Simple;
        c.fillMethod = FillMethod::Horizontal;
        c.fillAmount = 1;
        c.fillOrigin = 0;
        c.fillClockwise = true;
        c.text.clear();
        c.style = TextStyle{};
        return c;
    }
    cmds.emplace_back();
    ++_count;
    cmds.back().kind = kind;
    return cmds.back();
}

// The scales are the lengths of the map's two axis vectors, so a flipped y axis still gives a
// positive height. With a=0, b=2, c=-2, d=0, a 100x40 rectangle becomes 200x80 with a rotation of
// 90.
Rect DrawBuilder::ToScreen(const Rect& local, float* rotation) const {
    const Affine2D& m = localToScreen;
    Vector2 centre = m.Apply(local.center());
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    float w = local.width * sx, h = local.height * sy;
    if (rotation) {
        // Screen y points down, so this angle turns clockwise on screen.
        float deg = std::atan2(m.b, m.a) * 180.f / Mathf::PI;
        *rotation = std::fabs(deg) < 1e-4f ? 0.f : deg;
    }
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

// Maps all four corners, because rotation or a flip can make any of them the extreme one. A
// 100x100 square turned by 45 degrees has bounds of about 141x141, while ToScreen still reports
// 100x100.
Rect DrawBuilder::ScreenBounds(const Rect& local) const {
    const Affine2D& m = localToScreen;
    Vector2 p[4] = {m.Apply({local.xMin(), local.yMin()}), m.Apply({local.xMin(), local.yMax()}),
                    m.Apply({local.xMax(), local.yMax()}), m.Apply({local.xMax(), local.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float DrawBuilder::PixelScale() const {
    return std::sqrt(localToScreen.c * localToScreen.c + localToScreen.d * localToScreen.d);
}

// Rectangles that merely touch the clip's edge count as visible; a clip without area hides
// everything.
bool DrawBuilder::Visible(const Rect& b) const {
    if (_clips.empty()) return true;
    const Rect& c = _clips.back();
    return b.xMax() >= c.x && b.x <= c.xMax() && b.yMax() >= c.y && b.y <= c.yMax() && c.width > 0 && c.height > 0;
}

Rect DrawBuilder::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Each stack entry is already cut by those below it, so the top alone is the effective clip.
void DrawBuilder::PushClip(const Rect& screenRect) {
    Rect r = _clips.empty() ? screenRect : Intersect(_clips.back(), screenRect);
    _clips.push_back(r);
    Add(DrawKind::PushClip).rect = r;
}

// A pop without a matching push emits nothing, which keeps the push and pop commands in the list
// balanced.
void DrawBuilder::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    Add(DrawKind::PopClip);
}

DrawCommand& DrawBuilder::EmitRect(const Rect& local, Color color) {
    DrawCommand& c = Add(DrawKind::Rect);
    c.rect = ToScreen(local, &c.rotation);
    c.color = color;
    // Inherited alpha multiplies the colour's own: 0.5 under a group at 0.5 is drawn at 0.25.
    c.color.a *= alpha;
    return c;
}

DrawCommand& DrawBuilder::EmitSprite(const Rect& local, const std::string& sprite, Color color) {
    DrawCommand& c = Add(DrawKind::Sprite);
    c.rect = ToScreen(local, &c.rotation);
    c.sprite = sprite;
    c.color = color;
    c.color.a *= alpha;
    return c;
}

DrawCommand& DrawBuilder::EmitText(const Rect& local, const std::string& text, const TextStyle& style, Color color) {
    DrawCommand& c = Add(DrawKind::Text);
    c.rect = ToScreen(local, &c.rotation);
    c.text = text;
    c.style = style;
    c.color = color;
    c.color.a *= alpha;
    return c;
}

}  // namespace engine
