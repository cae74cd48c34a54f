#pragma once
// Sizes its own rectangle to its layout size (minimum or preferred) on each axis it fits, keeping
// its anchors: a text that grows with its string, or a list content that grows with its items.
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public ClonableComponent<ContentSizeFitter, UIBehaviour>, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
