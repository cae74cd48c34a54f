#pragma once
// The goals popup's reward burst: one particle system per reward kind; a kind's burst follows its
// count, eased towards the kind's limit x and reaching it at the count y.
#include <functional>
#include <map>
#include <utility>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

class TaskRewardsItem : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> _mainParticleSyste;
    std::map<EInventoryItem, engine::Ref<engine::ParticleEmitter>> _particleSystems;
    std::map<EInventoryItem, std::pair<int, int>> _limits;

    void Set(const std::map<EInventoryItem, int>& rewards);
    // The callback is not used.
    void Play(std::function<void()> callback = nullptr);
    void Stop();
    void TestPlay();

    // round(n + (x - n) * t), t = n / y within 0..1, halves to even.
    static int BurstCount(int count, std::pair<int, int> limits);
};

}  // namespace game
