#pragma once
// The four counters of a top bar (coins, gems, energy with its regeneration timer, the level with
// its experience bar and gift), with their animator, gain label and fly-in particles, built the
// same way for the field's bar and the location's.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class ParticlesTarget;
class UITopBarCoins;
class UITopBarEnergy;
class UITopBarExp;
class UITopBarGems;

class TopBarCounterBuild {
public:
    // Layout, in 1080x1920 reference units: the counters' slots along a bar, from the bar's top.
    static constexpr float SlotY = -85;
    static constexpr engine::Vector2 SlotSize{240, 92};
    static constexpr float Icon = 100;
    static constexpr float IconX = 36;   // icon centre from the slot's left edge
    static constexpr float PlusX = -34;  // plus button centre from the slot's right edge
    static constexpr int ValueSize = 46;
    static constexpr engine::Color ValueColor{1, 1, 1, 1};
    static constexpr engine::Color TimerColor{0.80f, 0.90f, 1.0f, 1};
    // Slot centres from the bar's left edge: level, energy, coins, gems.
    static constexpr float LevelX = 135, EnergyX = 400, CoinsX = 665, GemsX = 930;

    struct Counters {
        UITopBarCoins* coins = nullptr;
        UITopBarGems* gems = nullptr;
        UITopBarEnergy* energy = nullptr;
        UITopBarExp* exp = nullptr;
    };
    // The four counters on `bar` (a rectangle as wide as the screen, its top edge the bar's).
    static Counters Build(engine::GameObject* bar);

private:
    static std::shared_ptr<const engine::AnimatorController> CounterAnimation();
    // The particles of one counter: a burst that the target pulls to the icon.
    static ParticlesTarget* MakeParticles(engine::GameObject* parent, const std::string& sprite);
    template <class W>
    static W* MakeCounter(const std::string& name, engine::GameObject* bar, float x, const std::string& icon,
                          const std::string& particle, bool plus);
};

}  // namespace game
