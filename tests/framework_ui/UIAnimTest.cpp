/*
 * Drives UIAnim panels through whole shows and hides in a simulated world and checks position,
 * alpha, status, action order and log lines after chosen stretches of time. The fixture builds a
 * 1920x1080 root carrying a UIAnimManager, and its panels hang below that root or below another
 * panel. A fixture test usually lets one frame pass so the panels hide themselves, then calls Show
 * or Hide and steps time on. The last two tests build their own world, to cover a missing manager
 * and a second one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/UIAnim.h"
#include "framework/ui/UIAnimManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

// Length in seconds of one simulated frame. Run(0.12) therefore plays about twelve frames, and
// mid-animation checks depend on steps this fine.
constexpr double kStep = 0.01;

// The fixture holds plain pointers to objects made through world, so none of them may be used once
// world is gone or the object has been destroyed.
class UIAnimTest : public ::testing::Test {
  protected:
    // The root's size sets the numbers expected below: half of 1920x1080 puts the screen edges at
    // 960 and 540 from the centre. Changing it means recomputing every edge position in this file.
    void SetUp() override {
        root = world.Create("UIRoot");
        rootRect = root->AddComponent<engine::RectTransform>();
        rootRect->SetSizeDelta({1920, 1080});
        root->AddComponent<UIAnimManager>();
    }
    // The time scale is set through a static call, not on world, so the pause test's zero must be
    // undone here. TearDown also runs when an assertion has ended a test early.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // A panel wired up the way a scene builder does it: configured while inactive, then activated, so its
    // creation sees the configuration. Like every panel in a scene, it hides itself on its first frame.
    UIAnim* MakePanel(const std::string& name, engine::Vector2 size = {400, 300},
                      const std::function<void(UIAnim&)>& configure = {},
                      engine::Transform* parent = nullptr) {
        // Without a parent the panel goes below the root, whose anchored position is zero unless a
        // test moves it.
        auto* go = world.Create(name, parent ? parent : &root->transform());
        // Deactivating comes before the components are added; otherwise the panel would be created
        // with default settings and configure would run too late.
        go->SetActive(false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        auto* anim = go->AddComponent<UIAnim>();
        if (configure) configure(*anim);
        go->SetActive(true);
        return anim;
    }
    void Run(double seconds) { world.RunFor(seconds, kStep); }

    testing_support::TestWorld world;
    engine::GameObject* root = nullptr;
    engine::RectTransform* rootRect = nullptr;
};

// One row of the edge table: the edge asked for, the panel's size and pivot, and the anchored
// position GetPosBy must answer.
struct EdgeCase {
    MovePosition position;
    engine::Vector2 size;
    engine::Vector2 pivot;
    engine::Vector2 expected;
};

TEST_F(UIAnimTest, StartPositionsLieJustBeyondTheScreenEdges) {
    // Each expected value is the edge's distance from the centre plus the panel's size times its
    // pivot on that axis, negative for bottom and left. Top with height 200 and pivot 0.25 gives
    // 540 + 50 = 590; right with width 600 and pivot 1 gives 960 + 600 = 1560. The other axis
    // stays 0.
    const EdgeCase cases[] = {
        {MovePosition::BottomScreenEdge, {400, 400}, {0.5f, 0.5f}, {0, -740}},
        {MovePosition::TopScreenEdge, {400, 400}, {0.5f, 0.5f}, {0, 740}},
        {MovePosition::RightScreenEdge, {400, 400}, {0.5f, 0.5f}, {1160, 0}},
        {MovePosition::LeftScreenEdge, {400, 400}, {0.5f, 0.5f}, {-1160, 0}},
        {MovePosition::BottomScreenEdge, {600, 200}, {0.0f, 1.0f}, {0, -740}},
        {MovePosition::TopScreenEdge, {600, 200}, {0.0f, 0.25f}, {0, 590}},
        {MovePosition::RightScreenEdge, {600, 200}, {1.0f, 0.0f}, {1560, 0}},
        {MovePosition::LeftScreenEdge, {600, 200}, {0.0f, 0.0f}, {-960, 0}},
    };
    // One panel serves all rows, since GetPosBy works from the size and pivot the rectangle has at
    // the time of the call.
    auto* panel = MakePanel("Panel");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        panel->rectTransform->SetSizeDelta(c.size);
        panel->rectTransform->SetPivot(c.pivot);
        EXPECT_EQ(UIAnimManager::GetPosBy(panel->rectTransform.get(), c.position), c.expected);
    }
    // Moving the root off zero shows that ParentPosition answers the parent's own anchored
    // position and not a fixed centre.
    rootRect->SetAnchoredPosition({12, 34});
    EXPECT_EQ(UIAnimManager::GetPosBy(panel->rectTransform.get(), MovePosition::ParentPosition),
              (engine::Vector2{12, 34}));
    // Checked before the bad value is passed, so a warning caused by one of the valid positions
    // cannot be mistaken for the expected one.
    EXPECT_FALSE(world.log().ContainsFragment("This should not happen"));

    // A position from outside the list (a bad scene value) places the panel in the middle, with a warning.
    EXPECT_EQ(UIAnimManager::GetPosBy(panel->rectTransform.get(), static_cast<MovePosition>(9)),
              (engine::Vector2{0, 0}));
    // The whole list of warnings is compared, so the bad position must warn exactly once.
    EXPECT_EQ(
        world.log().Lines(engine::LogLevel::Warning),
        (std::vector<std::string>{
            "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!"}));
}

TEST_F(UIAnimTest, ASlideStartsBelowTheScreenRisesAndDropsBackOut) {
    auto* panel = MakePanel("Panel", {400, 400});
    world.Frame();
    EXPECT_FALSE(panel->gameObject().activeSelf());  // hid itself on its first frame

    panel->Show();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // Show places the panel at its start at once, before any frame runs: -(540 + 400 * 0.5) =
    // -740.
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), (engine::Vector2{0, -740}));
    Run(0.12);
    float mid = panel->rectTransform->anchoredPosition().y;
    EXPECT_GT(mid, -740 * 0.5f);  // ease-out: more than half way after half the time
    EXPECT_LT(mid, 0);
    // With the 0.12 before it this makes 0.27 seconds, enough for the default show to arrive.
    Run(0.15);
    EXPECT_EQ(panel->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), (engine::Vector2{0, 0}));

    panel->Hide();
    Run(0.08);
    float falling = panel->rectTransform->anchoredPosition().y;
    EXPECT_GT(falling, -740 * 0.5f);  // ease-in: less than half way after half the time
    EXPECT_EQ(panel->status(), UIAnimStatus::IsHiding);
    Run(0.12);
    EXPECT_EQ(panel->status(), UIAnimStatus::IsHide);
    // A hidden panel stays where its slide out ended; it is not moved back to the centre.
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), (engine::Vector2{0, -740}));
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Pins the order between status changes, the actions passed to Show and Hide, and the panel's own
// events. In each phase the status changes first. The actions passed to Show run before the
// matching panel event, while the action passed to Hide runs last of all.
TEST_F(UIAnimTest, ShowAndHideActionsRunInOrder) {
    std::vector<std::string> order;
    auto* panel = MakePanel("Panel", {400, 300}, [&](UIAnim& a) {
        a.timeDelayIn = 0.1f;
        a.onShowStart.AddListener([&] { order.push_back("onShowStart"); });
        a.onShowCompleted.AddListener([&] { order.push_back("onShowCompleted"); });
        a.onHideCompleted.AddListener([&] { order.push_back("onHideCompleted"); });
    });
    // Subscribed before the first frame on purpose: the list later starts with IsShowing, so the
    // panel's hiding of itself on that frame raises no status change.
    panel->OnAnimStatusChanged.Add([&](UIAnimStatus s) { order.push_back(UIAnimStatusName(s)); });
    world.Frame();

    // Makes an action that appends its label. The label pointer is copied because the action runs
    // long after mark has returned, while order is held by reference and outlives the runs.
    auto mark = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
    // The three actions are for show start, show completed and the completion of the hide that
    // follows; "c" is thus held until the later Hide has finished.
    panel->Show(mark("a"), mark("b"), mark("c"));
    Run(0.05);  // still in the delay: the motion has not begun
    EXPECT_EQ(order, (std::vector<std::string>{"IsShowing"}));
    Run(0.4);
    panel->Hide(mark("d"));
    Run(0.3);
    EXPECT_EQ(order,
              (std::vector<std::string>{"IsShowing", "a", "onShowStart", "IsShow", "b", "onShowCompleted",
                                        "IsHiding", "IsHide", "c", "onHideCompleted", "d"}));
    EXPECT_FALSE(panel->gameObject().activeSelf());

    // The hide-completed action belonged to that one show.
    order.clear();
    panel->Show();
    Run(0.4);
    panel->Hide();
    Run(0.3);
    EXPECT_EQ(std::count(order.begin(), order.end(), "c"), 0);
}

// Hide does not wait for a running show or drop it: the show's completed action runs inside the
// Hide call, before any further frame, and then the hide plays out.
TEST_F(UIAnimTest, AHideDuringAShowFinishesTheShowFirst) {
    std::vector<std::string> order;
    auto* panel = MakePanel("Panel");
    world.Frame();
    panel->Show({}, [&] { order.push_back("shown"); });
    Run(0.1);
    panel->Hide([&] { order.push_back("hidden"); });
    EXPECT_EQ(order, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(panel->status(), UIAnimStatus::IsShow);  // the show's completion came after the hide began

    panel->Show();  // refused while the hide runs
    // A refused Show logs the panel's name and current status. The status reads IsShow here
    // although the hide is running, for the reason given above.
    EXPECT_TRUE(world.log().Contains("Panel Show IsShow"));
    Run(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(panel->status(), UIAnimStatus::IsHide);
}

// Show acts only from IsHide. A refused call leaves the status alone and raises no status change,
// which the counter added after the first show proves.
TEST_F(UIAnimTest, ShowIsRefusedUnlessHidden) {
    auto* panel = MakePanel("Shop");
    world.Frame();
    panel->Show();
    Run(0.4);
    int changes = 0;
    panel->OnAnimStatusChanged.Add([&](UIAnimStatus) { ++changes; });
    panel->Show();
    EXPECT_TRUE(world.log().Contains("Shop Show IsShow"));
    EXPECT_EQ(panel->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(changes, 0);

    // A plain hide of a hidden panel is ignored silently; a forced one runs the whole hide.
    panel->Hide();
    Run(0.3);
    // Drops the line logged by the refused Show, so the empty log at the end speaks for the two
    // hides alone.
    world.log().Clear();
    bool done = false;
    panel->Hide();
    EXPECT_EQ(panel->status(), UIAnimStatus::IsHide);
    panel->Hide([&] { done = true; }, true);
    EXPECT_EQ(panel->status(), UIAnimStatus::IsHiding);
    Run(0.3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(world.log().AllLines().empty());
}

// The limit covers only the time a panel is on its way in. While PopupA is showing, PopupB is
// refused and stays inactive; once PopupA has arrived, PopupB may show even though PopupA is still
// open.
TEST_F(UIAnimTest, OnePanelOfAKindShowsAtATime) {
    auto popup = [](UIAnim& a) { a.navigation = NavigationType::Popup; };
    auto screen = [](UIAnim& a) { a.navigation = NavigationType::Screen; };
    auto* first = MakePanel("PopupA", {400, 300}, popup);
    auto* second = MakePanel("PopupB", {400, 300}, popup);
    auto* shop = MakePanel("ShopScreen", {400, 300}, screen);
    auto* garage = MakePanel("GarageScreen", {400, 300}, screen);
    world.Frame();

    first->Show();
    second->Show();
    EXPECT_TRUE(world.log().Contains("PopupB Show IsHide"));
    EXPECT_EQ(second->status(), UIAnimStatus::IsHide);
    EXPECT_FALSE(second->gameObject().activeSelf());

    // A popup never blocks a screen, nor the reverse.
    shop->Show();
    EXPECT_EQ(shop->status(), UIAnimStatus::IsShowing);
    garage->Show();
    EXPECT_EQ(garage->status(), UIAnimStatus::IsHide);

    Run(0.4);
    second->Show();
    garage->Show();
    EXPECT_EQ(second->status(), UIAnimStatus::IsShowing);
    EXPECT_EQ(garage->status(), UIAnimStatus::IsShowing);
}

TEST_F(UIAnimTest, APanelDestroyedWhileShowingDoesNotBlockItsKind) {
    auto popup = [](UIAnim& a) { a.navigation = NavigationType::Popup; };
    auto* doomed = MakePanel("Doomed", {400, 300}, popup);
    auto* next = MakePanel("Next", {400, 300}, popup);
    world.Frame();
    doomed->Show();
    world.engine().Destroy(&doomed->gameObject());
    // The frame lets the destruction take effect. From here on doomed must not be used, and its
    // unfinished show must no longer count against other popups.
    world.Frame();

    next->Show();
    EXPECT_EQ(next->status(), UIAnimStatus::IsShowing);
    Run(0.4);
    EXPECT_EQ(next->status(), UIAnimStatus::IsShow);
}

// With the time scale at 0 the panel still completes both ways, so its animation must run on
// unscaled time. A pause menu that followed scaled time would never arrive.
TEST_F(UIAnimTest, PanelsPlayWhileTheGameIsPaused) {
    auto* panel = MakePanel("Pause");
    world.Frame();
    engine::Time::SetTimeScale(0);
    panel->Show();
    Run(0.3);
    EXPECT_EQ(panel->status(), UIAnimStatus::IsShow);
    panel->Hide();
    Run(0.25);
    EXPECT_EQ(panel->status(), UIAnimStatus::IsHide);
}

// Starting from the parent's position, here zero, leaves the slide no distance to cover. The alpha
// carries the show instead, climbing from 0 to 1 although animationIn is SlideIn.
TEST_F(UIAnimTest, AFadePanelFadesBothWaysInPlace) {
    auto* panel = MakePanel("Toast", {400, 300}, [](UIAnim& a) {
        a.animationIn = AnimType::SlideIn;
        a.animationOut = AnimType::FadeOut;
        a.positionStart = MovePosition::ParentPosition;
    });
    // Fatal on failure, because the lines below read the alpha through this handle. A panel with
    // the default animations gets no canvas group, as the end of the test checks.
    ASSERT_TRUE(panel->canvasGroup);
    world.Frame();
    panel->Show();
    EXPECT_EQ(panel->canvasGroup->alpha(), 0.0f);
    Run(0.1);
    EXPECT_GT(panel->canvasGroup->alpha(), 0.0f);
    EXPECT_LT(panel->canvasGroup->alpha(), 1.0f);
    Run(0.3);
    EXPECT_EQ(panel->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), (engine::Vector2{0, 0}));
    panel->Hide();
    Run(0.3);
    EXPECT_EQ(panel->canvasGroup->alpha(), 0.0f);
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_FALSE(panel->gameObject().activeSelf());

    auto* slide = MakePanel("Slide");
    EXPECT_FALSE(slide->canvasGroup);
}

TEST_F(UIAnimTest, ChildPanelsFollowTheirParent) {
    auto* parent = MakePanel("Parent");
    auto* child = MakePanel("Child", {100, 100}, {}, &parent->transform());
    auto* loner = MakePanel(
        "Loner", {100, 100}, [](UIAnim& a) { a.playWithParent = false; }, &parent->transform());
    world.Frame();

    parent->Show();
    Run(0.1);
    EXPECT_EQ(child->status(), UIAnimStatus::IsHide);  // children start when the parent has arrived
    // 0.3 seconds in all: the parent has arrived and the child has started but not finished. The
    // next 0.3 completes the child.
    Run(0.2);
    EXPECT_EQ(child->status(), UIAnimStatus::IsShowing);
    Run(0.3);
    EXPECT_EQ(child->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(loner->status(), UIAnimStatus::IsHide);

    parent->Hide();
    // A single frame is enough for the parent's hide to reach the child.
    world.Frame(kStep);
    EXPECT_EQ(child->status(), UIAnimStatus::IsHiding);  // children leave as the parent begins to
    Run(0.3);
    EXPECT_EQ(child->status(), UIAnimStatus::IsHide);
    // The list holds Child alone; Loner, with playWithParent off, is left out and so never moved
    // with the parent.
    EXPECT_EQ(parent->listAnimation.size(), 1u);
}

// playAnimAtStart replaces the usual hiding on the first frame with a show, without any call to
// Show.
TEST_F(UIAnimTest, APanelMarkedToPlayAtStartShowsOnItsFirstFrame) {
    auto* panel = MakePanel("Intro", {400, 300}, [](UIAnim& a) { a.playAnimAtStart = true; });
    world.Frame();
    EXPECT_EQ(panel->status(), UIAnimStatus::IsShowing);
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(UIAnimTest, APanelShownBeforeItsFirstFrameStaysShown) {
    // A scene controller that starts first opens its screen before the screen's own first frame.
    auto* panel = MakePanel("Garage");
    panel->Show();
    // This first frame would normally hide the panel; a Show already under way must win over that.
    world.Frame();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Run(0.5);
    EXPECT_EQ(panel->status(), UIAnimStatus::IsShow);
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(UIAnimTest, APanelBuiltInactiveShowsOnItsFirstShowAndAgainLater) {
    // A screen built hidden inside a scene build wakes only when its first Show activates it.
    auto* go = world.Create("Pause", &root->transform());
    // MakePanel is not used because it activates the panel at the end. This object stays inactive
    // until Show, so its creation and its first frame fall inside the first show.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    auto* panel = go->AddComponent<UIAnim>();
    panel->animationIn = AnimType::FadeIn;
    panel->animationOut = AnimType::FadeOut;
    // The first round covers the waking of the panel, the second an ordinary show of a panel that
    // has already been through a hide.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        panel->Show();
        Run(1);
        EXPECT_EQ(panel->status(), UIAnimStatus::IsShow);
        EXPECT_TRUE(go->activeSelf());
        panel->Hide();
        Run(1);
        EXPECT_EQ(panel->status(), UIAnimStatus::IsHide);
        EXPECT_FALSE(go->activeSelf());
    }
}

// With no manager in the world an edge position cannot be worked out, so GetPosBy logs the
// object's name and answers zero. ParentPosition for an object without a parent answers zero as
// well.
TEST(UIAnimWithoutManager, EdgePositionsFallBackToInPlaceWithAnError) {
    testing_support::TestWorld world;
    auto* go = world.Create("Lonely");
    auto* rect = go->AddComponent<engine::RectTransform>();
    EXPECT_EQ(UIAnimManager::GetPosBy(rect, MovePosition::BottomScreenEdge), (engine::Vector2{0, 0}));
    EXPECT_TRUE(world.log().ContainsFragment("[UIAnimaion] GetPosition: Lonely "));
    EXPECT_EQ(UIAnimManager::GetPosBy(rect, MovePosition::ParentPosition), (engine::Vector2{0, 0}));
}

TEST(UIAnimManagerTest, TheNewestManagerWins) {
    testing_support::TestWorld world;
    auto* a = world.Create("RootA");
    a->AddComponent<engine::RectTransform>();
    a->AddComponent<UIAnimManager>();
    auto* b = world.Create("RootB");
    b->AddComponent<engine::RectTransform>();
    auto* manager = b->AddComponent<UIAnimManager>();
    // The second manager takes over as soon as it is added, before any frame runs.
    EXPECT_EQ(UIAnimManager::instance.get(), manager);
    world.Frame();
    // The older manager's whole object is gone after one frame, not just its component, so
    // anything else placed on that root goes with it.
    EXPECT_EQ(engine::GameObject::Find("RootA"), nullptr);
}

}  // namespace
