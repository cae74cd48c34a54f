/*
 * Runs a question on top of the line panel it derives from: the answer area is kept transparent
 * and closed to presses, then faded in and opened. Awake gives the buttons one callback, which
 * leads a press to OnButtonClick; that tracks the answer, locks the area and passes the answer to
 * `_callback`. The lambdas hold Refs, so a call that arrives after the panel or group is gone does
 * nothing.
 */
#include "game/locations/NarrativeQuestionCharacterUI.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/locations/NarrativeQuestionButtonUI.h"
#include "game/online/AnalyticsController.h"

namespace game {

namespace {

void SetInteractive(engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

}  // namespace

// The buttons must be in `_buttons` by now: one added later gets no callback from here.
void NarrativeQuestionCharacterUI::OnCreated() {
    CheckAnswerButtons();
    engine::Ref<NarrativeQuestionCharacterUI> self(this);
    SetButtonsCallbacks([self](ENarrativeAnswer answer, bool sendEvent) {
        if (auto* panel = self.get()) panel->OnButtonClick(answer, sendEvent);
    });
}

void NarrativeQuestionCharacterUI::CheckAnswerButtons() {
    // Equal sizes are taken as a current map, so three buttons with three answers are mapped once.
    // A null button or a repeated answer keeps the map smaller and has it rebuilt at each call; of
    // two buttons with one answer the last wins.
    if (_answerButtons.size() == _buttons.size()) return;
    _answerButtons.clear();
    for (const auto& button : _buttons)
        if (auto* b = button.get()) _answerButtons[b->Answer()] = button;
}

void NarrativeQuestionCharacterUI::SetButtonsCallbacks(std::function<void(ENarrativeAnswer, bool)> callback) {
    for (const auto& button : _buttons)
        if (auto* b = button.get()) b->SetCallback(callback);
}

void NarrativeQuestionCharacterUI::SetButtonsText(ENarrativeAnswer answer, ELocalizationItem key) {
    CheckAnswerButtons();
    auto found = _answerButtons.find(answer);
    if (found != _answerButtons.end() && found->second) found->second->SetText(key);
}

void NarrativeQuestionCharacterUI::SetButtonsText(ENarrativeAnswer answer, const std::string& text) {
    CheckAnswerButtons();
    auto found = _answerButtons.find(answer);
    if (found != _answerButtons.end() && found->second) found->second->SetText(text);
}

void NarrativeQuestionCharacterUI::OnButtonClick(ENarrativeAnswer answer, bool sendEvent) {
    if (sendEvent) AnalyticsController::TrackQuestionNarrativeResult(_characterType, answer, EAnalyticsFlags::AppMetrica);
    // Locking comes before the callback, so a second press cannot answer again, and an area the
    // callback opens anew is not locked afterwards.
    SetInteractive(_canvasGroup.get(), false);
    if (_callback) {
        AnswerAction callback = _callback;
        callback(answer);
    }
}

void NarrativeQuestionCharacterUI::Show(const std::string& text, bool justUpdateText) {
    NarrativeCharacterUIData::Show(text, justUpdateText);
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group || justUpdateText) return;
    group->alpha = 0;
    SetInteractive(group, false);
    engine::Ref<engine::CanvasGroup> ref(group);
    // Appended, so the fade starts after what the sequence already holds; presses are taken only
    // once it completes.
    _currentNarrativeSequence.Append(engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                                          [ref](float a) {
                                                              if (auto* g = ref.get()) g->alpha = a;
                                                          },
                                                          1.f, AnswersFadeInTime, group)
                                         .OnComplete([ref] { SetInteractive(ref.get(), true); }));
}

void NarrativeQuestionCharacterUI::HideNarrative(engine::Sequence& sequence) {
    NarrativeCharacterUIData::HideNarrative(sequence);
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    SetInteractive(group, false);
    engine::Ref<engine::CanvasGroup> ref(group);
    // Inserted at 0, so the answers fade from the start of the panel's hide instead of after it.
    sequence.Insert(0, engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                            [ref](float a) {
                                                if (auto* g = ref.get()) g->alpha = a;
                                            },
                                            0.f, AnswersFadeOutTime, group));
}

std::vector<ENarrativeAnswer> NarrativeQuestionCharacterUI::VisibleAnswers() const {
    std::vector<ENarrativeAnswer> shown;
    for (const auto& [answer, button] : _answerButtons)
        if (button && button->gameObject()->activeSelf()) shown.push_back(answer);
    return shown;
}

bool NarrativeQuestionCharacterUI::AnswersInteractable() const {
    const engine::CanvasGroup* group = _canvasGroup.get();
    // A panel without a group counts as open; with one, an alpha of 0.5 halfway through the fade
    // is still closed.
    return !group || (group->interactable && group->blocksRaycasts && group->alpha > 0.99f);
}

}  // namespace game
