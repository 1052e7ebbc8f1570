/*
 * Builds small canvases on a 1920 by 1080 screen, feeds screen positions to an EventSystem and
 * checks which widget reacts. Buttons made by the fixture append their names to one shared list
 * when clicked, so a test can check both who was clicked and in what order. Input arrives as
 * separate down, move and up calls with a pointer id, as a tap at a position, or as a press on a
 * given object. Hierarchy, canvas order, groups and raycast targets decide what a position hits;
 * later tests add drags and handlers that disable the event system during dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class PointerDispatchTest : public ui_test::UiFixture {
  protected:
    // The base fixture's world is already constructed when this body runs, so the event system can
    // be created in it here.
    PointerDispatchTest() { events = world.Create("EventSystem")->AddComponent<EventSystem>(); }

    // A button with an image, centred at pos (canvas centre is 960, 540 on screen).
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        Image* image = MakeImage(name, parent, pos, size);
        auto* b = image->gameObject().AddComponent<Button>();
        // The name is captured by value: the parameter is a reference that may no longer be valid
        // when the click comes.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }

    EventSystem* events;
    // Names in click order, never cleared during a test, so each final comparison covers the whole
    // test.
    std::vector<std::string> clicks;
};

// Under spans x 860 to 1060 and Over spans 910 to 1110, so x 1000 lies in both and x 880 only in
// Under.
TEST_F(PointerDispatchTest, TopmostOfTwoOverlappingButtonsGetsTheClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Under", canvas, {0, 0}, {200, 100});
    MakeButton("Over", canvas, {50, 0}, {200, 100});  // later sibling: drawn on top
    EXPECT_TRUE(events->Tap({1000, 540}));            // inside both
    EXPECT_TRUE(events->Tap({880, 540}));             // only inside Under
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

// Three taps on the same point give two clicks: Over while its group blocks, Under once the group
// lets raycasts through, and nothing on the third. The popup itself has no image, so it plays no
// part as a hit target.
TEST_F(PointerDispatchTest, GroupThatLetsRaycastsThroughHandsTheClickToWhatIsBelow) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Under", canvas, {0, 0}, {200, 100});
    RectTransform* popup = MakeRect("Popup", canvas, {0, 0}, {400, 300});
    MakeButton("Over", &popup->gameObject(), {0, 0}, {200, 100});
    auto* group = popup->gameObject().AddComponent<CanvasGroup>();

    events->Tap({960, 540});
    group->SetBlocksRaycasts(false);
    events->Tap({960, 540});
    // Not interactable but still blocking: the press is swallowed by the inert button.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    events->Tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(PointerDispatchTest, HigherCanvasSortOrderWinsOverHierarchyOrder) {
    GameObject* hud = MakeCanvas("Hud", 5);
    GameObject* background = MakeCanvas("Background", 0);  // later in the hierarchy, lower order
    MakeButton("HudButton", hud, {0, 0}, {100, 100});
    MakeButton("BackButton", background, {0, 0}, {100, 100});
    events->Tap({960, 540});
    // Raising the background from 0 to 10 puts it above the HUD's 5, and the very next tap sees
    // the new order without a frame in between.
    background->GetComponent<Canvas>()->SetSortingOrder(10);
    events->Tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"HudButton", "BackButton"}));
}

// The label is a child of Button and lies over its middle, so the first tap shows a press climbing
// from a graphic without a handler to the button that holds it.
TEST_F(PointerDispatchTest, LabelsAndIconsPassTheirPressToTheButtonAboveUnlessTheyAreNotTargets) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Under", canvas, {0, 0}, {300, 100});
    Button* button = MakeButton("Button", canvas, {0, 0}, {200, 100});
    auto* label = world.Create("Label", &button->transform())->AddComponent<RichTextLabel>();
    label->rectTransform().SetSizeDelta({150, 50});
    events->Tap({960, 540});
    // A graphic that is not a raycast target is invisible to the pointer.
    button->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    // The label has to be switched off as well as the button's image; otherwise it would still be
    // hit and hand the press up to Button instead of letting Under have it.
    label->SetRaycastTarget(false);
    events->Tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "Under"}));
}

TEST_F(PointerDispatchTest, ReleasingOffTheButtonIsNoClickAndNonInteractableButtonsStayQuiet) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100});
    events->PointerDown(0, {960, 540});
    // The button ends at x 1060, so a release at 1500 is well outside it. A click needs both the
    // press and the release on the button.
    events->PointerUp(0, {1500, 540});
    b->SetInteractable(false);
    events->Tap({960, 540});
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
    EXPECT_TRUE(clicks.empty());
}

// The panel spans x 760 to 1160 and the icon 910 to 1010. Being over a child counts as being
// inside its parent, so reaching the icon raises no exit on the panel; on leaving both, the child
// exits before the parent.
TEST_F(PointerDispatchTest, EnterAndExitFollowThePointerAcrossNestedObjects) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
    Image* icon = MakeImage("Icon", &panel->gameObject(), {0, 0}, {100, 100});
    std::vector<std::string> log;
    for (Image* img : {panel, icon}) {
        auto* ev = img->gameObject().AddComponent<PointerEvents>();
        std::string n = img->gameObject().name();
        // The log is shared by reference, but the name is copied because it is a local of this
        // loop pass and the handler outlives it.
        ev->pointerEnter.Add([&log, n](PointerEventData&) { log.push_back("enter " + n); });
        ev->pointerExit.Add([&log, n](PointerEventData&) { log.push_back("exit " + n); });
    }
    events->PointerMove(-1, {1100, 540});  // a mouse over the panel only
    events->PointerMove(-1, {960, 540});   // onto the icon, still inside the panel
    events->PointerMove(-1, {100, 100});   // off everything
    EXPECT_EQ(log, (std::vector<std::string>{"enter Panel", "enter Icon", "exit Icon", "exit Panel"}));
}

TEST_F(PointerDispatchTest, MultiTouchPointersPressTheirOwnWidgets) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* left = MakeImage("Left", canvas, {-600, 0}, {200, 200})->gameObject().AddComponent<PointerEvents>();
    MakeButton("Right", canvas, {600, 0}, {200, 200});
    int leftDown = 0, leftUp = 0;
    left->pointerDown.Add([&](PointerEventData&) { ++leftDown; });
    left->pointerUp.Add([&](PointerEventData&) { ++leftUp; });
    events->PointerDown(0, {360, 540});   // steering held with one finger
    events->PointerDown(1, {1560, 540});  // a button tapped with another
    // Each pointer id keeps its own press, so the second finger's click below neither releases nor
    // disturbs the first finger's hold on Left.
    EXPECT_EQ(events->pressedPointerCount(), 2);
    events->PointerUp(1, {1560, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
    EXPECT_EQ(leftUp, 0);
    events->PointerUp(0, {360, 540});
    EXPECT_EQ(leftDown, 1);
    EXPECT_EQ(leftUp, 1);
}

TEST_F(PointerDispatchTest, DisabledEventSystemIgnoresInputAndForgetsPressedPointers) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100});
    events->PointerDown(0, {960, 540});
    events->SetEnabled(false);
    EXPECT_FALSE(events->PointerUp(0, {960, 540}));
    EXPECT_FALSE(events->Press(b->gameObject()));
    events->SetEnabled(true);
    // Enabling again does not bring the old press back. If it did, this release over B would
    // complete a click that began before the pause.
    EXPECT_FALSE(events->PointerUp(0, {960, 540}));  // the earlier press is gone
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events->Press(b->gameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
    EXPECT_EQ(EventSystem::current(), events);
}

// B lies left of the centre and Area right of it, around x 1260. In both cases the handler
// disables the very system that is calling it, so dispatch has to cope with its pressed pointers
// being dropped halfway.
TEST_F(PointerDispatchTest, HandlersMaySwitchInputOffInTheMiddleOfAPress) {
    // A button that blocks double taps by switching input off when clicked, and an area that does so
    // as soon as it is pressed.
    GameObject* canvas = MakeCanvas("Canvas");
    Button* b = MakeButton("B", canvas, {-300, 0}, {200, 100});
    b->onClick.Add([this] { events->SetEnabled(false); });
    auto* area = MakeImage("Area", canvas, {300, 0}, {200, 100})->gameObject().AddComponent<PointerEvents>();
    int areaUps = 0;
    area->pointerDown.Add([this](PointerEventData&) { events->SetEnabled(false); });
    area->pointerUp.Add([&](PointerEventData&) { ++areaUps; });

    // True although the handler has switched the system off by the time the call returns: the
    // click itself was delivered.
    EXPECT_TRUE(events->Press(b->gameObject()));
    EXPECT_FALSE(events->Press(b->gameObject()));  // the second tap reaches nothing
    events->SetEnabled(true);
    events->PointerDown(0, {1260, 540});
    // The down handler disabled the system, so this release is refused and Area gets no pointerUp.
    // The press must not be recorded after the handler returns either, or the count below would be
    // 1.
    EXPECT_FALSE(events->PointerUp(0, {1260, 540}));
    events->SetEnabled(true);
    EXPECT_EQ(events->pressedPointerCount(), 0);
    EXPECT_EQ(areaUps, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(PointerDispatchTest, PressReachesOnlyAWidgetAFingerCouldReach) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* covered = MakeButton("Covered", canvas, {0, 0}, {200, 100});
    Button* cover = MakeButton("Cover", canvas, {0, 0}, {300, 200});
    // The press lands on whatever is on top at that spot. Cover takes the click, which is why its
    // name comes first in the list, and the result is false because the requested object did not
    // get it.
    EXPECT_FALSE(events->Press(covered->gameObject()));
    cover->gameObject().SetActive(false);
    EXPECT_TRUE(events->Press(covered->gameObject()));
    EXPECT_FALSE(events->Press(cover->gameObject()));  // inactive
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cover", "Covered"}));
}

TEST_F(PointerDispatchTest, ToggleFlipsAndSliderFollowsTheDrag) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* toggleImage = MakeImage("Toggle", canvas, {0, 300}, {100, 100});
    auto* toggle = toggleImage->gameObject().AddComponent<Toggle>();
    std::vector<bool> toggled;
    toggle->onValueChanged.Add([&](bool on) { toggled.push_back(on); });
    events->Press(toggle->gameObject());
    events->Press(toggle->gameObject());
    // The first flip reports false, so a new toggle starts switched on.
    EXPECT_EQ(toggled, (std::vector<bool>{false, true}));

    Image* track = MakeImage("Slider", canvas, {0, 0}, {1000, 40});  // x 460 .. 1460
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    // Pressing the track already sets the value: (560 - 460) / 1000 of the range 0 to 10 is 1. The
    // move to 1060 gives 6, and 2000 is held at 10.
    events->PointerDown(0, {560, 540});
    events->PointerMove(0, {1060, 540});
    events->PointerMove(0, {2000, 540});  // past the end: clamped
    events->PointerUp(0, {2000, 540});
    EXPECT_EQ(values, (std::vector<float>{1, 6, 10}));
    slider->SetWholeNumbers(false);
    slider->SetValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    // Still three entries: neither the release, the switch away from whole numbers nor the silent
    // set to 3 raised the event.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(PointerDispatchTest, DraggingAScrollListCancelsTheTileButtonsClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("View", canvas, {0, 0}, {400, 300});
    auto* list = view->gameObject().AddComponent<ScrollList>();
    RectTransform* content = MakeRect("Content", &view->gameObject(), {0, 0}, {400, 900});
    // The content hangs from the view's top edge and takes its width from the view, hence the zero
    // x in the size delta. Its 900 units exceed the view's 300 by 600, which is the whole scroll
    // range.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900});
    content->SetAnchoredPosition({0, 0});
    list->SetContent(content);
    MakeButton("Tile", &content->gameObject(), {0, 300}, {300, 100});  // under the finger at y 540
    ASSERT_FLOAT_EQ(list->normalizedPosition().y, 0);

    events->PointerDown(0, {960, 540});
    // The tile moves with the content from y 540 to 840, so the finger is still over it at
    // release. It is the drag that cancels the click, not leaving the button. 300 of 600 gives the
    // position 0.5.
    events->PointerMove(0, {960, 840});  // drag up by 300: the content follows
    events->PointerUp(0, {960, 840});
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(list->normalizedPosition().y, 0.5f, 1e-4);
    list->ScrollBy({0, 5000});  // clamped at the end
    EXPECT_NEAR(list->normalizedPosition().y, 1, 1e-4);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
}

}  // namespace
