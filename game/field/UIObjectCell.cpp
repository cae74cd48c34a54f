/*
 * Shows one field object as a cell on screen and keeps that picture in step with the object's
 * events. Initialize clears leftovers of the previous object, stores the callbacks, places the
 * cell and draws its state; from then on the object's events drive UpdateView, the reload timer
 * and the animations. Motions are split over nested transforms, and each longer one keeps its
 * sequence in a field so that it can be stopped before the next begins. OnRelease detaches from
 * the object first and, if a bubble is showing, lets it fade before Release resets the view for
 * reuse. BuildTemplate creates the hierarchy and fills the references that the other methods use.
 */
#include "game/field/UIObjectCell.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ParticleEmitter.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SequenceExtensions.h"
#include "game/dev/DebugProperties.h"
#include "game/field/FieldObjectCell.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// The timings asset, or the code's defaults when the asset cannot be read.
const TweenVariablesConfig& Tv() {
    if (auto* asset = TweenVariablesConfig::Instance()) return *asset;
    struct Defaults {
        TweenVariablesConfig config;
    };
    // The defaults live in the runtime's singleton store rather than on the stack, so the returned
    // reference stays valid after the call. The local struct gives them a type of their own to be
    // looked up by.
    return engine::Runtime::Current().Singletons().Get<Defaults>().config;
}

// Accepts null, so callers can pass optional parts unchecked, and calls SetActive only on a real
// change of state.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Switches the whole game object that carries the component, so children and sibling components go
// on or off with it.
void Show(engine::Component* c, bool on) {
    if (c) Show(c->gameObject(), on);
}

bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

// a / b, or 0 when b is 0 (0 / 0 would give a NaN that no clamp removes).
float SafeRatio(float a, float b) {
    if (b == 0.f) return 0.f;
    const float r = a / b;
    // An overflowing quotient or a non-finite input also becomes 0, so the timer maths below gets
    // a finite number.
    return std::isfinite(r) ? r : 0.f;
}

// The getter and setter test the reference on each call, so a fade that finds its image gone reads
// 0 and writes nothing. Using the image as target lets the fade be found by that image.
engine::Tween FadeImage(const engine::Ref<engine::Image>& image, float end, float duration) {
    return engine::Tweens::Fade([image] { return image ? image->color.a : 0.f; },
                                [image](float a) {
                                    if (image) image->color.a = a;
                                },
                                end, duration, image.get());
}

// Along one world axis, so x and y can run with their own times and eases.
engine::Tween MoveWorldAxis(engine::Transform* t, int axis, float end, float duration) {
    // Each step rereads the whole position and changes a single component. A second tween running
    // on the other axis therefore keeps its progress instead of being overwritten with a stale
    // value.
    engine::Ref<engine::Transform> ref(t);
    return engine::Tweens::To<float>(
               [ref, axis] { return ref ? (axis == 0 ? ref->position().x : ref->position().y) : 0.f; },
               [ref, axis](float v) {
                   if (!ref) return;
                   engine::Vector3 p = ref->position();
                   (axis == 0 ? p.x : p.y) = v;
                   ref->set_position(p);
               },
               end, duration)
        .SetTarget(t);
}

}  // namespace

// Copies just the three effect durations here and leaves the part references to CopyCloneRefs.
// Sequences, delegates and the subscription record are not in the list, because they belong to the
// source view and the object it is bound to.
UIObjectCell::UIObjectCell(const UIObjectCell& o)
    : ClonableComponent(o),
      _appearAnimTime(o._appearAnimTime),
      _mergeAnimTime(o._mergeAnimTime),
      _brokeBoxAnimTime(o._brokeBoxAnimTime) {
    engine::CopyCloneRefs(*this, o);
}

// Every timeline of the view has the view as its target, so it dies with the view, silently.
UIObjectCell::~UIObjectCell() = default;

bool UIObjectCell::DevOverlayActive() { return DebugProperties::IsEnableByDefault(); }

// ---- binding ---------------------------------------------------------------------------------

void UIObjectCell::Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite, FieldObjectCell* obj,
                              GetPosFromIndexDelegate getPos, GetNearestCellDelegate getNearest,
                              ReleaseObjectDelegate release, OnClickDelegate click) {
    // Old motions must stop before anything is bound, otherwise a tween of the previous object
    // would go on moving or scaling the new one.
    ResetObject();
    OnSetMark(false);
    _releasing = false;
    // A pooled view starts without the crate of its last object, so a new object never plays
    // the broken-box effect it has not earned.
    Show(_unavailableImage.get(), false);
    UIDraggableObjectCell::Initialize(canvasRect, std::move(getSprite), obj);
    _getPosFromIndex = std::move(getPos);
    _getNearestCell = std::move(getNearest);
    _onClickDelegate = std::move(click);
    _releaseObject = std::move(release);
    // Has to follow the storing of _getPosFromIndex, because SetPosition returns without moving
    // while that callback is empty.
    if (obj) SetPosition(obj->Collumn(), obj->Row(), obj);
    UpdateView();
    FieldObjectCellOnReloadingStart();
    // An object that already is a bubble gets its bubble here, without waiting for OnBubble to be
    // raised. The second argument matters only when a bubble is hidden, so it has no effect in
    // this call.
    if (obj && obj->IsBubble()) OnBubble(true, true, nullptr);
}

