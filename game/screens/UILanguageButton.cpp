/*
 * Assembles a flag button from plain UI parts and keeps its look in step with its active state.
 * Build stacks a hidden marker and three colour bands under a transparent hit area, then hands the
 * parts to the component. Awake passes the engine button's click on as the component's own onClick
 * with itself as argument, so one listener can serve several buttons and still tell them apart.
 * SetState changes only the look and raises no event.
 */
#include "game/screens/UILanguageButton.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr engine::Vector2 kActiveSize{230, 154};
constexpr engine::Vector2 kInactiveSize{190, 127};

// Three horizontal bands, top first; the Spanish middle band is twice as tall.
struct Flag {
    engine::Color bands[3];
    // Relative heights, not fractions: Build divides each one by their sum.
    float weights[3];
};

Flag FlagOf(ELanguage language) {
    switch (language) {
        case ELanguage::Russian:
            return {{{1, 1, 1, 1}, {0.0f, 0.22f, 0.65f, 1}, {0.84f, 0.17f, 0.12f, 1}}, {1, 1, 1}};
        case ELanguage::Spanish:
            return {{{0.67f, 0.08f, 0.11f, 1}, {0.95f, 0.75f, 0.0f, 1}, {0.67f, 0.08f, 0.11f, 1}}, {1, 2, 1}};
        // A language without a case of its own gets blue, white and red bands.
        default:
            return {{{0.0f, 0.14f, 0.49f, 1}, {1, 1, 1, 1}, {0.81f, 0.08f, 0.17f, 1}}, {1, 1, 1}};
    }
}

}  // namespace

void UILanguageButton::Awake() {
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { onClick.Invoke(this); });
}

void UILanguageButton::SetState(bool active) {
    _active = active;
    if (auto* marker = _activeObject.get(); marker && marker->activeSelf() != active) marker->SetActive(active);
    if (auto* rect = _rectTransform.get()) rect->set_sizeDelta(active ? _activeSize : _inactiveSize);
}

UILanguageButton* UILanguageButton::Build(engine::GameObject* parent, ELanguage language, engine::Vector2 anchor,
                                          engine::Vector2 pos) {
    auto* rect = ScreenBuild::Box("LanguageButton_" + engine::EnumToString(language), parent, anchor, pos,
                                  kInactiveSize);
    engine::GameObject* go = rect->gameObject();
    auto* marker = ScreenBuild::Stretch("Active", go);
    marker->set_sizeDelta({24, 24});
    marker->gameObject()->AddComponent<engine::Image>()->sprite = "button_orange";
    marker->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    auto* flag = ScreenBuild::Stretch("Flag", go);
    auto* hit = go->AddComponent<engine::Image>();
    // Alpha zero keeps the image unseen while it still takes taps; the marker and the bands have
    // their raycasts turned off.
    hit->color = {1, 1, 1, 0};
    const Flag f = FlagOf(language);
    const float total = f.weights[0] + f.weights[1] + f.weights[2];
    float top = 1;
    for (int i = 0; i < 3; ++i) {
        // Anchors count from the bottom, so the bands fill from 1 downwards. Weights 1, 2, 1 add
        // up to 4 and put the edges at 1, 0.75, 0.25 and 0.
        const float bottom = top - f.weights[i] / total;
        auto* band = engine::RectTransform::Create("Band" + std::to_string(i), flag->gameObject());
        band->SetLayout({0, bottom}, {1, top}, {0, 0}, {0, 0});
        auto* image = band->gameObject()->AddComponent<engine::Image>();
        image->sprite = "white";
        image->color = f.bands[i];
        image->raycastTarget = false;
        top = bottom;
    }
    auto* button = go->AddComponent<engine::Button>();
    auto* result = go->AddComponent<UILanguageButton>();
    result->_language = language;
    result->_sceneObject = go;
    result->_rectTransform = rect;
    result->_button = button;
    result->_activeObject = marker->gameObject();
    result->_activeSize = kActiveSize;
    result->_inactiveSize = kInactiveSize;
    // The marker starts hidden to match the inactive size and the false _active of a new button.
    marker->gameObject()->SetActive(false);
    return result;
}

}  // namespace game
