#pragma once
// Lays its children out in a grid of cellSize cells, `spacing` apart, filled row by row (or column
// by column) from a start corner. The column or row count is free (as many as fit) or fixed by the
// constraint. Children get the cell size.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public ClonableComponent<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    int count() const { return static_cast<int>(_rectChildren.size()); }
};

}  // namespace engine
