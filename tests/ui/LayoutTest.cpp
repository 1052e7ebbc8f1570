/*
 * Checks layout groups and size fitters by building small trees of rectangles and comparing the
 * resulting positions and sizes in canvas units. The rectangles are made with a parent, a position
 * and a size, and a component on the parent or on the rectangle itself then overrides some of
 * these. Layout is brought about by a forced rebuild, by a fitter's Apply or by stepping a frame,
 * and results are read only after that.
 */
#include <gtest/gtest.h>

#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class LayoutTest : public ui_test::UiFixture {
  protected:
    // The top-left corner of a rectangle relative to its parent's top-left, in canvas units.
    Vector2 TopLeftInParent(RectTransform& r) {
        // Index 1 is the top-left corner. World y grows upwards, so y is subtracted the other way
        // round to give a distance down from the parent's top edge.
        auto c = r.GetWorldCorners();
        auto p = r.parentRect()->GetWorldCorners();
        return {c[1].x - p[1].x, p[1].y - c[1].y};
    }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* box = MakeRect("Box", canvas, {0, 0}, {300, 500});
    auto* group = box->gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom.
    group->SetPadding({10, 10, 20, 30});
    group->SetSpacing(5);
    RectTransform* a = MakeRect("A", &box->gameObject(), {0, 0}, {100, 50});
    RectTransform* hidden = MakeRect("Hidden", &box->gameObject(), {0, 0}, {100, 70});
    RectTransform* b = MakeRect("B", &box->gameObject(), {0, 0}, {200, 60});
    hidden->gameObject().SetActive(false);

    // A starts at the left and top padding. B follows at 20 + 50 + 5 = 75, because the inactive
    // child between them takes up neither height nor spacing.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    EXPECT_EQ(TopLeftInParent(*a), Vector2(10, 20));
    EXPECT_EQ(TopLeftInParent(*b), Vector2(10, 75));

    // Lower centre: the stack of 115 sits on the bottom padding of 30, each child centred across.
    group->SetChildAlignment(TextAnchor::LowerCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    // The inner width is 300 - 20 = 280, so A starts at 10 + (280 - 100) / 2 = 100 and B at 10 +
    // (280 - 200) / 2 = 50.
    EXPECT_EQ(TopLeftInParent(*a), Vector2(100, 500 - 30 - 115));
    EXPECT_EQ(TopLeftInParent(*b), Vector2(50, 500 - 30 - 60));
}

