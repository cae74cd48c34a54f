/*
 * Spawns a copy of the particle template, plays it towards the fly target and destroys it after a
 * timed wait. Both ShowFlyAnimation overloads only settle the start point and then hand over to
 * one coroutine, which does the waiting, copying and clean-up.
 */
#include "game/screens/FlyingParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScreenSpace.h"
#include "game/core/ScreenTool.h"
#include "game/screens/ParticlesTarget.h"

namespace game {

void FlyingParticlesController::ShowFlyAnimation(engine::Vector2 screenPosition, engine::Camera* camera, int count,
                                                 float delay) {
    engine::Vector3 world;
    if (camera) {
        // The depth of 0 is only a filler; the routine replaces it with the template's depth.
        world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    } else {
        const engine::Vector2 w =
            engine::ScreenSpace::ScreenToWorld(screenPosition, static_cast<float>(ScreenTool::height()));
        world = {w.x, w.y, 0};
    }
    StartCoroutine(FlyRoutine(world, true, count, delay, true));
}

// A world position is used as given, depth included, and a delay of up to 0.001 seconds adds no
// wait.
void FlyingParticlesController::ShowFlyAnimation(engine::Vector3 worldPosition, int count, float delay) {
    StartCoroutine(FlyRoutine(worldPosition, false, count, delay, false));
}

engine::Routine FlyingParticlesController::FlyRoutine(engine::Vector3 worldPosition, bool keepTemplateDepth,
                                                      int count, float delay, bool waitAtLeastAFrame) {
    if (waitAtLeastAFrame) {
        if (delay > 0) co_await engine::WaitForSeconds(delay);
        else co_await engine::NextFrame();
    } else if (delay > 0.001f) {
        co_await engine::WaitForSeconds(delay);
    }
    // The template is fetched after the delay, since it may have been destroyed during it.
    ParticlesTarget* templ = _particlesTarget.get();
    if (!templ) co_return;
    engine::GameObject* copyObject =
        engine::GameObject::Instantiate(*templ->gameObject(), templ->gameObject()->transform()->parent()
                                                                  ? templ->gameObject()->transform()->parent()->gameObject()
                                                                  : nullptr);
    if (!copyObject) co_return;
    // The copy can be destroyed from elsewhere during the waits below, so later steps check this
    // reference before they touch it.
    engine::Ref<engine::GameObject> copyRef(copyObject);
    auto* copy = copyObject->GetComponent<ParticlesTarget>();
    // The template is kept inactive, so its copy has to be switched on before it can play.
    copyObject->SetActive(true);
    engine::Transform* t = copyObject->transform();
    if (keepTemplateDepth) worldPosition.z = templ->transform()->position().z;
    t->set_position(worldPosition);
    if (copy) {
        // The target is set before PlayFx, so the effect starts with its destination known.
        if (engine::Transform* target = _flyTarget.get()) copy->targetPosition = target->position();
        copy->PlayFx(count);
    }
    co_await engine::WaitForSeconds(0.5f);
    // With an effect time of 1 second, the copy lives 0.5 + 1 + 1.5 = 3 seconds.
    const float rest = (copy && copyRef ? copy->FxSumDurationDelay() : 0.f) + 1.5f;
    co_await engine::WaitForSeconds(rest);
    if (copyRef) engine::GameObject::Destroy(copyRef.get());
}

}  // namespace game
