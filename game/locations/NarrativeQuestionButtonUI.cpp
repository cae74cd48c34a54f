/*
 * Turns a press of an answer button into an analytics event and a call of the callback its panel
 * has set, and hides the whole button when it is given no text.
 */
#include "game/locations/NarrativeQuestionButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/EButtonId.h"
#include "game/screens/EScreenId.h"

namespace game {

void NarrativeQuestionButtonUI::Awake() {
    if (_bound || !_button) return;
    // Keeps a second Awake from adding a second listener, which would report one press twice.
    _bound = true;
    engine::Ref<NarrativeQuestionButtonUI> self(this);
    _button->onClick.AddListener(this, [self] {
        if (auto* b = self.get()) b->OnButtonClick();
    });
}

void NarrativeQuestionButtonUI::OnButtonClick() {
    if (!_clickCallback) return;
    AnalyticsController::TrackButtonClick(EScreenId::Narrative, _answer == ENarrativeAnswer::NO ? EButtonId::No : EButtonId::Yes,
                                          EAnalyticsFlags::AppMetrica);
    // The copy keeps the running function alive if the handler sets another callback on this
    // button.
    ClickCallback callback = _clickCallback;
    callback(_answer, _sendEvent);
}

void NarrativeQuestionButtonUI::SetText(ELocalizationItem key) {
    if (!_buttonText) return;
    if (key == ELocalizationItem::NONE) {
        gameObject()->SetActive(false);
        return;
    }
    // A key whose translation is empty hides the button too, through the other overload.
    SetText(LocalizationManager::GetLocalization(key, ELocalizationGroup::Default));
}

void NarrativeQuestionButtonUI::SetText(const std::string& text) {
    engine::Text* label = _buttonText.get();
    if (!label) return;
    if (text.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    label->text = text;
    gameObject()->SetActive(true);
}

}  // namespace game
