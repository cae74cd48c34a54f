/*
 * Works out how many columns and rows the children need, reports the resulting size, and then
 * places each child by its index. A flexible grid derives its row count from its own width, so the
 * width must be settled before the vertical input is calculated. The horizontal set pass assigns
 * only cell sizes; the vertical one computes both coordinates, because a child's column can depend
 * on the row count.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// Division rounded up, so 7 children in 3 columns need 3 rows. The sum is done in long long
// because a + b - 1 could overflow an int.
int CeilDiv(int a, int b) { return b <= 0 ? a : static_cast<int>((static_cast<long long>(a) + b - 1) / b); }
// How many cells of `cell` with `gap` fit in `length`; at least one, "all" when cells take no room.
int Fit(float length, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, so one gap is added to the length: 320 with cells of 100 and a
    // gap of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell on an exact fit,
    // and the clamp below yields 1 even when the length is negative.
    double n = std::floor((length + gap + 0.001) / (cell + gap));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(INT_MAX)));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int cc = std::max(1, constraintCount);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = cc;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count(), cc);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
        // a single column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count()))));
    }
    float ph = static_cast<float>(padding.horizontal());
    // Each column is counted with a gap and one gap is taken off again: 3 columns of 100 spaced 10
    // apart need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(ph + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          ph + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int cc = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count(), cc);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = cc;
    } else {
        int cellCountX = Fit(OwnSize().x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        // Fit can return INT_MAX, so the columns are capped at the child count, with 1 as the
        // floor to keep the divisor positive when there are no children.
        minRows = CeilDiv(count(), std::min(cellCountX, std::max(1, count())));
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = count();
    if (axis == 0) {
        // Sizes first; positions follow once the vertical pass knows the rows.
        for (RectTransform* child : _rectChildren)
            child->SetLayout({0, 1}, {0, 1}, child->anchoredPosition(), cellSize);
        return;
    }
    if (n == 0) return;
    Vector2 own = OwnSize();
    int cc = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = cc;
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = cc;
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        cellCountX = Fit(own.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellCountY = Fit(own.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
    // The corner's value splits into two flags, right and bottom: LowerLeft is 2, giving cornerX 0
    // and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // The actual counts cover only the cells in use, so that alignment moves the visible block and
    // not the full capacity. With room for 10 by 10 and 5 children filled by rows, the block is 5
    // by 1.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the used block: in a grid 3 columns wide, column 0 becomes
        // column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = _rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace engine
