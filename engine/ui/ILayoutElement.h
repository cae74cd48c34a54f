#pragma once
// What an object tells the layout about its size: minimum, preferred and flexible size per axis
// (a negative value means "no opinion"). Layout groups, texts, images and LayoutElement provide it.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes are read, horizontal first (children before parents).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The element with the highest priority that has an opinion wins; ties take the largest value.
    virtual int layoutPriority() const { return 0; }
    // False while the component is disabled or destroyed.
    virtual bool IsLayoutActive() const = 0;
};

}  // namespace engine
