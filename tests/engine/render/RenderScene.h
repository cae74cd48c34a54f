#pragma once
// Draw commands for render tests, and a small screen with a bit of everything: bar, icons, cells, a
// popup panel with text in two scripts and emoji, a clipped strip, a turned sprite and radial and
// horizontal fills.
#include <string>

#include "engine/render/DrawList.h"

namespace render_test {

engine::DrawCommand RectCmd(engine::Rect r, engine::Color c, float radius = 0);
engine::DrawCommand SpriteCmd(const std::string& name, engine::Rect r, engine::ImageFill fill = engine::ImageFill::Simple,
                              engine::Color c = engine::Color::white());
engine::DrawCommand TextCmd(const std::string& text, engine::Rect r, float size,
                            engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                            engine::Color c = engine::Color::white(), bool bold = false);
engine::DrawCommand Clip(engine::Rect r);
engine::DrawCommand Unclip();
// 540 x 960.
engine::DrawList SampleScreen();

}  // namespace render_test
