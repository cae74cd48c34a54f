/*
 * Builds the hidden help button in code and connects its event to the helper's handler. The tap
 * area, the visible look and the click counter are separate components, and the references between
 * them are filled in here, before OnCreated subscribes through them.
 */
#include "game/dev/UIDevHelpers.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/dev/UIDevHelpButton.h"

namespace game {

UIDevHelpers* UIDevHelpers::Place(engine::GameObject* parent) {
    constexpr float kSize = 200;
    auto* rect = engine::RectTransform::Create("DevHelpButton", parent);
    // Anchored to the parent's top-right corner; the centre is moved 100 left and 100 down, so the
    // 200 square lies inside the parent.
    rect->SetLayout({1, 1}, {1, 1}, {-kSize / 2, -kSize / 2}, {kSize, kSize});
    auto* hit = rect->gameObject()->AddComponent<engine::Image>();
    // Fully transparent: this image is there to receive taps, not to be seen.
    hit->color = engine::Color(0, 0, 0, 0);
    auto* look = engine::RectTransform::Create("Look", rect->gameObject());
    look->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = look->gameObject()->AddComponent<engine::Image>();
    image->color = engine::Color(1, 1, 1, 0.3f);
    // The look covers the whole button, so it must not take the taps meant for the image beneath.
    image->raycastTarget = false;
    auto* help = rect->gameObject()->AddComponent<UIDevHelpButton>();
    help->_button = engine::Ref<engine::Button>(rect->gameObject()->AddComponent<engine::Button>());
    // Points at the look, not the tap area: ResetClicks disables this image, and the button has to
    // stay tappable.
    help->_image = engine::Ref<engine::Image>(image);
    help->_clicks = 5;
    help->_time = 2;
    auto* helpers = rect->gameObject()->AddComponent<UIDevHelpers>();
    helpers->_clearLastLevelButton = engine::Ref<UIDevHelpButton>(help);
    return helpers;
}

void UIDevHelpers::OnCreated() {
    if (auto* button = _clearLastLevelButton.get())
        button->onButtonInvoke.Add(this, [this] { OnClearCurrentProgressButtonClick(); });
}

}  // namespace game
#endif
