/*
 * Builds and drives a text panel that fades as one piece through its canvas group. Build puts the
 * objects together, stores references to them in the component and returns the panel hidden. The
 * later calls work through those references and do nothing when the one they need is gone.
 */
#include "game/screens/UITutorInfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CanvasGroupAdvancedMethods.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace layout {
constexpr engine::Vector2 kPanelSize{900, 260};
constexpr float kPanelBottom = 360;
constexpr int kTextSize = 52;
}  // namespace layout

void UITutorInfoPanel::SetText(const std::string& text) {
    if (auto* label = _text.get()) label->text = text;
}

// An empty label counts as no text. The spotlight screen asks this before it fades the panel in or
// out.
bool UITutorInfoPanel::HasText() const { return _text && !_text->text.empty(); }

void UITutorInfoPanel::Show(bool animated) {
    auto* group = _canvasGroup.get();
    if (!group) return;
    if (animated)
        CanvasGroupAdvancedMethods::Show(group, FadeTime, false, {});
    else
        CanvasGroupAdvancedMethods::Show(group, false);
}

void UITutorInfoPanel::Hide(bool animated) {
    auto* group = _canvasGroup.get();
    if (!group) return;
    if (animated)
        CanvasGroupAdvancedMethods::Hide(group, FadeTime, false, {});
    else
        CanvasGroupAdvancedMethods::Hide(group, false);
}

UITutorInfoPanel* UITutorInfoPanel::Build(engine::GameObject* parent) {
    using namespace layout;
    auto* rect = ScreenBuild::Box("InfoPanel", parent, {0.5f, 0}, {0, kPanelBottom}, kPanelSize);
    auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    // Neither the group nor the backdrop blocks raycasts, so the panel does not swallow a tap
    // meant for something under it.
    group->blocksRaycasts = false;
    auto* back = ScreenBuild::Picture("Back", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kPanelSize, "panel");
    back->raycastTarget = false;
    // 900 by 260 less 80 by 60 leaves 820 by 200, a margin of 40 at each side and 30 above and
    // below.
    auto* textBox = ScreenBuild::Box("Text", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kPanelSize - engine::Vector2{80, 60});
    auto* text = ScreenBuild::Label(textBox->gameObject(), "", kTextSize, {0.25f, 0.2f, 0.15f, 1});
    auto* panel = rect->gameObject()->AddComponent<UITutorInfoPanel>();
    panel->_rectTransform = engine::Ref<engine::RectTransform>(rect);
    panel->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    panel->_backImage = engine::Ref<engine::Image>(back);
    panel->_text = engine::Ref<engine::Text>(text);
    // Hide works through _canvasGroup, so it has to come after the references are set; earlier it
    // would return without hiding anything.
    panel->Hide(false);
    return panel;
}

}  // namespace game
