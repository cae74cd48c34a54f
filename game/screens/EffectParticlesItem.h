#pragma once
// An effect made of particle systems: shown, played for `_time` seconds, then hidden.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/IEffectItem.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace game {

class EffectParticlesItem : public IEffectItem {
public:
    engine::Ref<engine::GameObject> _sceneObject;
    float _time = 1;
    std::vector<engine::Ref<engine::ParticleEmitter>> _particleSystems;

    void Play(std::function<void()> callback) override;

private:
    engine::Routine PlayRoutine(std::function<void()> callback);
};

}  // namespace game