// Handlers added here must be mirrored one for one in UnsubscribeOnEvents; one left out there
// would still be called after this view has moved on to another object.
void UIObjectCell::SubscribeOnEvents() {
    UIDraggableObjectCell::SubscribeOnEvents();
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj) return;
    obj->OnPositionChanged.Add(this, &UIObjectCell::SetPosition);
    obj->OnMerge.Add(this, &UIObjectCell::OnMerge);
    obj->OnGenerate.Add(this, &UIObjectCell::OnGenerate);
    obj->OnReloadingStart.Add(this, &UIObjectCell::FieldObjectCellOnReloadingStart);
    obj->OnReloadingUpdate.Add(this, &UIObjectCell::FieldObjectCellOnReloadingUpdate);
    obj->OnActiveReloadingFinish.Add(this, &UIObjectCell::FieldObjectCellOnActiveReloadingFinish);
    obj->OnUpdateView.Add(this, &UIObjectCell::UpdateView);
    obj->OnSwap.Add(this, &UIObjectCell::FieldObjectCellOnSwap);
    // OnBubble is overloaded, so the cast picks the one-argument form that matches the event.
    obj->OnBubble.Add(this, static_cast<void (UIObjectCell::*)(bool)>(&UIObjectCell::OnBubble));
    obj->OnAppear.Add(this, &UIObjectCell::PlayAppearAnim);
    _eventsObject = obj;
    // The weak pointer tells later whether the object is still alive. It is also empty for an
    // object not held by a shared pointer, so _eventsShared records which case applies; without
    // it, "never shared" would look the same as "already destroyed".
    _eventsLife = obj->weak_from_this();
    _eventsShared = !_eventsLife.expired();
}

void UIObjectCell::UnsubscribeOnEvents() {
    // The remembered object is used unless it was shared and has since expired. An object that was
    // never shared cannot be checked this way and is taken as still alive.
    FieldObjectCell* last = _eventsObject && !(_eventsShared && _eventsLife.expired()) ? _eventsObject : nullptr;
    // The object bound now can differ from the one subscribed to earlier, so handlers are removed
    // from both. When they are the same object, the removal simply runs twice.
    for (FieldObjectCell* obj : {GetFieldObjectCell(), last}) {
        if (!obj) continue;
        obj->OnPositionChanged.Remove(this, &UIObjectCell::SetPosition);
        obj->OnMerge.Remove(this, &UIObjectCell::OnMerge);
        obj->OnGenerate.Remove(this, &UIObjectCell::OnGenerate);
        obj->OnReloadingStart.Remove(this, &UIObjectCell::FieldObjectCellOnReloadingStart);
        obj->OnReloadingUpdate.Remove(this, &UIObjectCell::FieldObjectCellOnReloadingUpdate);
        obj->OnActiveReloadingFinish.Remove(this, &UIObjectCell::FieldObjectCellOnActiveReloadingFinish);
        obj->OnUpdateView.Remove(this, &UIObjectCell::UpdateView);
        obj->OnSwap.Remove(this, &UIObjectCell::FieldObjectCellOnSwap);
        obj->OnBubble.Remove(this, static_cast<void (UIObjectCell::*)(bool)>(&UIObjectCell::OnBubble));
        obj->OnAppear.Remove(this, &UIObjectCell::PlayAppearAnim);
    }
    // Forgetting the object makes a second call skip this part, instead of reaching for an object
    // that may be gone by then.
    _eventsObject = nullptr;
    _eventsLife.reset();
    _eventsShared = false;
    UIDraggableObjectCell::UnsubscribeOnEvents();
}

void UIObjectCell::OnRelease() {
    // Detaching comes first so that events of the object can no longer redraw the view while its
    // bubble fades.
    UnsubscribeOnEvents();
    FieldObjectCell* obj = GetFieldObjectCell();
    if (obj && obj->IsBubble() && _bubbleObject && _bubbleObject->activeSelf()) {
        // The view stays until the bubble has faded, then goes back to the pool.
        _releasing = true;
        // The fade runs without the appear effect, and Release waits for its completion. If the
        // bubble's transform or image is missing, OnBubble calls the completion at once, so the
        // view is still released.
        OnBubble(false, false, [this] { Release(); });
        return;
    }
    Release();
}

void UIObjectCell::Release() {
    UIDraggableObjectCell::Release();
    ResetObject();
    // A pooled view has no generator to pulse for.
    PauseGeneratorAnim();
    _releasing = false;
}

void UIObjectCell::ResetObject() {
    // Covers the fly-in, the merge or punch scaling and the bubble's fade, which can each still be
    // running when the view is reused.
    SequenceExtensions::SafeKill(_flySequence);
    SequenceExtensions::SafeKill(_scaleSequence);
    SequenceExtensions::SafeKill(_bubbleSequence);
    // The idle sequence is paused rather than killed, because OnBubble keeps it and restarts it
    // for the next bubble.
    if (SequenceExtensions::IfSafeActive(_bubbleIdleSequence)) _bubbleIdleSequence.Pause();
    // The swap slide is not stored in any field; it can only be reached through its target, the
    // view's rect.
    engine::Tweens::Kill(ViewRect());
    engine::Tweens::Kill(_scaleTargetTransform.get());
    engine::Tweens::Kill(_moveTransform.get());
    // Motions cut short leave their parts where they were; the next object starts from rest.
    if (_scaleTargetTransform) _scaleTargetTransform->set_localScale(engine::Vector3::one());
    // Zero in local space puts the moving layer back on the cell root, undoing a fly-in that was
    // cut short on its way.
    if (_moveTransform) _moveTransform->set_localPosition(engine::Vector3::zero());
}

// ---- position --------------------------------------------------------------------------------

void UIObjectCell::SetPosition(int column, int row, FieldObjectCell*) {
    // Column and row are turned into a world position by the callback from Initialize. The object
    // parameter is there for the event's signature and is not used.
    if (!_getPosFromIndex) return;
    transform()->set_position(_getPosFromIndex(column, row));
}

void UIObjectCell::ResetPosition() {
    if (FieldObjectCell* obj = GetFieldObjectCell()) SetPosition(obj->Collumn(), obj->Row(), obj);
}

// Asks for the place that belongs to the object's column and row, not where the view happens to
// be. Without an object or a callback it falls back to the current position.
engine::Vector3 UIObjectCell::GetCellPosition() {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj || !_getPosFromIndex) return transform()->position();
    return _getPosFromIndex(obj->Collumn(), obj->Row());
}

