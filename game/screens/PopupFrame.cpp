/*
 * Builds a popup's shared parts in layers: Backdrop makes the root and fade image, Panel adds the
 * panel to that, and Build adds header, title, close button and tweener. Each returns a plain set
 * of pointers, and those its layer did not make stay null. Bind then copies them into a screen.
 */
#include "game/screens/PopupFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/IPopupScreen.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"

namespace game {

namespace {
constexpr float kHeaderHeight = 160;
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr float kHiddenY = -1800;
}  // namespace

PopupFrame PopupFrame::Backdrop(const std::string& name, engine::GameObject* parent) {
    PopupFrame f;
    f.root = ScreenBuild::Stretch(name, parent)->gameObject();
    f.root->SetActive(false);
    f.fade = ScreenBuild::Stretch("Fade", f.root)->gameObject()->AddComponent<engine::Image>();
    // Starts fully transparent.
    f.fade->color = engine::Color(0, 0, 0, 0);
    return f;
}

PopupFrame PopupFrame::Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             const char* sprite, engine::Vector2 offset) {
    PopupFrame f = Backdrop(name, parent);
    f.panel = ScreenBuild::Box("Panel", f.root, {0.5f, 0.5f}, offset, size);
    f.panel->gameObject()->AddComponent<engine::Image>()->sprite = sprite;
    return f;
}

PopupFrame PopupFrame::Build(const std::string& name, engine::GameObject* parent, engine::Vector2 panelSize,
                             int titleSize) {
    PopupFrame f = Panel(name, parent, panelSize, "panel");
    engine::GameObject* p = f.panel->gameObject();
    // Anchored to the panel's top edge and moved down by half its height, 80, so the two top edges
    // meet.
    f.header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderHeight * 0.5f}, {panelSize.x, kHeaderHeight},
                                    "panel_header");
    // The narrower width and the shift to the left make room for the close button. In a 900 wide
    // panel the title ends 300 right of the centre, and the button begins at 330.
    auto* titleBox = ScreenBuild::Box("Title", f.header->gameObject(), {0.5f, 0.5f}, {-40, 0},
                                      {panelSize.x - 220, kHeaderHeight - 40});
    f.title = ScreenBuild::Label(titleBox->gameObject(), "", titleSize, engine::Color::white());
    // A child of the panel, not of the header. Its centre lies 55 + 25 = 80 below the top, the
    // middle of the 160 high header.
    f.close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 10, -kCloseSize.y * 0.5f - 25},
                                      kCloseSize, "button_close", "", 10);
    f.tweener = ScreenTweener::AddPopIn(f.root, f.panel, kHiddenY, 0.6f, 1.04f);
    return f;
}

void PopupFrame::Bind(IPopupScreen& screen) const {
    // A frame made by Backdrop alone has no panel, so the screen's main object becomes null.
    screen._mainSceneObject = panel ? panel->gameObject() : nullptr;
    screen._fadeImage = fade;
    screen._screenTweener = tweener;
    // Replaces the whole list, so a popup with further close buttons has to add them after Bind.
    screen._closeButtons = {close};
}

}  // namespace game
