/*
 * Ties a component's registration in its rectangle's parts to its lifetime, adding a RectTransform
 * on waking if the object lacks one.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"

namespace engine {

void UIBehaviour::Awake() {
    auto* go = gameObject();
    if (!go) return;
    auto* rt = rectTransform();
    if (!rt) rt = go->AddComponent<RectTransform>();
    RegisterParts(rt->parts(), true);
}

void UIBehaviour::OnDestroy() {
    if (auto* rt = rectTransform()) RegisterParts(rt->parts(), false);
}

}  // namespace engine