void UIObjectCell::FieldObjectCellOnSwap(int fromColumn, int fromRow, int toColumn, int toRow) {
    engine::RectTransform* rect = ViewRect();
    // An earlier slide is stopped even when the checks below prevent a new one, so two slides
    // never pull at the same rect.
    engine::Tweens::Kill(rect);
    if (!_getPosFromIndex || !rect) return;
    // The rect jumps to the old cell first because the tween's getter reads its current position
    // as the start of the slide.
    rect->set_position(_getPosFromIndex(fromColumn, fromRow));
    const engine::Vector3 to = _getPosFromIndex(toColumn, toRow);
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::To<engine::Vector3>([ref] { return ref ? ref->position() : engine::Vector3{}; },
                                        [ref](engine::Vector3 p) {
                                            if (ref) ref->set_position(p);
                                        },
                                        to, Tv().RewardMaxFlyTime())
        .SetTarget(rect);
}

// ---- look ------------------------------------------------------------------------------------

void UIObjectCell::UpdateView() {
    UIDraggableObjectCell::UpdateView();
    FieldObjectCell* obj = GetFieldObjectCell();

    if (_unavailableImage) {
        // This must run before the next line hides the crate: a crate still showing on an object
        // that is now available is the only sign that it has just been opened. On later updates
        // the crate is already hidden, so the effect does not repeat.
        if (Shown(_unavailableImage->gameObject()) && obj && obj->Available) PlayBrokBoxAnim();
        Show(_unavailableImage.get(), obj && !obj->Available);
    }

    const bool activeGenerator = obj && obj->ActiveGenerator();
    if (activeGenerator)
        RestartGeneratorAnim();
    else
        PauseGeneratorAnim();
    // Automatic generators pulse as well, but they get no energy sign.
    Show(_energySign.get(), activeGenerator && !obj->AutoGen());

    // With true for booster the glow is shown at full size. The call also switches the glow off
    // when no booster is active.
    UpdateAccelerationAnim(obj && obj->ActiveBooster(), true);
    if (obj && obj->AutoGen()) FieldObjectCellOnReloadingStart();
    Show(_autogenAnimGO.get(), obj && obj->AutoGen() && obj->HaveItemInCap());
    // The chest sign needs all three conditions: the object is a chest, it holds no item, and no
    // reload time is left.
    Show(_chestOpenSign.get(), obj && obj->IsChest() && !obj->HaveItemInCap() && obj->ReloadingLeftTime <= 0.f);
    SetActiveHoverAnim(false);
}

void UIObjectCell::FieldObjectCellOnReloadingStart() {
    FieldObjectCell* obj = GetFieldObjectCell();
    // The timer runs in three cases: a generator that is reloading with nothing in stock, an
    // automatic one in the same state by its own clock, or any object with an active booster. A
    // generator that still holds an item shows no timer, even with time left, unless it is
    // boosted.
    const bool runs =
        obj && ((obj->IsGen() && obj->ReloadingLeftTime > 0.f && !obj->HaveItemInCap()) ||
                (obj->AutoGen() && obj->Reloading1LeftTime() > 0.f && !obj->HaveItemInCap()) || obj->ActiveBooster());
    Show(_timerObject.get(), runs);
    Show(_reloadingTime.get(), runs && DevOverlayActive());
    // Called even when the timer has just been hidden, so the dial and text do not keep values of
    // an earlier reload.
    FieldObjectCellOnReloadingUpdate();
    if (runs) {
        // The energy sign and the timer sit in the same corner, so a running timer takes the
        // sign's place and stops the pulse. UpdateView can switch the sign on, which is why
        // Initialize calls this method after it.
        Show(_energySign.get(), false);
        PauseGeneratorAnim();
    }
}

void UIObjectCell::FieldObjectCellOnReloadingUpdate() {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj) return;
    if (_reloadingTime)
        _reloadingTime->text =
            fmt::format("{:.2f}", obj->AutoGen() ? obj->Reloading1LeftTime() : obj->ReloadingLeftTime);

    const bool booster = obj->ActiveBooster();
    // f is the share of time left, and each later assignment overrides the one before: bubble,
    // ordinary generator, automatic generator, then booster, which turns it into the share
    // elapsed. With 15 of 60 seconds left an ordinary generator gets f = 0.25, fill 0.75 and hand
    // at 90 degrees. Under a booster f = 0.75, so the fill is 0.25 and runs the other way, while
    // the hand is still at 90.
    float f = obj->IsBubble() ? SafeRatio(obj->BubbleTime(), obj->BubbleAllTime()) : 0.f;
    if (obj->IsGen() && !obj->AutoGen()) f = SafeRatio(obj->ReloadingLeftTime, static_cast<float>(obj->RecoveryTime()));
    if (obj->AutoGen()) f = SafeRatio(obj->Reloading1LeftTime(), obj->Recovery1Time());
    if (booster) {
        const float recovery = static_cast<float>(obj->RecoveryTime());
        // A recovery time of zero is handled apart, because 1 minus the ratio's fallback of 0
        // would give 1 instead of 0.
        f = recovery == 0.f ? 0.f : 1.f - SafeRatio(obj->ReloadingLeftTime, recovery);
    }
    // Time left can be below zero or above the full period, and either would push the fill and the
    // hand past the dial's range.
    f = std::clamp(f, 0.f, 1.f);

    if (_timerFilledImage) {
        _timerFilledImage->fillClockwise = !booster;
        _timerFilledImage->fillAmount = 1.f - f;
    }
    if (_timeraArrow) _timeraArrow->set_localRotation((booster ? 1.f - f : f) * 360.f);
}

