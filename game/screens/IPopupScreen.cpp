/*
 * Runs a popup's show and hide around its ScreenTweener. Show and Hide call the before-hook, start
 * the tween, and leave the after-hook to the tween's callback. The before-show hook switches the
 * objects on and starts the backdrop fade; the after-hide hook switches them off again. State is
 * read from and written to the tweener, whose change event feeds the hooks inherited from IScreen.
 */
#include "game/screens/IPopupScreen.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/core/SoundManager.h"
#include "game/online/AnalyticsController.h"

namespace game {

// The inherited field answers only while no tweener is set.
EScreenState IPopupScreen::ScreenState() const {
    if (auto* t = _screenTweener.get()) return t->ScreenState();
    return _screenState;
}

// Returns after handing the value to the tweener, because the hooks are then reached through the
// subscription made in OnCreated; calling the base too would run them a second time.
void IPopupScreen::set_ScreenState(EScreenState value) {
    if (auto* t = _screenTweener.get()) {
        t->set_ScreenState(value);
        return;
    }
    IScreen::set_ScreenState(value);
}

void IPopupScreen::OnCreated() {
    // Resetting comes before subscribing, so changes the tweener announces during the reset do not
    // reach the hooks.
    SetDefaultState();
    if (auto* t = _screenTweener.get()) {
        // Every tweener change reaches the hooks, even a repeated one.
        t->onScreenStateChange.Add(this, [this](EScreenState s) { OnScreenStateChange(s, EScreenState::NONE); });
    }
}

void IPopupScreen::OnStarted() {
    for (auto& ref : _closeButtons)
        if (auto* b = ref.get()) b->onClick.AddListener(this, [this] { OnCloseClick(); });
}

void IPopupScreen::OnCloseClick() {
    if (auto* t = _screenTweener.get(); t && t->CanHide()) Hide(true, false);
}

// `force` skips the CanShow check but not the need for a tweener and a main object. A refused call
// runs no hook at all.
void IPopupScreen::Show(bool animated, bool force) {
    auto* t = _screenTweener.get();
    if (!t || !_mainSceneObject) {
        engine::Log::Error("IPopupScreen -> Show -> '{0}' has no screen tweener or main object", Name());
        return;
    }
    if (!t->CanShow() && !force) return;
    OnBeforeShow();
    // The tween can outlive the popup, so the callback holds a Ref and checks it instead of
    // capturing `this`.
    engine::Ref<IPopupScreen> self(this);
    t->Show(animated, force, [self] {
        if (auto* p = self.get()) p->OnAfterShow();
    });
}

void IPopupScreen::Hide(bool animated, bool force) {
    auto* t = _screenTweener.get();
    if (!t) {
        engine::Log::Error("IPopupScreen -> Hide -> '{0}' has no screen tweener", Name());
        return;
    }
    if (!t->CanHide() && !force) return;
    OnBeforeHide();
    engine::Ref<IPopupScreen> self(this);
    t->Hide(animated, force, [self] {
        if (auto* p = self.get()) p->OnAfterHide();
    });
}

void IPopupScreen::OnDisabled() { IScreen::OnDisabled(); }

void IPopupScreen::OnBeforeShow() {
    IScreen::OnBeforeShow();
    SetScreenState(true);
    ActivateFade();
}

// Records the moment the show tween ended, which ReportHide later passes to analytics; without a
// current runtime it is a default DateTime.
void IPopupScreen::OnAfterShow() {
    _showTime = engine::Runtime::HasCurrent() ? engine::Runtime::Current().Clock().NowUtc() : engine::DateTime();
}

void IPopupScreen::OnBeforeHide() { DeactivateFade(); }

// Also reached through IScreen::OnDisabled when the popup is switched off while shown. The
// backdrop goes off here and not in OnBeforeHide, so its fade-out can be seen.
void IPopupScreen::OnAfterHide() {
    _showEvent = false;
    SetScreenState(false);
    if (auto* fade = _fadeImage.get()) fade->set_enabled(false);
}

void IPopupScreen::SetScreenState(bool state) {
    if (IsDestroyed()) return;
    if (auto* main = _mainSceneObject.get(); main && main->activeSelf() != state) main->SetActive(state);
    if (auto* canvas = _mainCanvas.get(); canvas && canvas->enabled() != state) canvas->set_enabled(state);
    // `interactable` stands for the whole group: raycasts and alpha are written only when it
    // changes, so a repeated call leaves the current alpha alone.
    if (auto* group = _mainCanvasGroup.get(); group && group->interactable != state) {
        group->interactable = state;
        group->blocksRaycasts = state;
        group->alpha = state ? 1.f : 0.f;
    }
}

void IPopupScreen::ActivateFade() {
    auto* fade = _fadeImage.get();
    if (!fade) return;
    // Both fades use the image as their tween target, so this stops a fade-out still running
    // before alpha restarts at 0.
    engine::Tweens::Kill(fade);
    fade->set_enabled(true);
    fade->color.a = 0;
    engine::Ref<engine::Image> ref(fade);
    engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                         [ref](float a) {
                             if (auto* f = ref.get()) f->color.a = a;
                         },
                         _fadeValue, FADE_DURATION, fade);
}

// Fades from the current alpha: a popup hidden when the backdrop has reached 0.4 goes from 0.4 to
// 0, still over FADE_DURATION.
void IPopupScreen::DeactivateFade() {
    auto* fade = _fadeImage.get();
    if (!fade) return;
    engine::Tweens::Kill(fade);
    engine::Ref<engine::Image> ref(fade);
    engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                         [ref](float a) {
                             if (auto* f = ref.get()) f->color.a = a;
                         },
                         0.f, FADE_DURATION, fade);
}

void IPopupScreen::WriteDumpEntry(nlohmann::json& entry) {
    entry["name"] = Name();
    entry["state"] = engine::EnumToString(ScreenState());
    bool canClose = false;
    // One close button that is active in the hierarchy and interactable is enough.
    for (auto& ref : _closeButtons)
        if (auto* b = ref.get(); b && b->gameObject()->activeInHierarchy() && b->interactable()) canClose = true;
    entry["canClose"] = canClose;
    auto texts = nlohmann::json::array();
    if (gameObject())
        for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(false))
            if (text->enabled() && !text->text.empty()) texts.push_back(text->text);
    entry["texts"] = std::move(texts);
}

void IPopupScreen::ReportShow(EScreenId screenId, const std::string& reason, bool withIdPayload, bool playSound) {
    // The flag pairs the reports: a repeated show stops here, and a hide without a reported show
    // stops in ReportHide.
    if (_showReported) return;
    _showReported = true;
    if (playSound)
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::popup_appear);
    if (withIdPayload)
        AppEventsController::LogAction(EAppEvent::Popup_Enable, screenId);
    else
        AppEventsController::LogAction(EAppEvent::Popup_Enable);
    AnalyticsController::TrackPopupShow(screenId, reason, EAnalyticsFlags::AppMetrica);
}

void IPopupScreen::ReportHide(EScreenId screenId) {
    if (!_showReported) return;
    _showReported = false;
    AnalyticsController::TrackPopupHide(screenId, _showTime, EAnalyticsFlags::AppMetrica);
    AppEventsController::LogAction(EAppEvent::Popup_Disable);
}

}  // namespace game
