/*
 * Combines the canvas groups found from an object up to its scene root. One upward walk serves
 * alpha, interaction and raycasts, and each query decides whether to go on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::RegisterParts(RectTransform::Parts& parts, bool on) {
    if (on) {
        // The first group on an object keeps the slot.
        if (!parts.canvasGroup) parts.canvasGroup = this;
    } else if (parts.canvasGroup == this) {
        parts.canvasGroup = nullptr;
    }
}

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->parent()) {
        auto* rt = RectTransform::Of(g);
        CanvasGroup* cg = rt ? rt->parts().canvasGroup : nullptr;
        if (!cg || !cg->enabled()) continue;
        // The flag is tested after the group itself is visited, so a group that ignores its
        // parents still counts.
        if (!f(*cg) || cg->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::GetGroupAlpha(const GameObject* go) {
    float a = 1;
    ForEachGroup(go, [&](CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine
