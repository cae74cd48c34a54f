#pragma once
// Lays the children out in a row (horizontal) or a column (vertical), `spacing` apart. With
// childControlWidth/Height the group sets the children's sizes from their min / preferred /
// flexible sizes; otherwise it keeps their own sizes. childForceExpand makes every child flexible,
// so spare room is shared out.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