void UIObjectCell::FieldObjectCellOnActiveReloadingFinish(FieldObjectCell* obj) {
    Show(_reloadingTime.get(), false);
    Show(_timerObject.get(), false);
    FieldObjectCell* shown = GetFieldObjectCell();
    if (!obj) obj = shown;
    // The pulse is restarted only if the sign was hidden, so a finish event for a generator that
    // is already marked leaves its running pulse alone.
    if (obj && obj->IsGen() && !obj->AutoGen() && _energySign && !_energySign->activeSelf()) {
        Show(_energySign.get(), true);
        RestartGeneratorAnim();
    }
}

// ---- generator pulse -------------------------------------------------------------------------

void UIObjectCell::MakeGeneratorAnim() {
    const auto& tv = Tv();
    // Each sequence is built once and then reused while it stays active, so repeated view updates
    // do not stack up endless loops on the same parts.
    if (!SequenceExtensions::IfSafeActive(_energySignSequence) && _energySignImage) {
        _energySignSequence = engine::Tweens::NewSequence();
        // The zero-length fade puts the sign at full opacity at the start of each loop, whatever
        // alpha it had before.
        _energySignSequence.Append(FadeImage(_energySignImage, 1, 0))
            .AppendInterval(tv.GeneratorEnergyIntervalTime)
            .Append(
                FadeImage(_energySignImage, 0, tv.GeneratorEnergyFadeOutTime).SetEase(tv.GeneratorEnergyFadeOutEase))
            .Append(FadeImage(_energySignImage, 1, tv.GeneratorEnergyFadeInTime).SetEase(tv.GeneratorEnergyFadeInEase))
            .SetLoops(-1)
            .SetTarget(this);
        // Built paused, because RestartGeneratorAnim chooses the point in the loop from which it
        // plays.
        _energySignSequence.Pause();
    }
    if (!SequenceExtensions::IfSafeActive(_energyScaleSequence) && _generatorScaleTargetTransform) {
        engine::RectTransform* body = _generatorScaleTargetTransform.get();
        _energyScaleSequence = engine::Tweens::NewSequence();
        _energyScaleSequence.Append(engine::Tweens::Scale(body, 1.f, 0))
            .AppendInterval(tv.GeneratorEnergyScaleIntervalTime)
            .Append(engine::Tweens::Scale(body, tv.GeneratorEnergyScaleValue, tv.GeneratorEnergyScaleOutTime)
                        .SetEase(tv.GeneratorEnergyScaleOutEase))
            .Append(
                engine::Tweens::Scale(body, 1.f, tv.GeneratorEnergyScaleInTime).SetEase(tv.GeneratorEnergyScaleInEase))
            .SetLoops(-1)
            .SetTarget(this);
        _energyScaleSequence.Pause();
    }
}

void UIObjectCell::RestartGeneratorAnim() {
    MakeGeneratorAnim();
    // The phase comes from the engine clock, so every generator on the field pulses in step.
    const double now = engine::Time::time();
    for (engine::Sequence* s : {&_energySignSequence, &_energyScaleSequence}) {
        if (!SequenceExtensions::IfSafeActive(*s)) continue;
        const double length = s->Duration(false);
        // The remainder is the place within one loop. For a loop of 2 seconds and a clock at 7.5
        // the phase is 1.5, and another generator with the same loop gets the same value at that
        // moment. A loop without length starts at 0, which avoids a division by zero.
        const double phase = length > 0 ? std::fmod(now, length) : 0.0;
        s->Goto(static_cast<float>(phase), true);
    }
}

void UIObjectCell::PauseGeneratorAnim() {
    // Remembers whether either sequence was really stopped. If none was playing, the body's scale
    // is left as it is.
    bool paused = false;
    for (engine::Sequence* s : {&_energySignSequence, &_energyScaleSequence})
        if (SequenceExtensions::IfSafeActive(*s) && s->IsPlaying()) paused = s->Pause() || paused;
    // A body paused mid-pulse would stay enlarged next to the timer.
    if (paused && _generatorScaleTargetTransform)
        _generatorScaleTargetTransform->set_localScale(engine::Vector3::one());
}

bool UIObjectCell::GeneratorPulsePlaying() const {
    return _energyScaleSequence.IsPlaying() || _energySignSequence.IsPlaying();
}

// ---- effects ---------------------------------------------------------------------------------

void UIObjectCell::UpdateAccelerationAnim(bool play, bool booster) {
    const bool on = Shown(_accelerateGO.get());
    if (play && !on) {
        Show(_accelerateGO.get(), true);
        // The size is chosen only when the glow switches on; a change of cause while it is already
        // on keeps the old size.
        const float scale = booster ? 1.0f : 0.6f;
        if (_accelerateGO) _accelerateGO->transform()->set_localScale({scale, scale, scale});
        if (_accelerateAnim) _accelerateAnim->Play();
    } else if (on && !play) {
        if (_accelerateAnim) _accelerateAnim->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        Show(_accelerateGO.get(), false);
    }
}

// Checked on each call rather than driven by an event. Acceleration from elsewhere and the
// object's own booster both light the glow, and the second argument decides between the full and
// the smaller size.
void UIObjectCell::UpdateCall(float) {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj) return;
    UpdateAccelerationAnim(obj->Accelerated() || obj->ActiveBooster(), obj->IsBoosterAccelerator());
}

// Acts only on a change, so repeated calls with true do not restart the particles.
void UIObjectCell::SetActiveHoverAnim(bool active) {
    if (!_hoverAnim) return;
    const bool on = Shown(_hoverAnim->gameObject());
    if (active && !on) {
        Show(_hoverAnim.get(), true);
        _hoverAnim->Play();
    } else if (!active && on) {
        _hoverAnim->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        Show(_hoverAnim.get(), false);
    }
}

