#pragma once
// Launches a copy of its particle template at a point and lets the particles fly to the counter's
// icon; the copy goes away once they have landed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class ParticlesTarget;

class FlyingParticlesController : public engine::Component {
public:
    engine::Ref<ParticlesTarget> _particlesTarget;  // template, kept inactive
    engine::Ref<engine::Transform> _flyTarget;

    // From a screen point through `camera` (null: the overlay canvas's own mapping).
    void ShowFlyAnimation(engine::Vector2 screenPosition, engine::Camera* camera, int count, float delay);
    void ShowFlyAnimation(engine::Vector3 worldPosition, int count, float delay);



private:
    engine::Routine FlyRoutine(engine::Vector3 worldPosition, bool keepTemplateDepth, int count, float delay,
                               bool waitAtLeastAFrame);
};

}  // namespace game
