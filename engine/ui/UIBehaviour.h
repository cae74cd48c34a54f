#pragma once
// Base of the UI components. When it wakes it makes sure its object has a RectTransform and registers
// itself with it, so layout, drawing and hit-testing find it without searching the components.
// Subclasses that override Awake or OnDestroy call the base first.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour : public Component {
public:
    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }
    bool IsActive() const { return isActiveAndEnabled(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    // Adds (on = true) or removes this component in its rectangle's parts.
    virtual void RegisterParts(RectTransform::Parts& /*parts*/, bool /*on*/) {}
};

}  // namespace engine