void UIObjectCell::PlayEffect(const engine::Ref<engine::ParticleEmitter>& effect, float time,
                              int UIObjectCell::*plays) {
    if (!effect) return;
    Show(effect.get(), true);
    // Clearing first makes a replay begin from an empty emitter instead of mixing with particles
    // of the previous play.
    effect->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    effect->Play();
    // Only the latest play switches the effect off, so a replay is never cut short.
    const int play = ++(this->*plays);
    engine::Ref<engine::ParticleEmitter> ref = effect;
    engine::Ref<UIObjectCell> self(this);
    RoutineExecutor::Perform(
        [ref, self, play, plays] {
            // With a time of 0.8, a play at 0 and a replay at 0.5, the first callback comes at
            // 0.8, finds the counter at 2 instead of 1 and returns. The second comes at 1.3 and
            // hides the effect. The references are tested because the view or the emitter may be
            // gone by then.
            if (!ref || !self || self.get()->*plays != play) return;
            ref->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
            Show(ref.get(), false);
        },
        time, gameObject());
}

void UIObjectCell::PlayAppearAnim() { PlayEffect(_appearAnim, _appearAnimTime, &UIObjectCell::_appearPlays); }
void UIObjectCell::PlayMergeAnim() { PlayEffect(_mergeAnim, _mergeAnimTime, &UIObjectCell::_mergePlays); }
void UIObjectCell::PlayBrokBoxAnim() { PlayEffect(_brokeBoxAnim, _brokeBoxAnimTime, &UIObjectCell::_brokeBoxPlays); }

// ---- scale animations ------------------------------------------------------------------------

void UIObjectCell::OnMerge() {
    UpdateView();
    SequenceExtensions::SafeKill(_scaleSequence, true);
    if (engine::RectTransform* target = _scaleTargetTransform.get()) {
        const auto& tv = Tv();
        // The merged object grows from nothing, past its normal size if MergeToBigValue is above
        // 1, and then settles at 1.
        target->set_localScale(engine::Vector3::zero());
        _scaleSequence = engine::Tweens::NewSequence();
        const engine::TweenId id = _scaleSequence.id();
        _scaleSequence
            .Append(engine::Tweens::Scale(target, tv.MergeToBigValue, tv.MergeToBigTime).SetEase(tv.MergeToBigEase))
            .Append(engine::Tweens::Scale(target, 1.f, tv.MergeToNormalTime).SetEase(tv.MergeToNormalEase))
            .SetTarget(this)
            .OnKill([this, id] {
                // The field may already hold a newer sequence when this one is killed. Comparing
                // ids keeps a late callback from wiping the handle of its successor; the fly and
                // bubble sequences use the same guard.
                if (_scaleSequence.id() == id) _scaleSequence = {};
            });
    }
    PlayMergeAnim();
}

// Shared bounce for clicks, hints and automatic generation. It replaces whatever scaling is
// running, so the latest request wins, and nothing is played when the scale target is missing.
void UIObjectCell::PlayPunch(float value, float duration, int vibrato, float elasticity) {
    SequenceExtensions::SafeKill(_scaleSequence);
    engine::RectTransform* target = _scaleTargetTransform.get();
    if (!target) return;
    engine::Tweens::Kill(target);
    _scaleSequence = engine::Tweens::NewSequence();
    const engine::TweenId id = _scaleSequence.id();
    // The previous animation may have stopped at an odd scale, for instance 0.4 halfway through a
    // merge. A tenth of a second is spent returning to 1 so that the punch swings around the
    // normal size; the whole bounce thus lasts duration plus 0.1.
    _scaleSequence.Append(engine::Tweens::Scale(target, 1.f, 0.1f))
        .Append(engine::Tweens::PunchScale(target, {value, value, value}, duration, vibrato, elasticity))
        .SetTarget(this)
        .OnKill([this, id] {
            if (_scaleSequence.id() == id) _scaleSequence = {};
        });
}

void UIObjectCell::Clicked() {
    UIDraggableObjectCell::Clicked();
    const auto& tv = Tv();
    PlayPunch(tv.ClickScaleValue, tv.ClickDuration, tv.ClickVibrato, tv.ClickElastic);
}

void UIObjectCell::PlayAutogenActivateAnim() {
    const auto& tv = Tv();
    PlayPunch(tv.AutogenActivateScaleValue, tv.AutogenActivateDuration, tv.AutogenActivateVibrato,
              tv.AutogenActivateElastic);
}

void UIObjectCell::ShowPassiveHint() {
    const auto& tv = Tv();
    PlayPunch(tv.PassiveHintScaleValue, tv.PassiveHintDuration, tv.PassiveHintVibrato, tv.PassiveHintElastic);
}

void UIObjectCell::OnGenerate() {
    FieldObjectCell* obj = GetFieldObjectCell();
    // Other generators do not bounce on this event; their bounce comes from Clicked.
    if (obj && obj->AutoGen()) PlayAutogenActivateAnim();
}

// ---- bubble ----------------------------------------------------------------------------------

void UIObjectCell::OnBubble(bool active) { OnBubble(active, true, nullptr); }

