#pragma once
// The frame every popup template of the game shares: a root stretched over its parent, the dimmed
// backdrop, the panel with its header and close button, and the tweener that flies the panel in
// from below and out again. A builder fills the panel, then binds the frame to its screen.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class IPopupScreen;
class ScreenTweener;

class PopupFrame {
public:
    engine::GameObject* root = nullptr;  // inactive until the builder activates it
    engine::Image* fade = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::Image* header = nullptr;
    engine::Text* title = nullptr;  // in the header, clear of the close button
    engine::Button* close = nullptr;
    ScreenTweener* tweener = nullptr;

    static PopupFrame Build(const std::string& name, engine::GameObject* parent, engine::Vector2 panelSize,
                            int titleSize = 56);
    // Only the inactive root and its clear backdrop, for popups that lay out everything else.
    static PopupFrame Backdrop(const std::string& name, engine::GameObject* parent);
    // The backdrop and a centred panel of `size` drawn with `sprite`, moved by `offset`.
    static PopupFrame Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                            const char* sprite, engine::Vector2 offset = {0, 0});
    // The screen's main object, backdrop, tweener and close button.
    void Bind(IPopupScreen& screen) const;
};

}  // namespace game
