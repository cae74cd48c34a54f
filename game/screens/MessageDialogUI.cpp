/*
 * Builds a modal dialog and runs it from a table of button types, captions and callbacks. The
 * short Show forms fill in defaults and lead to the one that takes the whole table, which sets the
 * texts, activates the requested buttons, stores their callbacks and turns the canvas on. A click
 * comes back through OnButtonClick, which looks the callback up by type. Whether the dialog is
 * visible rests on the canvas alone, so its object stays active while hidden.
 */
#include "game/screens/MessageDialogUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/LocalizationManager.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr int kSortOrder = 900;
constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};
constexpr engine::Vector2 kPanelSize{900, 640};
constexpr engine::Color kTitleColor{0.33f, 0.22f, 0.14f, 1};
constexpr engine::Color kMessageColor{0.36f, 0.30f, 0.25f, 1};
constexpr engine::Vector2 kButtonSize{340, 130};
constexpr float kButtonsY = 110;

struct ButtonLook {
    EMessageDialogButton type;
    const char* name;
    const char* sprite;
};
const ButtonLook kButtonLooks[] = {{EMessageDialogButton::OK, "OkButton", "button_green"},
                                   {EMessageDialogButton::CANCEL, "CancelButton", "button_gray"},
                                   {EMessageDialogButton::RETRY, "RetryButton", "button_blue"},
                                   {EMessageDialogButton::CLOSE, "CloseButton", "button_orange"}};

// A key of NONE hides the label's whole object, so no text from an earlier dialog stays on view.
void SetLabel(engine::Text* text, ELocalizationItem key) {
    if (!text) return;
    const bool shown = key != ELocalizationItem::NONE;
    text->gameObject()->SetActive(shown);
    if (shown) text->text = LocalizationManager::GetLocalization(key, ELocalizationGroup::Default);
}

}  // namespace

// Only the canvas is turned off. The object stays active, so the dialog can still be reached and
// shown later.
void MessageDialogUI::OnWake() {
    SceneComponentSingleton::OnWake();
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
}

void MessageDialogUI::Show(ELocalizationItem messageKey) {
    Show(ELocalizationItem::NONE, messageKey, ELocalizationItem::Ok);
}

void MessageDialogUI::Show(ELocalizationItem titleKey, ELocalizationItem messageKey) {
    Show(titleKey, messageKey, ELocalizationItem::Ok);
}

void MessageDialogUI::Show(ELocalizationItem titleKey, ELocalizationItem messageKey, ELocalizationItem buttonKey) {
    // The null callback is allowed: OnButtonClick tests it before calling.
    Show(titleKey, messageKey, Buttons{{EMessageDialogButton::OK, {buttonKey, nullptr}}});
}

void MessageDialogUI::Show(ELocalizationItem titleKey, ELocalizationItem messageKey, Action callback) {
    Show(titleKey, messageKey, Buttons{{EMessageDialogButton::OK, {ELocalizationItem::Ok, std::move(callback)}}});
}

void MessageDialogUI::Show(ELocalizationItem messageKey, Action callback) {
    Show(ELocalizationItem::NONE, messageKey, std::move(callback));
}

// A caption of NONE leaves that button out together with its callback. With OK given and CANCEL as
// NONE, the table holds one entry and the dialog shows one button.
void MessageDialogUI::Show(ELocalizationItem titleKey, ELocalizationItem messageKey, ELocalizationItem okButtonKey,
                           Action okCallback, ELocalizationItem cancelButtonKey, Action cancelCallback) {
    Buttons buttons;
    if (okButtonKey != ELocalizationItem::NONE) buttons[EMessageDialogButton::OK] = {okButtonKey, std::move(okCallback)};
    if (cancelButtonKey != ELocalizationItem::NONE)
        buttons[EMessageDialogButton::CANCEL] = {cancelButtonKey, std::move(cancelCallback)};
    Show(titleKey, messageKey, buttons);
}

