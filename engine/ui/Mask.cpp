/*
 * Fills the mask slot of the rectangle's parts; the first mask registered keeps it.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::RegisterParts(RectTransform::Parts& parts, bool on) {
    if (on) {
        if (!parts.mask) parts.mask = this;
    } else if (parts.mask == this) {
        parts.mask = nullptr;
    }
}

}  // namespace engine
