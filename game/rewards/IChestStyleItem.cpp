/*
 * Switches the groups, pictures and objects of one look variant on or off together, skipping
 * handles that no longer resolve.
 */
#include "game/rewards/IChestStyleItem.h"

#include "engine/core/CloneRefs.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
void Show(engine::GameObject* go, bool on) {
    // The state is compared first, so SetActive runs only on a real change.
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void IChestStyleItem::SetState(bool on) {
    for (auto& group : _groups)
        if (auto* g = group.get()) {
            g->alpha = on ? 1.f : 0.f;
            Show(g->gameObject(), on);
        }
    for (auto& image : _images)
        if (auto* i = image.get()) {
            i->set_enabled(on);
            Show(i->gameObject(), on);
        }
    for (auto& object : _objects) Show(object.get(), on);
}

void IChestStyleItem::RemapRefs(const engine::CloneMap& map) { engine::RemapCloneRefs(*this, map); }

}  // namespace game
