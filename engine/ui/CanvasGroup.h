#pragma once
// Alpha and input switches for a whole subtree. Alphas multiply down the tree; a group that ignores
// its parent groups starts afresh. blocksRaycasts off lets pointers pass through to what lies
// behind; interactable off disables the selectables (buttons, toggles, sliders) below.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public ClonableComponent<CanvasGroup, UIBehaviour> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the enabled groups' alphas from `go` up (stopping at one that ignores its parents).
    static float GetGroupAlpha(const GameObject* go);
    // False when an enabled group from `go` up is not interactable.
    static bool GroupsAllowInteraction(const GameObject* go);
    // False when an enabled group from `go` up does not block raycasts.
    static bool GroupsBlockRaycasts(const GameObject* go);

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;
};

}  // namespace engine