void UIObjectCell::OnBubble(bool active, bool playAppear, std::function<void()> completion) {
    const auto& tv = Tv();
    // The idle loop and the sequences below both scale the bubble, so the loop has to stop before
    // a new one is built.
    if (SequenceExtensions::IfSafeActive(_bubbleIdleSequence)) _bubbleIdleSequence.Pause();
    SequenceExtensions::SafeKill(_bubbleSequence);
    engine::Transform* bubble =
        _bubbleTransform ? _bubbleTransform.get() : (_bubbleObject ? _bubbleObject->transform() : nullptr);
    // With no transform or image there is nothing to animate, so the bubble is switched directly
    // and the completion is called at once. Callers can count on it in this case too.
    if (!bubble || !_bubbleImage) {
        Show(_bubbleObject.get(), active);
        if (completion) completion();
        return;
    }
    _bubbleSequence = engine::Tweens::NewSequence();
    const engine::TweenId id = _bubbleSequence.id();
    if (active) {
        if (!SequenceExtensions::IfSafeActive(_bubbleIdleSequence)) {
            _bubbleIdleSequence = engine::Tweens::NewSequence();
            _bubbleIdleSequence
                .Append(engine::Tweens::Scale(bubble, tv.BubbleIdleScaleValue, tv.BubbleIdleScaleTime)
                            .SetEase(tv.BubbleIdleScaleEase))
                .Append(engine::Tweens::Scale(bubble, 1.f, tv.BubbleIdleScaleTime).SetEase(tv.BubbleIdleScaleEase))
                .SetLoops(-1)
                .SetTarget(this);
            // Kept paused until the fade-in is complete, where it is restarted from its beginning.
            _bubbleIdleSequence.Pause();
        }
        Show(_bubbleObject.get(), true);
        // A previous disappearance leaves the bubble scaled and transparent, so both values are
        // set before the object fades in again.
        bubble->set_localScale(engine::Vector3::one());
        _bubbleImage->color.a = 0;
        _bubbleSequence.Append(FadeImage(_bubbleImage, 1, tv.BubbleAppearFadeInTime).SetEase(tv.BubbleAppearFadeInEase))
            .OnComplete([this, completion] {
                _bubbleIdleSequence.Restart();
                if (completion) completion();
            });
    } else {
        if (playAppear) PlayAppearAnim();
        // The scaling is inserted at 0 and so runs beside the fade instead of after it. Their
        // durations are set separately, and the bubble is hidden only when the sequence as a whole
        // is complete.
        _bubbleSequence
            .Append(FadeImage(_bubbleImage, 0, tv.BubbleDisappearFadeOutTime).SetEase(tv.BubbleDisAppearFadeOutEase))
            .Insert(0, engine::Tweens::Scale(bubble, tv.BubbleDisappearScaleOutValue, tv.BubbleDisappearScaleOutTime)
                           .SetEase(tv.BubbleDisAppearScaleOutEase))
            .OnComplete([this, completion] {
                // The bubble is hidden before the completion runs, because that callback may be
                // Release and hand the view over for reuse.
                Show(_bubbleObject.get(), false);
                if (completion) completion();
            });
    }
    _bubbleSequence.SetTarget(this).OnKill([this, id] {
        if (_bubbleSequence.id() == id) _bubbleSequence = {};
    });
}

// ---- fly-in and body -------------------------------------------------------------------------

void UIObjectCell::FlyOnCreate(engine::Vector3 source) {
    const auto& tv = Tv();
    // The goal comes from the object's column and row, so it does not depend on any motion still
    // in progress.
    const engine::Vector3 target = GetCellPosition();
    // The running fly ends first, so its parts do not fight the new one.
    SequenceExtensions::SafeKill(_flySequence, true);
    engine::Tweens::Kill(_moveTransform.get(), true);
    engine::RectTransform* move = _moveTransform.get();
    if (!move) return;
    // Only the inner layer is moved to the source. The root stays on its cell, and with it the
    // area that receives taps.
    move->set_position(source);

    _flySequence = engine::Tweens::NewSequence();
    const engine::TweenId id = _flySequence.id();
    // The interval fixes the moment of the appear effect. With 0.4 seconds for x and 0.6 for y the
    // callback lands at 0.6, after both axes have arrived. It also keeps that timing when source
    // and target share a coordinate and the tween for that axis is skipped.
    _flySequence.AppendInterval(std::max(tv.GenerateFlyXTime, tv.GenerateFlyYTime));
    if (source.x != target.x)
        _flySequence.Insert(0, MoveWorldAxis(move, 0, target.x, tv.GenerateFlyXTime).SetEase(tv.GenerateFlyXEase));
    if (source.y != target.y)
        _flySequence.Insert(0, MoveWorldAxis(move, 1, target.y, tv.GenerateFlyYTime).SetEase(tv.GenerateFlyYEase));
    _flySequence.AppendCallback([this] { PlayAppearAnim(); });
    if (engine::RectTransform* scale = _scaleTargetTransform.get()) {
        // The swelling runs alongside the flight. With a delay of 0.1 and 0.2 for growing, the
        // return to normal starts at 0.3. These inserts come after the callback was appended, so
        // they do not shift it.
        _flySequence.Insert(tv.GenerateFlyScaleDelay,
                            engine::Tweens::Scale(scale, tv.GenerateFlyScaleValue, tv.GenerateFlyScaleOutTime));
        _flySequence.Insert(tv.GenerateFlyScaleDelay + tv.GenerateFlyScaleOutTime,
                            engine::Tweens::Scale(scale, 1.f, tv.GenerateFlyScaleInTime));
    }
    _flySequence.SetTarget(this).OnKill([this, id] {
        if (_flySequence.id() == id) _flySequence = {};
    });
}

// Switches only the body layer, so the root and its tap area stay active while the picture is
// hidden.
void UIObjectCell::ShowView() { Show(_showHideObjectView.get(), true); }
void UIObjectCell::HideView() { Show(_showHideObjectView.get(), false); }

// ---- state questions -------------------------------------------------------------------------

bool UIObjectCell::TimerShown() const { return Shown(_timerObject.get()); }
// These queries read the state of the actual parts rather than separate flags, and a part that is
// missing counts as off or as zero.
bool UIObjectCell::HoverOn() const { return _hoverAnim && Shown(_hoverAnim->gameObject()); }
bool UIObjectCell::EnergySignShown() const { return Shown(_energySign.get()); }
bool UIObjectCell::AccelerationOn() const { return Shown(_accelerateGO.get()); }
float UIObjectCell::AccelerationScale() const {
    // The scale is set equally on all axes, so x alone describes it.
    return _accelerateGO ? _accelerateGO->transform()->localScale().x : 0.f;
}
bool UIObjectCell::AutogenEffectOn() const { return Shown(_autogenAnimGO.get()); }
bool UIObjectCell::ChestSignShown() const { return Shown(_chestOpenSign.get()); }
bool UIObjectCell::BubbleShown() const { return Shown(_bubbleObject.get()); }
bool UIObjectCell::ViewShown() const { return Shown(_showHideObjectView.get()); }
float UIObjectCell::TimerFill() const { return _timerFilledImage ? _timerFilledImage->fillAmount : 0.f; }
bool UIObjectCell::TimerClockwise() const { return _timerFilledImage && _timerFilledImage->fillClockwise; }
float UIObjectCell::TimerHandDegrees() const { return _timeraArrow ? _timeraArrow->localRotation() : 0.f; }