void MessageDialogUI::Show(ELocalizationItem titleKey, ELocalizationItem messageKey, const Buttons& buttons) {
    SetLabel(_titleText.get(), titleKey);
    SetLabel(_messageText.get(), messageKey);
    // Goes through all the placed buttons, not just the requested ones, so those left on by the
    // previous dialog are hidden again.
    for (auto& [type, ref] : _buttons) {
        MessageDialogButtonUI* button = ref.get();
        if (!button) continue;
        auto it = buttons.find(type);
        const bool shown = it != buttons.end();
        button->gameObject()->SetActive(shown);
        if (shown && button->_text)
            button->_text->text = LocalizationManager::GetLocalization(it->second.first, ELocalizationGroup::Default);
    }
    // Showing a new dialog over an unanswered one replaces its callbacks; the old ones are dropped
    // without being called.
    _currentButtons.clear();
    for (auto& [type, entry] : buttons) _currentButtons[type] = entry.second;
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
}

void MessageDialogUI::Hide() {
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
}

// The callback is moved out and the table cleared before the call, because the callback may itself
// call Show. Clearing afterwards would wipe the new dialog's callbacks and leave its buttons dead.
void MessageDialogUI::OnButtonClick(EMessageDialogButton type) {
    auto it = _currentButtons.find(type);
    if (it == _currentButtons.end()) return;
    Action callback = std::move(it->second);
    // One answer per dialog: later clicks find nothing.
    _currentButtons.clear();
    if (callback) callback();
}

bool MessageDialogUI::IsShown() const { return _canvas && _canvas->enabled(); }

MessageDialogUI* MessageDialogUI::PlaceInScene(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("MessageDialog", scene, kSortOrder);
    auto* backdrop = ScreenBuild::Stretch("Backdrop", root)->gameObject()->AddComponent<engine::Image>();
    backdrop->color = kBackdrop;
    auto* panel = ScreenBuild::Box("Panel", root, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "panel";
    auto* title = ScreenBuild::Box("Title", panel->gameObject(), {0.5f, 1}, {0, -100}, {820, 110});
    auto* titleText = ScreenBuild::Label(title->gameObject(), "", 64, kTitleColor);
    auto* message = ScreenBuild::Box("Message", panel->gameObject(), {0.5f, 0.5f}, {0, 30}, {800, 260});
    auto* messageText = ScreenBuild::Label(message->gameObject(), "", 46, kMessageColor, false);

    auto* dialog = root->AddComponent<MessageDialogUI>();
    dialog->_canvas = root->GetComponent<engine::Canvas>();
    dialog->_titleText = titleText;
    dialog->_messageText = messageText;
    // OK and CANCEL side by side; RETRY and CLOSE take the same places when shown instead.
    const float xs[] = {180, -180, 180, -180};
    // xs and kButtonLooks share the index, so both need four entries in matching order: i = 1 is
    // CANCEL at -180, left of centre. Centres 360 apart with buttons 340 wide leave a gap of 20.
    // OK with RETRY, or CANCEL with CLOSE, would land on the same spot.
    for (int i = 0; i < 4; ++i) {
        const ButtonLook& look = kButtonLooks[i];
        auto* button = ScreenBuild::MakeButton(look.name, panel->gameObject(), {0.5f, 0}, {xs[i], kButtonsY},
                                               kButtonSize, look.sprite, "", 50);
        auto* ui = button->gameObject()->AddComponent<MessageDialogButtonUI>();
        // Must be set before the button wakes: its Awake attaches the click listener to _button
        // and skips a null one.
        ui->_button = button;
        // The flag takes in inactive objects, as the dialog has not been activated yet.
        ui->_text = button->gameObject()->GetComponentInChildren<engine::Text>(true);
        ui->_type = look.type;
        button->gameObject()->SetActive(false);
        dialog->_buttons[look.type] = ui;
    }
    // Activated last, so that OnWake finds _canvas set and can hide it; with a null canvas it
    // would do nothing and the empty dialog would show.
    root->SetActive(true);
    return dialog;
}

}  // namespace game
