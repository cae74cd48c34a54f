#pragma once
// A chest effect: a burst and a picture that jumps from the chest to a target and shrinks away.
#include <functional>

#include "engine/anim/ParticleEmitter.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/ParticleSystemEventReceiver.h"
#include "game/rewards/IChestRewardItem.h"

namespace game {

class ChestComicsRewardItem : public IChestRewardItem {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::ParticleEmitter> _comicsParticleSystem;
    engine::Ref<ParticleSystemEventReceiver> _comicsParticleSystemEventReceiver;
    engine::Ref<engine::Transform> _comicsItemTransform;

    void OnWake() override;
    void Stop() override;
    virtual void OnParticleSystemStopped();
    // `target` may be absent: then `invoke` runs at once.
    void Play(engine::Transform* target, Action invoke, Action finish);

private:
    engine::Sequence _comicsSequence;
    Action _finishCallback;
};

}  // namespace game