TEST_F(LayoutTest, HorizontalGroupControllingSizesSharesTheSurplus) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect("Row", canvas, {0, 0}, {400, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(true);
    group->SetSpacing(10);
    RectTransform* a = MakeRect("A", &row->gameObject(), {0, 0}, {1, 1});
    RectTransform* b = MakeRect("B", &row->gameObject(), {0, 0}, {1, 1});
    // One gap of 10 leaves 390 of the 400, shared as 195 each, so B starts at 195 + 10 = 205. The
    // children's own 1 by 1 size gives way to the group's.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_EQ(a->size(), Vector2(195, 100));
    EXPECT_EQ(TopLeftInParent(*b), Vector2(205, 0));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* grid = MakeRect("Grid", canvas, {0, 0}, {330, 400});
    auto* group = grid->gameObject().AddComponent<GridLayoutGroup>();
    group->SetCellSize({100, 80});
    group->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (const char* name : {"C0", "C1", "C2", "C3", "C4"})
        cells.push_back(MakeRect(name, &grid->gameObject(), {0, 0}, {1, 1}));
    // Three cells and two gaps take 320 of the 330, so the fourth cell wraps to a second row at 80
    // + 5 = 85.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    EXPECT_EQ(TopLeftInParent(*cells[0]), Vector2(0, 0));
    EXPECT_EQ(TopLeftInParent(*cells[2]), Vector2(220, 0));
    EXPECT_EQ(TopLeftInParent(*cells[3]), Vector2(0, 85));
    EXPECT_EQ(cells[4]->size(), Vector2(100, 80));

    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    group->SetConstraintCount(2);
    group->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    // Rows now fill from right to left within a block 210 wide that stays at the grid's left edge:
    // cell 0 lands at 110, cell 1 at 0, and cell 4 opens the third row at 2 * 85 = 170.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    EXPECT_EQ(TopLeftInParent(*cells[0]), Vector2(110, 0));
    EXPECT_EQ(TopLeftInParent(*cells[1]), Vector2(0, 0));
    EXPECT_EQ(TopLeftInParent(*cells[4]), Vector2(110, 170));
}

TEST_F(LayoutTest, ContentSizeFitterFitsABoxToItsTextInTheSameFrame) {
    // A toast: a fitted box holding a label, inside a column that keeps it on the bottom padding.
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* area = MakeRect("Area", canvas, {0, 0}, {1000, 600});
    auto* column = area->gameObject().AddComponent<VerticalLayoutGroup>();
    column->SetChildAlignment(TextAnchor::LowerCenter);
    column->SetPadding({0, 0, 0, 20});
    RectTransform* box = MakeRect("Box", &area->gameObject(), {0, 0}, {10, 10});
    auto* boxRow = box->gameObject().AddComponent<HorizontalLayoutGroup>();
    boxRow->SetPadding({8, 8, 4, 4});
    boxRow->SetChildControlWidth(true);
    boxRow->SetChildControlHeight(true);
    // Gives the box the preferred size of its row, which is the label plus padding, in place of
    // the 10 by 10 it was made with.
    auto* fitter = box->gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* label = world.Create("Text", &box->transform())->AddComponent<RichTextLabel>();
    label->SetFontSize(20);
    label->SetText("Ads not available");  // 17 characters: 170 wide, 24 high

    LayoutRebuilder::ForceRebuildLayoutImmediate(*area);
    // 170 + 16 by 24 + 8. The column centres the box and sets it on the bottom padding by this
    // size, so the box has to be fitted before it is placed.
    EXPECT_EQ(box->size(), Vector2(186, 32));
    EXPECT_EQ(TopLeftInParent(*box), Vector2((1000 - 186) / 2.0f, 600 - 20 - 32));

    // Without an explicit rebuild, the canvas lays out again before the frame is drawn.
    label->SetText("Hi");
    // Two characters of 10 units plus 16 of padding make 36. No rebuild is asked for, so the frame
    // itself must pick up the changed text.
    world.Frame();
    EXPECT_EQ(box->size(), Vector2(36, 32));
}

TEST_F(LayoutTest, RebuildSkipsInactiveBranchesButStillLaysOutTheParent) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {300, 300});
    outer->gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform* first = MakeRect("First", &outer->gameObject(), {0, 0}, {50, 50});
    RectTransform* off = MakeRect("Off", &outer->gameObject(), {0, 0}, {300, 100});
    off->gameObject().AddComponent<VerticalLayoutGroup>();
    // The odd position serves as a marker: if the rebuild entered the inactive branch, its
    // vertical group would move this child.
    RectTransform* inner = MakeRect("Inner", &off->gameObject(), {33, 33}, {10, 10});
    off->gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*outer);
    EXPECT_EQ(TopLeftInParent(*first), Vector2(0, 0));
    EXPECT_EQ(inner->anchoredPosition(), Vector2(33, 33));  // untouched
}

TEST_F(LayoutTest, AspectRatioFitterKeepsTheRatio) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* frame = MakeRect("Frame", canvas, {0, 0}, {400, 400});
    RectTransform* media = MakeRect("Media", &frame->gameObject(), {0, 0}, {320, 10});
    auto* fitter = media->gameObject().AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(16.0f / 9.0f);
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The width stays and sets the height: 320 * 9 / 16 = 180.
    fitter->Apply();
    EXPECT_EQ(media->size(), Vector2(320, 180));
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // Takes the largest 16:9 size inside 400 by 400, which is the full width and 400 * 9 / 16 =
    // 225.
    fitter->Apply();
    EXPECT_EQ(media->size(), Vector2(400, 225));
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    // Covers the parent instead: the height fills it and the width grows to 400 * 16 / 9, about
    // 711.11, wider than the parent.
    fitter->Apply();
    EXPECT_NEAR(media->size().x, 711.111f, 1e-2);
    EXPECT_FLOAT_EQ(media->size().y, 400);
}

}  // namespace
