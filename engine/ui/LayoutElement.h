/*
 * Stores six layout sizes and a priority as plain values, which LayoutUtility reads through the
 * ILayoutElement interface. The sizes start at -1, which that lookup skips, so a fresh element has
 * no say until a setter is called. The setters only store the value and do not ask for a new
 * layout pass.
 */
#pragma once
// Overrides the layout sizes of its object (values below 0 leave them to the other elements).
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public ClonableComponent<LayoutElement, UIBehaviour>, public ILayoutElement {
public:
    // A layout group skips this object entirely.
    bool ignoreLayout = false;

    float minWidth() const override { return _minWidth; }
    void set_minWidth(float v) { _minWidth = v; }
    float minHeight() const override { return _minHeight; }
    void set_minHeight(float v) { _minHeight = v; }
    float preferredWidth() const override { return _preferredWidth; }
    void set_preferredWidth(float v) { _preferredWidth = v; }
    float preferredHeight() const override { return _preferredHeight; }
    void set_preferredHeight(float v) { _preferredHeight = v; }
    float flexibleWidth() const override { return _flexibleWidth; }
    void set_flexibleWidth(float v) { _flexibleWidth = v; }
    float flexibleHeight() const override { return _flexibleHeight; }
    void set_flexibleHeight(float v) { _flexibleHeight = v; }
    int layoutPriority() const override { return _layoutPriority; }
    void set_layoutPriority(int v) { _layoutPriority = v; }
    // While this is false the sizes are skipped and ignoreLayout has no effect either.
    bool IsLayoutActive() const override { return enabled() && !IsDestroyed(); }

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;

private:
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
    // Higher priorities win in LayoutUtility: at 1, a preferred width of 80 here beats 200 from an
    // element of priority 0.
    int _layoutPriority = 1;
};

}  // namespace engine