// ---- template --------------------------------------------------------------------------------

namespace {

// Layout of the view, as shares of the cell size.
constexpr float kIconShare = 0.94f;
// A share above 1 reaches past the cell: with a side of 100 the bubble is 108 wide and overlaps
// its neighbours by 4 on each side if cells touch.
constexpr float kBubbleShare = 1.08f;
constexpr float kGlowShare = 1.16f;
constexpr float kCornerShare = 0.36f;  // energy sign, chest sign, quest mark
constexpr float kTimerShare = 0.42f;
constexpr float kTextShare = 0.2f;
// Seconds that PlayEffect leaves each effect switched on. None is shorter than 0.6, the longest
// particle lifetime set in Effect; a smaller value would cut particles off in mid-flight.
constexpr float kAppearTime = 0.6f;
constexpr float kMergeTime = 0.8f;
constexpr float kBrokeBoxTime = 1.0f;
const engine::Color kLockedTint{0.55f, 0.55f, 0.6f, 1.f};

engine::Image* Centered(const std::string& name, engine::GameObject* parent, float size, const std::string& sprite,
                        engine::Color color = engine::Color::white()) {
    return ScreenBuild::Picture(name, parent, {0.5f, 0.5f}, {0, 0}, {size, size}, sprite, color);
}

// A corner badge: `corner` is (0, 1) for the upper left, (1, 1) for the upper right.
engine::Image* Corner(const std::string& name, engine::GameObject* parent, engine::Vector2 corner, float size,
                      const std::string& sprite) {
    // The offset always points into the cell. For a badge of 36 in the upper left corner it is
    // 15.12 to the right and 15.12 down; in the upper right the x part changes sign.
    const engine::Vector2 inset{corner.x < 0.5f ? size * 0.42f : -size * 0.42f,
                                corner.y < 0.5f ? size * 0.42f : -size * 0.42f};
    return ScreenBuild::Picture(name, parent, corner, inset, {size, size}, sprite);
}

// An effect: a glow picture so it reads in a still frame, and the emitter the view plays.
engine::ParticleEmitter* Effect(const std::string& name, engine::GameObject* parent, float size,
                                const std::string& glow, const std::string& particle, bool looping) {
    engine::Image* picture = Centered(name, parent, size, glow);
    engine::GameObject* go = picture->gameObject();
    auto* emitter = go->AddComponent<engine::ParticleEmitter>();
    // The emitter stays silent when its object is switched on, so the view decides when it plays.
    // BuildTemplate overrides this for the automatic generator's effect, which is only shown and
    // never played by call.
    emitter->playOnAwake = false;
    emitter->looping = looping;
    emitter->duration = looping ? 1.f : 0.4f;
    emitter->startLifetime = {0.35f, 0.6f};
    // Speed, particle size and radius are shares of the effect's size, so the effect keeps its
    // proportions at other cell sizes.
    emitter->startSpeed = {size * 0.6f, size * 1.2f};
    emitter->startSize = {size * 0.08f, size * 0.16f};
    emitter->shapeRadius = size * 0.3f;
    // A looping effect emits steadily, while a one-shot effect has no rate and depends entirely on
    // its burst.
    emitter->rateOverTime = looping ? 12.f : 0.f;
    if (!looping) emitter->bursts.push_back({0.f, 14, 1, 0.01f});
    emitter->maxParticles = 40;
    emitter->sprite = particle;
    go->SetActive(false);
    return emitter;
}

engine::Text* SmallText(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 size, int fontSize, engine::TextAnchor alignment) {
    auto* rect = ScreenBuild::Box(name, parent, anchor, {0, 0}, size);
    // Using the anchor as pivot lines the box up with the parent's edge, so the text lies inside
    // the cell instead of straddling its border.
    rect->set_pivot(anchor);
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = true;
    text->color = engine::Color::white();
    text->alignment = alignment;
    // Text must not catch pointer input, or taps on it would miss the cell's own hit area.
    text->raycastTarget = false;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    rect->gameObject()->SetActive(false);
    return text;
}

}  // namespace

