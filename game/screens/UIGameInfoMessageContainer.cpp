/*
 * Shows a timed message by running one routine that fades the strip in, waits, fades it out and
 * hides it. _showRoutine holds the running show, so a new Show or an early Hide can stop it before
 * it acts on the wrong message.
 */
#include "game/screens/UIGameInfoMessageContainer.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/RoutineExecutor.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.5f;

// The group is also the tween's target, which lets Show kill a running fade by group. The weak
// reference covers a group destroyed during the fade.
engine::Tween FadeTo(engine::CanvasGroup* group, float alpha) {
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                [ref](float a) {
                                    if (ref) ref->alpha = a;
                                },
                                alpha, kFadeSeconds, group);
}
}  // namespace

void UIGameInfoMessageContainer::Show(const std::string& text, float seconds) {
    if (text.empty()) {
        Hide();
        return;
    }
    if (engine::Text* label = _messageText.get()) label->text = text;
    if (_showRoutine) RoutineExecutor::Stop(_showRoutine);
    _showRoutine = {};
    if (engine::GameObject* main = _mainSceneObject.get()) main->SetActive(true);
    if (engine::RectTransform* rect = _rectTransform.get()) rect->MarkDirty();
    engine::CanvasGroup* group = _mainCanvasGroup.get();
    if (group) {
        // A fade left from the previous message would go on changing alpha against the new one.
        engine::Tweens::Kill(group);
        group->alpha = 0;
    }
    _showRoutine = RoutineExecutor::LocalExecute(ShowRoutine(engine::Ref<UIGameInfoMessageContainer>(this), seconds),
                                                 gameObject());
}

engine::Routine UIGameInfoMessageContainer::ShowRoutine(engine::Ref<UIGameInfoMessageContainer> self, float seconds) {
    if (!self) co_return;
    if (engine::CanvasGroup* group = self->_mainCanvasGroup.get()) FadeTo(group, 1);
    // The wait includes the fade-in: with seconds = 2 the fade-out starts at 2.5 and the strip
    // hides at 3.
    co_await engine::WaitForSeconds(kFadeSeconds + seconds);
    if (!self) co_return;
    engine::CanvasGroup* group = self->_mainCanvasGroup.get();
    if (group) {
        FadeTo(group, 0);
        co_await engine::WaitForSeconds(kFadeSeconds);
        if (!self) co_return;
    }
    // Cleared first, so Hide does not stop the routine that is calling it.
    self->_showRoutine = {};
    self->Hide();
}

void UIGameInfoMessageContainer::Hide() {
    engine::GameObject* main = _mainSceneObject.get();
    if (!main || !main->activeSelf()) return;
    if (_showRoutine) RoutineExecutor::Stop(_showRoutine);
    _showRoutine = {};
    engine::Log::Info("UIGameInfoMessageContainer -> Hide");
    // Undoes SetColor: a colour lasts until the strip is next hidden.
    if (engine::Image* back = _backImage.get()) back->color = engine::Color(0, 0, 0, 1);
    main->SetActive(false);
}

void UIGameInfoMessageContainer::SetColor(engine::Color color) {
    if (engine::Image* back = _backImage.get()) back->color = color;
}

}  // namespace game
