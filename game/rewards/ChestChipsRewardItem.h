#pragma once
// The chest's chips burst: one particle system per reward kind under a main system. The count of a
// kind's burst follows the granted count, mapped through the kind's limits (min, max, the count at
// which max is reached). The caller's invoke step runs `_invokeTime` seconds after the start; the
// finish runs once, when the main system reports that it stopped.
#include <array>
#include <functional>
#include <map>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Object.h"
#include "game/core/ParticleSystemEventReceiver.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/IChestRewardItem.h"

namespace game {

class ChestChipsRewardItem : public IChestRewardItem {
public:
    using Action = std::function<void()>;
    // (minimum particles, maximum particles, the count at which the maximum is reached)
    using Limits = std::array<int, 3>;

    engine::Ref<engine::ParticleEmitter> _mainParticleSystem;
    engine::Ref<ParticleSystemEventReceiver> _mainParticleSystemEventReceiver;
    float _invokeTime = 1;
    std::map<EInventoryItem, engine::Ref<engine::ParticleEmitter>> _particleSystems;
    std::map<EInventoryItem, Limits> _limits;

    void OnWake() override;
    void Stop() override;
    virtual void OnParticleSystemStopped();

    void Set(const std::map<EInventoryItem, int>& rewards);
    void Play(Action invoke, Action finish);

    // The burst a kind's count gives: lerp(min, max, count / full), halves to even.
    static int BurstCount(int count, const Limits& limits);

private:
    Action _finishCallback;
};

}  // namespace game
