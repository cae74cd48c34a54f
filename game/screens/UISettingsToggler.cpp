/*
 * Drives a two-state switch by moving a knob and fading two stacked pictures in opposite
 * directions. A tap goes through OnButtonClick to SetValue, which passes the new state to the base
 * item and either snaps the visuals or starts a tween sequence. The single _sequence member holds
 * the running animation and is killed before each change, so two slides never compete for the
 * knob.
 */
#include "game/screens/UISettingsToggler.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "game/core/VibrationManager.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {
constexpr engine::Vector2 kSize{220, 100};
// The knob can travel 220 - 96 = 124 units inside the switch, or 62 to either side of the centre.
constexpr engine::Vector2 kKnobSize{96, 96};
}  // namespace

// The builder fills the fields while the template sleeps, so they are set here.
void UISettingsToggler::Awake() {
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnButtonClick(); });
}

// Ends a slide still under way when the switch goes.
void UISettingsToggler::OnDestroy() { _sequence.Kill(); }

void UISettingsToggler::OnButtonClick() {
    SetValue(!Value, true);
    VibrationManager::Play(EVibrationMode::Light, false);
}

void UISettingsToggler::SetValue(bool status, bool animated) {
    // Must come first: a slide still running would go on moving the knob and colours after they
    // had been set below.
    _sequence.Kill(false);
    if (!animated) {
        if (auto* knob = _toggleRectTransforms.get()) knob->set_anchoredPosition(GetPosition(status));
        if (auto* a = _activeImage.get()) a->color = status ? ActiveColor : InactiveColor;
        if (auto* i = _inactiveImage.get()) i->color = status ? InactiveColor : ActiveColor;
        UIBaseSettingsItem::SetValue(status);
        return;
    }
    UIBaseSettingsItem::SetValue(status);
    AnimateToggle(status);
}

// Turns a state into a knob position, right for on and left for off. With the values from Build,
// 96 * 0.646 gives about 62, so the result is 62 or -62. A missing knob gives 0 for both.
engine::Vector2 UISettingsToggler::GetPosition(bool status) const {
    const auto* knob = _toggleRectTransforms.get();
    const float x = (knob ? knob->rect().width : 0.f) * _deltaPosition;
    return {status ? x : -x, 0};
}

// Slides the knob and fades both pictures over the same _timeAnimation. The getters return live
// values, so a tap in mid-slide carries on from where the knob is instead of jumping to an end.
void UISettingsToggler::AnimateToggle(bool status) {
    _sequence = engine::Tweens::NewSequence();
    _sequence.SetTarget(this);
    if (auto* knob = _toggleRectTransforms.get()) {
        engine::Ref<engine::RectTransform> ref(knob);
        _sequence.Append(engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                                   [ref](engine::Vector2 v) {
                                                       if (auto* r = ref.get()) r->set_anchoredPosition(v);
                                                   },
                                                   GetPosition(status), _timeAnimation, knob));
    }
    auto colour = [this](const engine::Ref<engine::Image>& image, engine::Color end) {
        if (!image) return;
        engine::Ref<engine::Image> ref = image;
        // Join runs the fade alongside the knob's slide, where Append would make it wait for the
        // slide to end.
        _sequence.Join(engine::Tweens::ColorTo([ref] { return ref ? ref->color : engine::Color{}; },
                                               [ref](engine::Color c) {
                                                   if (auto* i = ref.get()) i->color = c;
                                               },
                                               end, _timeAnimation, image.get()));
    };
    colour(_activeImage, status ? ActiveColor : InactiveColor);
    colour(_inactiveImage, status ? InactiveColor : ActiveColor);
}

// Moves the knob only; the colours, the stored value and a running sequence are left alone. The
// same goes for ToggleInactive.
void UISettingsToggler::ToggleActive() {
    if (auto* knob = _toggleRectTransforms.get()) knob->set_anchoredPosition(GetPosition(true));
}

void UISettingsToggler::ToggleInactive() {
    if (auto* knob = _toggleRectTransforms.get()) knob->set_anchoredPosition(GetPosition(false));
}

UISettingsToggler* UISettingsToggler::Build(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                                            engine::Vector2 pos) {
    auto* rect = ScreenBuild::Box(name, parent, anchor, pos, kSize);
    auto* hit = rect->gameObject()->AddComponent<engine::Image>();
    hit->sprite = "bar_bg";
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    // Both pictures are 12 units smaller than the switch, 208 by 88, which leaves a 6-unit rim of
    // the background visible. They share one position, so the fade alone decides which is seen.
    auto* inactive = ScreenBuild::Picture("Off", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kSize - engine::Vector2{12, 12},
                                          "button_gray");
    auto* active = ScreenBuild::Picture("On", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kSize - engine::Vector2{12, 12},
                                        "button_green");
    auto* knob = ScreenBuild::Picture("Knob", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kKnobSize, "circle");
    // The parent must still be inactive at this point. Otherwise Awake would run before _button is
    // assigned and the tap listener would never be added.
    auto* toggler = rect->gameObject()->AddComponent<UISettingsToggler>();
    toggler->_sceneObject = rect->gameObject();
    toggler->_button = button;
    toggler->_toggleRectTransforms = knob->rectTransform();
    toggler->_activeImage = active;
    toggler->_inactiveImage = inactive;
    // Half the knob's travel either side: the knob's width times this reaches the switch's ends.
    toggler->_deltaPosition = (kSize.x - kKnobSize.x) * 0.5f / kKnobSize.x;
    return toggler;
}

}  // namespace game
