#pragma once
// The language buttons of the settings popup: the current language's button is marked, and a tap
// on another switches the game's language.
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ELanguage.h"
#include "game/screens/UIBaseSettingsItem.h"
#include "game/screens/UILanguageButton.h"

namespace game {

class UILanguageSettings : public UIBaseSettingsItem<ELanguage> {
public:
    std::vector<engine::Ref<UILanguageButton>> _buttons;

    void Awake() override;
    void SetValue(ELanguage language) override;
    void OnLanguageButtonClick(UILanguageButton* button);
    void ToggleLanguage(ELanguage language);
    void CheckCurrentLanguage();
};

}  // namespace game
