#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
  public:
    // The corner the first cell is in.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    // The direction cells are filled first.
    enum class StartAxis { Horizontal, Vertical };
    // What fixes the number of columns or rows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // Size of every cell.
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& s) { cellSize_ = s; }
    // Gap between cells.
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(const Vector2& s) { spacing_ = s; }
    // The corner of the first cell.
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; }
    // The direction filled first.
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis a) { startAxis_ = a; }
    // What fixes the column or row count.
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    // Columns (or rows) for a fixed constraint; at least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    // Layout pass steps (see LayoutGroup).
    void CalculateLayoutInput(int axis) override;
    void SetLayoutHorizontal() override { SetCells(); }
    void SetLayoutVertical() override { SetCells(); }

  private:
    void SetCells();

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
