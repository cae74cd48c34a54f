#pragma once
// Killing tweens that may be empty, stale or already done.
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"

namespace game {

class SequenceExtensions {
public:
    static void SafeKill(const engine::Sequence& sequence, bool complete = false) {
        if (IfSafeActive(sequence)) sequence.Kill(complete);
    }
    static void SafeKill(const engine::Tween& tween, bool complete = false) {
        if (!tween.IsNull() && tween.IsActive()) tween.Kill(complete);
    }
    static bool IfSafeActive(const engine::Sequence& sequence) { return !sequence.IsNull() && sequence.IsActive(); }
};

}  // namespace game
