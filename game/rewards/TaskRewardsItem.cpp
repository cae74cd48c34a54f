/*
 * Sizes and plays one particle burst per reward kind. Set must come before Play, since it writes
 * the bursts that Play then emits; Play and Stop also drive the main system, which Set leaves
 * alone.
 */
#include "game/rewards/TaskRewardsItem.h"

#include <algorithm>
#include <cmath>

namespace game {

// With limits {50, 20}, a count of 10 gives t = 0.5 and 30 particles, and 20 or more gives 50. A y
// of 0 or less skips the division and returns x.
int TaskRewardsItem::BurstCount(int count, std::pair<int, int> limits) {
    const auto [x, y] = limits;
    const double n = count;
    const double t = y > 0 ? std::clamp(n / y, 0.0, 1.0) : 1.0;
    return static_cast<int>(std::nearbyint(n + (x - n) * t));
}

void TaskRewardsItem::Set(const std::map<EInventoryItem, int>& rewards) {
    for (auto& [kind, ref] : _particleSystems) {
        engine::ParticleEmitter* system = ref.get();
        if (!system) continue;
        system->Clear();
        auto it = rewards.find(kind);
        // A kind missing from the rewards starts from 0, so an earlier burst is not replayed.
        int n = it == rewards.end() ? 0 : it->second;
        if (auto limit = _limits.find(kind); limit != _limits.end()) n = BurstCount(n, limit->second);
        system->bursts.clear();
        system->bursts.push_back({0.f, std::max(0, n), 1, 0.01f});
    }
}

void TaskRewardsItem::Play(std::function<void()>) {
    if (auto* main = _mainParticleSyste.get()) main->Play();
    for (auto& [kind, ref] : _particleSystems)
        if (auto* system = ref.get()) system->Play();
}

void TaskRewardsItem::Stop() {
    if (auto* main = _mainParticleSyste.get()) main->Stop();
    for (auto& [kind, ref] : _particleSystems)
        if (auto* system = ref.get()) system->Stop();
}

void TaskRewardsItem::TestPlay() {
    std::map<EInventoryItem, int> rewards;
    // A count equal to x makes x - n zero, so each burst comes out at x itself, whatever y is.
    for (auto& [kind, limit] : _limits) rewards[kind] = limit.first;
    Set(rewards);
    Play();
}

}  // namespace game
