/*
 * Runs a particle burst beside a tweened picture that pops up, flies in an arc to a target and
 * shrinks to nothing. The sequence times the invoke step, while the finish comes from the particle
 * system's stopped event, so the two callbacks do not depend on each other. Stop ends both parts
 * without running the finish.
 */
#include "game/rewards/ChestComicsRewardItem.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

namespace game {

void ChestComicsRewardItem::OnWake() {
    if (auto* receiver = _comicsParticleSystemEventReceiver.get()) {
        engine::Ref<ChestComicsRewardItem> self(this);
        receiver->OnStoppedEvent([self] {
            if (auto* s = self.get()) s->OnParticleSystemStopped();
        });
    }
    IChestRewardItem::OnWake();
}

void ChestComicsRewardItem::Play(engine::Transform* target, Action invoke, Action finish) {
    _finishCallback = std::move(finish);
    if (auto* system = _comicsParticleSystem.get()) {
        system->gameObject()->SetActive(true);
        system->Play();
    }
    engine::Transform* item = _comicsItemTransform.get();
    if (!target || !item) {
        if (invoke) invoke();
        return;
    }
    // A sequence left from an earlier Play would go on moving and hiding the same picture.
    _comicsSequence.Kill();
    item->set_localPosition(engine::Vector3::zero());
    item->set_localScale(engine::Vector3::zero());
    item->set_localRotation(0);
    item->gameObject()->SetActive(true);
    engine::Ref<engine::Transform> itemRef(item);
    engine::Ref<engine::Transform> targetRef(target);
    // Read after the reset above, so the flight begins at the parent's origin and not where the
    // last one ended.
    const engine::Vector3 start = item->position();
    // A jump of height 0.5 (world units) to the target between 0.75 s and 1.75 s.
    auto jump = engine::Tweens::To<float>(
        [] { return 0.f; },
        [itemRef, targetRef, start](float t) {
            auto* i = itemRef.get();
            auto* to = targetRef.get();
            if (!i || !to) return;
            // The target is read on each step, so the picture still lands on it when it moves
            // during the flight.
            const engine::Vector3 end = to->position();
            engine::Vector3 p = start + (end - start) * t;
            // The arc adds 0 at both ends and its full 0.5 at t = 0.5, as 0.5 * 4 * 0.5 * 0.5.
            p.y += 0.5f * 4.f * t * (1.f - t);
            i->set_position(p);
        },
        1.f, 1.f);
    jump.SetEase(engine::Ease::Linear);
    // The calls first (each at the end so far), then the moves placed in between.
    _comicsSequence = engine::Tweens::NewSequence();
    // The invoke step runs at 1.5 s and the picture is hidden at 1.75 s, just as the jump and the
    // shrink (1.0 s + 0.75 s) end.
    _comicsSequence.AppendInterval(1.5f).AppendCallback(std::move(invoke)).AppendInterval(0.25f).AppendCallback([itemRef] {
        if (auto* i = itemRef.get()) i->gameObject()->SetActive(false);
    });
    _comicsSequence.Insert(0.75f, jump);
    _comicsSequence.Insert(0.75f, engine::Tweens::Scale(item, 1.f, 0.1f));
    _comicsSequence.Insert(1.0f, engine::Tweens::Scale(item, 0.f, 0.75f));
    _comicsSequence.SetTarget(this);
}

void ChestComicsRewardItem::OnParticleSystemStopped() {
    Action finish = std::move(_finishCallback);
    _finishCallback = nullptr;
    if (finish) finish();
}

void ChestComicsRewardItem::Stop() {
    _finishCallback = nullptr;
    _comicsSequence.Kill();
    if (auto* system = _comicsParticleSystem.get()) {
        system->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        system->gameObject()->SetActive(false);
    }
    if (auto* item = _comicsItemTransform.get()) item->gameObject()->SetActive(false);
}

}  // namespace game