UIObjectCell* UIObjectCell::BuildTemplate(engine::GameObject* parent, engine::Vector2 cellSize) {
    // The shorter side sizes the parts, so they stay square in a cell that is not: 120 by 100
    // gives 100.
    const float side = std::min(cellSize.x, cellSize.y);
    auto* rootRect = ScreenBuild::Box("ObjectCell", parent, {0.5f, 0.5f}, {0, 0}, cellSize);
    engine::GameObject* root = rootRect->gameObject();
    // Built inactive: pooled copies wake when the field view takes them.
    root->SetActive(false);
    // Taps and drags land on the whole cell, whatever the look.
    auto* hit = root->AddComponent<engine::Image>();
    // Fully transparent yet still a raycast target: the image exists only to receive input.
    hit->color = engine::Color{1, 1, 1, 0};
    hit->raycastTarget = true;

    // Each layer has one job: Move carries the fly-in, Body is switched by ShowView and HideView,
    // and Scale takes the merge, punch and fly scaling. Putting two of these on one transform
    // would let their tweens overwrite each other.
    auto* move = ScreenBuild::Stretch("Move", root);
    auto* body = ScreenBuild::Stretch("Body", move->gameObject());
    auto* scale = ScreenBuild::Stretch("Scale", body->gameObject());
    engine::GameObject* s = scale->gameObject();

    engine::ParticleEmitter* hover = Effect("Hover", s, side * kGlowShare, "oc_hover_glow", "oc_spark", true);
    engine::ParticleEmitter* accelerate =
        Effect("Accelerate", s, side * kGlowShare, "oc_booster_glow", "oc_spark_blue", true);
    engine::ParticleEmitter* autogen = Effect("Autogen", s, side * kGlowShare, "oc_autogen_ring", "oc_spark", true);
    autogen->playOnAwake = true;  // plays whenever the view switches it on

    // The generator's pulse has a layer of its own inside Scale, so it combines with a click's
    // bounce. Badges, timer and bubble lie outside this layer and do not pulse with the body.
    auto* generator = ScreenBuild::Stretch("Generator", s);
    engine::GameObject* g = generator->gameObject();
    engine::Image* icon = Centered("Icon", g, side * kIconShare, "");
    engine::Image* locked = Centered("Locked", g, side * kIconShare, "", kLockedTint);
    // The lock is a child of the locked picture and so appears and disappears with it.
    Centered("Lock", locked->gameObject(), side * 0.5f, "oc_lock");
    locked->gameObject()->SetActive(false);
    engine::Image* crate = Centered("Crate", g, side * kIconShare, "oc_crate");
    crate->gameObject()->SetActive(false);

    engine::Image* bubble = Centered("Bubble", s, side * kBubbleShare, "oc_bubble");
    bubble->gameObject()->SetActive(false);

    const float corner = side * kCornerShare;
    // The energy sign, the chest sign and the timer all use the upper left corner, so the
    // conditions that show them have to be kept in step when one is changed.
    engine::Image* energy = Corner("EnergySign", s, {0, 1}, corner, "oc_energy_sign");
    energy->gameObject()->SetActive(false);
    engine::Image* chest = Corner("ChestSign", s, {0, 1}, corner, "oc_chest_sign");
    chest->gameObject()->SetActive(false);
    engine::Image* mark = Corner("Mark", s, {1, 1}, corner, "oc_quest_mark");
    mark->gameObject()->SetActive(false);

    const float timerSide = side * kTimerShare;
    engine::Image* timer = Corner("Timer", s, {0, 1}, timerSide, "oc_timer_back");
    engine::Image* fill = Centered("Fill", timer->gameObject(), timerSide * 0.8f, "oc_timer_fill");
    fill->type = engine::ImageFill::Filled;
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top
    fill->fillClockwise = true;
    // The hand's length is 0.4 of the timer's side, which equals the radius of the fill at 0.8 of
    // that side. For a timer of 42 both are 16.8, so the tip reaches the edge of the dial.
    engine::Image* hand = ScreenBuild::Picture("Hand", timer->gameObject(), {0.5f, 0.5f}, {0, 0},
                                               {timerSide * 0.09f, timerSide * 0.4f}, "oc_timer_hand");
    auto* handRect = engine::RectTransform::Of(hand->gameObject());
    handRect->set_pivot({0.5f, 0.f});  // turns about the dial's centre
    Centered("Pin", timer->gameObject(), timerSide * 0.16f, "oc_timer_pin");
    timer->gameObject()->SetActive(false);

    // Small cells keep a readable size: a side of 50 would give 10, which is raised to 12.
    const int fontSize = std::max(12, static_cast<int>(side * kTextShare));
    engine::Text* cap =
        SmallText("CapText", s, {0, 0}, {side * 0.5f, side * 0.3f}, fontSize, engine::TextAnchor::LowerLeft);
    engine::Text* reload =
        SmallText("ReloadText", s, {0.5f, 0}, {side, side * 0.3f}, fontSize, engine::TextAnchor::LowerCenter);

    engine::ParticleEmitter* appear = Effect("Appear", s, side * kGlowShare, "oc_appear_ring", "oc_spark", false);
    engine::ParticleEmitter* merge = Effect("Merge", s, side * kGlowShare, "oc_merge_flash", "oc_spark", false);
    engine::ParticleEmitter* broke = Effect("BrokenBox", s, side * kGlowShare, "oc_crate_bits", "oc_crate_chip", false);

    // The component is added once the parts exist, and the assignments below connect them. The
    // rest of the code tests most of these references before use, so a forgotten one tends to show
    // up as a missing effect rather than an error.
    auto* view = root->AddComponent<UIObjectCell>();
    view->_iconImage = icon;
    view->_currentCapText = cap;
    view->_reloadingTime = reload;
    view->_inactiveImage = locked;
    view->_unavailableImage = crate;
    view->_markObject = mark->gameObject();
    view->_bubbleObject = bubble->gameObject();
    view->_bubbleTransform = bubble->transform();
    view->_bubbleImage = bubble;
    view->_scaleTargetTransform = scale;
    view->_generatorScaleTargetTransform = generator;
    view->_showHideObjectView = body->gameObject();
    view->_moveTransform = move;
    view->_chestOpenSign = chest->gameObject();
    // The sign is referenced twice: its game object for switching it on and off, and its image for
    // the fading pulse.
    view->_energySign = energy->gameObject();
    view->_energySignImage = energy;
    view->_autogenAnimGO = autogen->gameObject();
    view->_timerObject = timer->gameObject();
    view->_timerFilledImage = fill;
    view->_timeraArrow = handRect;
    view->_appearAnim = appear;
    view->_appearAnimTime = kAppearTime;
    view->_mergeAnim = merge;
    view->_mergeAnimTime = kMergeTime;
    view->_brokeBoxAnim = broke;
    view->_brokeBoxAnimTime = kBrokeBoxTime;
    view->_accelerateAnim = accelerate;
    view->_accelerateGO = accelerate->gameObject();
    view->_hoverAnim = hover;
    // The returned view stays inactive under the given parent and serves as the source for copies.
    return view;
}

}  // namespace game
