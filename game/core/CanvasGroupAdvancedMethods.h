#pragma once
// Showing and hiding canvas groups, at once or faded, with interaction switched to match.
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class CanvasGroupAdvancedMethods {
public:
    using Action = std::function<void()>;
    static void Show(engine::CanvasGroup* group, bool interactable);
    static void Hide(engine::CanvasGroup* group, bool interactable);
    static void SetState(engine::CanvasGroup* group, bool state, bool interactable);
    static void SetInteractable(engine::CanvasGroup* group, bool on);
    // Interaction on at once (when asked), alpha to 1 over `time`, then the callback.
    static engine::Tween Show(engine::CanvasGroup* group, float time, bool interactable, Action callback);
    // Alpha to 0 over `time`; at the end interaction off (when asked), then the callback.
    static engine::Tween Hide(engine::CanvasGroup* group, float time, bool interactable, Action callback);
    static bool IsActive(const engine::CanvasGroup* group);
};

}  // namespace game
