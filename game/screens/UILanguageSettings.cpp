/*
 * Keeps the marked button and the game's language in step. A tap marks the tapped button first and
 * then switches the language, while CheckCurrentLanguage works the other way and marks the button
 * of the language already in use.
 */
#include "game/screens/UILanguageSettings.h"

#include "game/core/LocalizationManager.h"
#include "game/core/VibrationManager.h"

namespace game {

void UILanguageSettings::Awake() {
    for (auto& ref : _buttons)
        if (auto* button = ref.get()) button->onClick.Add(this, &UILanguageSettings::OnLanguageButtonClick);
}

void UILanguageSettings::SetValue(ELanguage language) {
    for (auto& ref : _buttons)
        if (auto* button = ref.get()) button->SetState(button->Language() == language);
    UIBaseSettingsItem::SetValue(language);
}

void UILanguageSettings::OnLanguageButtonClick(UILanguageButton* button) {
    if (!button) return;
    VibrationManager::Play(EVibrationMode::Light, false);
    SetValue(button->Language());
    // Tapping the language already in use refreshes the marks and stops here.
    if (Value != LocalizationManager::CurrentLanguage()) ToggleLanguage(Value);
}

void UILanguageSettings::ToggleLanguage(ELanguage language) { LocalizationManager::SetLanguage(language, false); }

void UILanguageSettings::CheckCurrentLanguage() { SetValue(LocalizationManager::CurrentLanguage()); }

}  // namespace game
