#pragma once
// A question panel: a line panel whose answer area fades in after the text (0.5 s) and then takes
// presses; a press reports the answer through `_callback`.
#include <functional>
#include <map>
#include <vector>

#include "game/core/ELocalizationItem.h"
#include "game/locations/ENarrativeAnswer.h"
#include "game/locations/NarrativeCharacterUIData.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class NarrativeQuestionButtonUI;

class NarrativeQuestionCharacterUI : public NarrativeCharacterUIData {
public:
    using AnswerAction = std::function<void(ENarrativeAnswer)>;

    static constexpr float AnswersFadeInTime = 0.5f;
    static constexpr float AnswersFadeOutTime = 0.25f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<NarrativeQuestionButtonUI>> _buttons;
    std::map<ENarrativeAnswer, engine::Ref<NarrativeQuestionButtonUI>> _answerButtons;
    AnswerAction _callback;

    void Show(const std::string& text, bool justUpdateText) override;
    void HideNarrative(engine::Sequence& sequence) override;

    virtual void OnCreated();
    virtual void CheckAnswerButtons();
    virtual void SetButtonsCallbacks(std::function<void(ENarrativeAnswer, bool)> callback);
    void SetCallback(AnswerAction callback) { _callback = std::move(callback); }
    void SetButtonsText(ENarrativeAnswer answer, ELocalizationItem key);
    void SetButtonsText(ENarrativeAnswer answer, const std::string& text);
    void OnButtonClick(ENarrativeAnswer answer, bool sendEvent);

    // The answers whose buttons are on screen, in answer order.
    std::vector<ENarrativeAnswer> VisibleAnswers() const;
    // The answer area takes presses.
    bool AnswersInteractable() const;

    void Awake() override { OnCreated(); }
};

}  // namespace game
