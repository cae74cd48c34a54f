#pragma once
// Clips everything below it (any graphic, custom ones included) to its rectangle, on screen and for
// pointer hits. The mask's own graphic is drawn unless showMaskGraphic is off.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public ClonableComponent<Mask, UIBehaviour> {
public:
    bool showMaskGraphic = true;

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;
};

}  // namespace engine
