/*
 * Builds draw commands for the render tests and one fixed screen out of them. The small helpers
 * set the fields their kind needs and leave the others at the DrawCommand defaults. SampleScreen
 * pushes commands in painting order, so later ones lie over earlier ones. Tests look its commands
 * up by name, text, rect and position, and compare its picture with a stored reference, so a
 * change to its content or order reaches them too.
 */
#include "RenderScene.h"

namespace render_test {

using namespace engine;

DrawCommand RectCmd(Rect r, Color c, float radius) {
    DrawCommand d;
    d.kind = DrawKind::Rect;
    d.rect = r;
    d.color = c;
    d.radius = radius;
    return d;
}

DrawCommand SpriteCmd(const std::string& name, Rect r, ImageFill fill, Color c) {
    DrawCommand d;
    d.kind = DrawKind::Sprite;
    d.sprite = name;
    d.rect = r;
    d.fill = fill;
    d.color = c;
    return d;
}

DrawCommand TextCmd(const std::string& text, Rect r, float size, TextAnchor align, Color c, bool bold) {
    DrawCommand d;
    d.kind = DrawKind::Text;
    d.text = text;
    d.rect = r;
    d.color = c;
    d.style.fontSize = size;
    d.style.alignment = align;
    d.style.bold = bold;
    return d;
}

// Limits the commands pushed after it until the matching Unclip, so the two belong in pairs.
DrawCommand Clip(Rect r) {
    DrawCommand d;
    d.kind = DrawKind::PushClip;
    d.rect = r;
    return d;
}

DrawCommand Unclip() {
    DrawCommand d;
    d.kind = DrawKind::PopClip;
    return d;
}

// Keeps no state, so two calls give equal lists; the diff tests rely on that when they change one
// copy and compare it with another.
DrawList SampleScreen() {
    DrawList l;
    l.screenSize = Vector2(540, 960);
    auto& c = l.commands;
    c.push_back(SpriteCmd("topbar", Rect(0, 0, 540, 78)));
    const char* icons[] = {"coin", "gem", "energy"};
    const char* values[] = {"1 250", "85", "42/100"};
    for (int i = 0; i < 3; ++i) {
        // The slots start at 12, 188 and 364; the last ends at 528, inside the 540 width.
        const float x = 12 + i * 176.f;
        c.push_back(SpriteCmd("topbar_slot", Rect(x, 17, 164, 44), ImageFill::Sliced));
        // The icon starts 4 left of the slot and is 56 wide, so it ends at x + 52, just where the
        // text begins.
        c.push_back(SpriteCmd(icons[i], Rect(x - 4, 11, 56, 56)));
        c.push_back(TextCmd(values[i], Rect(x + 52, 17, 104, 44), 22, TextAnchor::MiddleLeft, Color::white(), true));
    }
    c.push_back(SpriteCmd("field_bg", Rect(20, 100, 500, 180), ImageFill::Sliced));
    const char* cells[] = {"plant_1", "plant_4", "fruit_3", "fruit_7", "tool_2", "no_such_sprite"};
    // The sixth cell spans 434 to 506, still inside the field, which ends at 520.
    for (int i = 0; i < 6; ++i) c.push_back(SpriteCmd(cells[i], Rect(34 + i * 80.f, 118, 72, 72)));
    for (int i = 0; i < 6; ++i) c.push_back(SpriteCmd(i % 2 ? "cell" : "cell_dark", Rect(34 + i * 80.f, 198, 72, 72)));
    // This and the locked cell use the rects of the first and last cell above, so they must come
    // after the loop to lie on top.
    c.push_back(SpriteCmd("gen_garden", Rect(34, 198, 72, 72)));
    c.push_back(SpriteCmd("cell_locked", Rect(434, 198, 72, 72)));

    // Darkens what was pushed so far; the popup comes later and keeps its full colours.
    c.push_back(RectCmd(Rect(0, 0, 540, 960), Color(0, 0, 0, 0.45f)));
    c.push_back(SpriteCmd("panel", Rect(40, 300, 460, 440), ImageFill::Sliced));
    c.push_back(SpriteCmd("panel_header", Rect(70, 280, 400, 72), ImageFill::Sliced));
    c.push_back(TextCmd("Привет, мир! 🍒🍓", Rect(70, 280, 400, 66), 30, TextAnchor::MiddleCenter, Color::white(), true));
    c.push_back(SpriteCmd("button_close", Rect(458, 284, 52, 52)));
    DrawCommand body = TextCmd(
        "<b>Merge</b> two equal objects to get the next one. <color=#e04040>Energy</color> ⚡ refills "
        "over time.\nЭнергия <size=34>восстанавливается</size> со временем.",
        Rect(70, 366, 400, 170), 22, TextAnchor::UpperLeft, Color(0.23f, 0.2f, 0.17f, 1));
    c.push_back(body);
    c.push_back(RectCmd(Rect(70, 552, 400, 60), Color(0.85f, 0.78f, 0.66f, 1), 18));
    // The strip shows x 80 to 460: the blue bar loses its first 20 pixels, and the text box, which
    // reaches 784, is cut on the right.
    c.push_back(Clip(Rect(80, 560, 380, 44)));
    c.push_back(RectCmd(Rect(60, 560, 220, 44), Color(0.4f, 0.7f, 0.95f, 1), 22));
    c.push_back(TextCmd("A clipped line that runs far past the edge of its box", Rect(84, 560, 700, 44), 24,
                        TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.2f, 1), false));
    // Without this the button and the rest of the screen would be cut to the strip as well.
    c.push_back(Unclip());
    c.push_back(SpriteCmd("button_green", Rect(150, 632, 240, 84), ImageFill::Sliced));
    c.push_back(TextCmd("Play ▶", Rect(150, 632, 240, 76), 34, TextAnchor::MiddleCenter, Color::white(), true));

    DrawCommand turned = SpriteCmd("fruit_5", Rect(60, 790, 90, 90));
    turned.rotation = 15;
    c.push_back(turned);
    DrawCommand radial = SpriteCmd("ring", Rect(190, 790, 90, 90), ImageFill::Filled, Color(1, 0.8f, 0.2f, 1));
    radial.fillMethod = FillMethod::Radial360;
    // Origin 2 starts the fill at the top, and 0.7 of a turn is 252 degrees.
    radial.fillOrigin = 2;
    radial.fillAmount = 0.7f;
    c.push_back(radial);
    DrawCommand bar = SpriteCmd("bar_fill", Rect(310, 820, 200, 30), ImageFill::Filled);
    // The background is pushed before the bar so that the bar lies over it; the bar then shows 0.6
    // * 200 = 120 pixels of its width.
    c.push_back(SpriteCmd("bar_bg", Rect(306, 816, 208, 38), ImageFill::Sliced));
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    c.push_back(bar);
    c.push_back(TextCmd("60%", Rect(306, 816, 208, 38), 20, TextAnchor::MiddleCenter, Color::white(), true));
    c.push_back(TextCmd("Right · справа", Rect(20, 900, 500, 40), 20, TextAnchor::LowerRight,
                        Color(0.7f, 0.75f, 0.85f, 1)));
    return l;
}

}  // namespace render_test
