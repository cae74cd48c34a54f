#pragma once
// Fits its rectangle to the screen's safe area (the part no notch or rounded corner covers), for a
// rectangle whose parent fills the screen (a root canvas). The safe area is ScreenState::safeArea:
// screen pixels with the origin at the top-left corner and y down, so its y is the top inset. Here
// it becomes anchors in canvas space (y up): bottom = (height - y - h) / height, top = (height - y) / height.
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class SafeArea : public ClonableComponent<SafeArea, UIBehaviour>, public ILayoutController {
public:
    // The safe area in screen pixels (origin top-left, y down).
    static Rect GetScreenSafeArea();
    // The same as anchors of the full screen in canvas space: x/y the lower-left corner, 0..1.
    static Rect GetSafeAreaAnchors();

    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override {}
    bool IsSelfController() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
};

}  // namespace engine
