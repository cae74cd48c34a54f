/*
 * Plays a particle burst per reward kind and reports back through two callbacks. Set must come
 * before Play, because it turns the granted counts into the burst each system will emit. Play
 * starts the systems and a timer for the invoke step, while the finish comes from the main
 * system's stopped event, connected in OnWake.
 */
#include "game/rewards/ChestChipsRewardItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/RoutineExecutor.h"

namespace game {

void ChestChipsRewardItem::OnWake() {
    if (auto* receiver = _mainParticleSystemEventReceiver.get()) {
        engine::Ref<ChestChipsRewardItem> self(this);
        receiver->OnStoppedEvent([self] {
            if (auto* s = self.get()) s->OnParticleSystemStopped();
        });
    }
    IChestRewardItem::OnWake();
}

int ChestChipsRewardItem::BurstCount(int count, const Limits& limits) {
    const auto [min, max, full] = limits;
    // With limits {5, 25, 100} a count of 50 gives t = 0.5 and 15 particles; 500 clamps to 25. A
    // full count of 0 or less gives the maximum.
    const float t = full > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(full), 0.f, 1.f) : 1.f;
    return static_cast<int>(std::nearbyint(static_cast<float>(min) + (static_cast<float>(max - min)) * t));
}

void ChestChipsRewardItem::Set(const std::map<EInventoryItem, int>& rewards) {
    for (auto& [kind, ref] : _particleSystems) {
        engine::ParticleEmitter* system = ref.get();
        if (!system) continue;
        system->Clear();
        auto it = rewards.find(kind);
        // A kind that was not granted still gets a burst of 0, which replaces the one from an
        // earlier Set. A kind without limits emits its raw count.
        int n = it == rewards.end() ? 0 : it->second;
        if (n > 0)
            if (auto limit = _limits.find(kind); limit != _limits.end()) n = BurstCount(n, limit->second);
        system->bursts.clear();
        system->bursts.push_back({0.f, std::max(0, n), 1, 0.01f});
    }
}

void ChestChipsRewardItem::Play(Action invoke, Action finish) {
    _finishCallback = std::move(finish);
    if (auto* main = _mainParticleSystem.get()) {
        main->gameObject()->SetActive(true);
        main->Play();
    }
    for (auto& [kind, ref] : _particleSystems)
        if (auto* system = ref.get()) {
            system->gameObject()->SetActive(true);
            system->Play();
        }
    RoutineExecutor::Perform(std::move(invoke), _invokeTime, gameObject());
}

void ChestChipsRewardItem::OnParticleSystemStopped() {
    Action finish = std::move(_finishCallback);
    _finishCallback = nullptr;
    if (finish) finish();
}

void ChestChipsRewardItem::Stop() {
    // Dropped before the systems stop, so a stopped event caused here runs nothing.
    _finishCallback = nullptr;
    for (auto& [kind, ref] : _particleSystems)
        if (auto* system = ref.get()) system->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    if (auto* main = _mainParticleSystem.get()) {
        main->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        main->gameObject()->SetActive(false);
    }
}

}  // namespace game
