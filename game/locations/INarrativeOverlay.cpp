/*
 * Keeps one raw pointer to the active overlay among the current runtime's singletons; with no
 * runtime, lookups give null and writes are dropped.
 */
#include "game/locations/INarrativeOverlay.h"

#include "engine/core/Runtime.h"

namespace game {

namespace {
struct OverlaySlot {
    INarrativeOverlay* overlay = nullptr;
};
OverlaySlot* Slot() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Singletons().Get<OverlaySlot>() : nullptr;
}
}  // namespace

INarrativeOverlay* INarrativeOverlay::Current() {
    OverlaySlot* slot = Slot();
    return slot ? slot->overlay : nullptr;
}

void INarrativeOverlay::SetCurrent(INarrativeOverlay* overlay) {
    if (OverlaySlot* slot = Slot()) slot->overlay = overlay;
}

// The comparison lets an old overlay go away after its successor registered without wiping the
// successor's entry.
void INarrativeOverlay::ClearCurrent(const INarrativeOverlay* overlay) {
    OverlaySlot* slot = Slot();
    if (slot && slot->overlay == overlay) slot->overlay = nullptr;
}

}  // namespace game
