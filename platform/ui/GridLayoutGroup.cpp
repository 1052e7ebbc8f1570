/*
 * Measures and places a grid of equal cells. CalculateLayoutInput turns the child count and the
 * constraint into sizes, and SetCells derives the columns and rows again from the actual rectangle
 * and positions the children. Both layout steps call SetCells, which writes both axes each time.
 * With a flexible constraint the height depends on the current width, so the horizontal pass has
 * to settle before the vertical size is asked for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Division rounded up for positive b: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = preferredColumns = n > 0 ? CeilDiv(n, constraintCount_) : 0;
        } else {
            // Flexible grids prefer a near square: 10 children ask for 4 columns, while the
            // minimum stays at 1.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        float pad = static_cast<float>(padding().horizontal());
        // Each column is counted with a gap after it, then the last gap is taken off: 3 cells of
        // 100 with gap 10 need 330 - 10 = 320.
        SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                              pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
        return;
    }
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = n > 0 ? CeilDiv(n, constraintCount_) : 0;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = Rect().size().x;
        // One gap is added to the width because n cells have only n - 1 gaps: 320 wide gives 330 /
        // 110 = 3. The 0.001 keeps float error from losing a column that fits exactly.
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = n > 0 ? CeilDiv(n, cellCountX) : 0;
    }
    float size = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(size, size, -1, 1);
}

void GridLayoutGroup::SetCells() {
    auto children = RectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vector2 size = Rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        cellCountX = CeilDiv(n, cellCountY);
    } else {
        auto fit = [](float avail, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
        cellCountY = fit(size.y - padding().vertical(), cellSize_.y, spacing_.y);
    }
    // The enum values act as two bits: LowerLeft = 2 gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts shrink to the cells really occupied, so alignment moves the visible block: 3
        // children where 5 columns fit are aligned as 3 columns.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        if (startAxis_ == StartAxis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors inside the occupied block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

}  // namespace engine
