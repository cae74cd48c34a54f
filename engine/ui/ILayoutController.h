#pragma once
// Something that sets rectangles during layout: a layout group (its children), a content size
// fitter or a safe area (its own rectangle). Horizontal runs before vertical, parents before children,
// and on one object the controllers of its own rectangle run before the group.
namespace engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // True for controllers of their own rectangle.
    virtual bool IsSelfController() const { return false; }
};

}  // namespace engine
