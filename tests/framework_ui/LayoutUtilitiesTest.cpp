/*
 * Tests two UI helpers against a live test world. The first half switches a toggle and checks that
 * listeners hide or show their widgets through the manager's state, including while disabled, on
 * enabling and after destruction. The second half changes a label's text and checks that fitted
 * boxes take their new width within the same call, while inactive branches keep theirs.
 */
#include <gtest/gtest.h>

#include "framework/ui/ContentFitterTextRefresh.h"
#include "framework/ui/HideUIListener.h"
#include "framework/ui/HideUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TestWorld.h"

namespace {

class HideUITest : public ::testing::Test {
  protected:
    // A listener on a HUD object that hides one of its widgets.
    HideUIListener* MakeListener() {
        auto* hud = world.Create("Hud");
        widget = world.Create("Widget", &hud->transform());
        hud->SetActive(false);  // wired up first, as a scene builder does
        auto* listener = hud->AddComponent<HideUIListener>();
        // Filled while the object is inactive, so the list is complete when activation first
        // applies the current state to it.
        listener->gameObjects.emplace_back(widget);
        hud->SetActive(true);
        return listener;
    }
    // A manager whose toggle starts in the given state.
    engine::Toggle* MakeManager(bool on) {
        auto* go = world.Create("HideUI");
        auto* toggle = go->AddComponent<engine::Toggle>();
        // Set without notifying, so the manager must read the starting state from the toggle
        // itself. Its subscription comes with the first frame, so a test has to run one before
        // switching the toggle.
        toggle->SetIsOnWithoutNotify(on);
        auto* manager = go->AddComponent<HideUIManager>();
        manager->toggle = toggle;
        return toggle;
    }

    testing_support::TestWorld world;
    // Null until MakeListener has run, so a test must call that before reading it.
    engine::GameObject* widget = nullptr;
};

TEST_F(HideUITest, WithoutManagerOrToggleNothingIsHidden) {
    EXPECT_FALSE(HideUIManager::IsHide());
    auto* listener = MakeListener();
    EXPECT_TRUE(widget->activeSelf());

    auto* go = world.Create("HideUI");
    go->AddComponent<HideUIManager>();
    EXPECT_FALSE(HideUIManager::IsHide());
    // Switching off and on applies the state again, this time with a manager present that has no
    // toggle.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    EXPECT_TRUE(widget->activeSelf());
    // Showing does not add a group where none was needed.
    EXPECT_EQ(listener->gameObject().GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(HideUITest, ListenersFollowTheToggleAlsoWhileDisabled) {
    auto* toggle = MakeManager(false);
    auto* listener = MakeListener();
    world.Frame();  // the manager subscribes to its toggle on its first frame

    toggle->SetIsOn(true);
    EXPECT_TRUE(HideUIManager::IsHide());
    EXPECT_FALSE(widget->activeSelf());
    auto* group = listener->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.0f);

    // A disabled listener must still react, so its subscription can't be tied to being enabled.
    listener->SetEnabled(false);
    toggle->SetIsOn(false);
    EXPECT_TRUE(widget->activeSelf());
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(HideUITest, EnablingReappliesTheCurrentState) {
    auto* toggle = MakeManager(true);
    world.Frame();
    auto* listener = MakeListener();
    EXPECT_FALSE(widget->activeSelf());

    listener->SetEnabled(false);
    // No notification goes out, so the widget can only come back through the enabling on the next
    // line.
    toggle->SetIsOnWithoutNotify(false);
    listener->SetEnabled(true);
    EXPECT_TRUE(widget->activeSelf());
}

TEST_F(HideUITest, ADestroyedListenerNoLongerReacts) {
    auto* toggle = MakeManager(false);
    auto* listener = MakeListener();
    world.Frame();
    // Destroys the component only; the HUD object and its widget live on and can be checked
    // afterwards.
    world.engine().Destroy(listener);
    world.Frame();
    toggle->SetIsOn(true);  // would touch the freed listener if it had stayed subscribed
    EXPECT_TRUE(widget->activeSelf());
}

// A label that sizes itself to its text, with a refresher watching it.
struct FittedLabel {
    engine::GameObject* go;
    engine::RectTransform* rect;
    engine::RichTextLabel* label;
};

// Only the width is fitted, so the tests compare widths alone. The returned pointers belong to the
// world's engine and must not be used after the world is gone.
FittedLabel MakeFittedLabel(testing_support::TestWorld& world, const char* name, engine::Transform* parent) {
    auto* go = world.Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::RichTextLabel>();
    auto* fitter = go->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return {go, rect, label};
}

TEST(ContentFitterTextRefresh, ANewTextRefitsTheBoxInTheSameFrame) {
    testing_support::TestWorld world;
    auto box = MakeFittedLabel(world, "Box", nullptr);
    auto* refresh = box.go->AddComponent<ContentFitterTextRefresh>();
    refresh->contentText = box.label;
    world.Frame();

    box.label->SetText("abcd");
    // No frame runs between setting the text and reading the width, so the refit has to happen
    // inside SetText. The width for four letters is the baseline for eight.
    float four = box.rect->rect().width;
    box.label->SetText("abcdefgh");
    EXPECT_GT(box.rect->rect().width, four);
    EXPECT_FLOAT_EQ(box.rect->rect().width, box.label->preferredWidth());
}

TEST(ContentFitterTextRefresh, AnInactiveChildIsSkippedWithItsSubtree) {
    testing_support::TestWorld world;
    auto box = MakeFittedLabel(world, "Box", nullptr);
    auto hidden = MakeFittedLabel(world, "Hidden", &box.go->transform());
    auto inner = MakeFittedLabel(world, "Inner", &hidden.go->transform());
    auto shown = MakeFittedLabel(world, "Shown", &box.go->transform());
    hidden.label->SetText("a much longer hidden text");
    inner.label->SetText("another long text inside");
    shown.label->SetText("shown text");
    // Only this object is switched off; "Inner" is still active itself but sits beneath it, so it
    // shows whether the whole branch is skipped.
    hidden.go->SetActive(false);
    // Recorded before the refresher exists, so any later change in these widths would come from
    // its pass.
    float hiddenWidth = hidden.rect->rect().width;
    float innerWidth = inner.rect->rect().width;

    auto* refresh = box.go->AddComponent<ContentFitterTextRefresh>();
    refresh->contentText = box.label;
    world.Frame();
    // One change on the parent's label is the trigger: the box and its active child must then fit
    // their texts, while the hidden branch keeps its recorded widths.
    box.label->SetText("box");

    EXPECT_FLOAT_EQ(box.rect->rect().width, box.label->preferredWidth());
    EXPECT_FLOAT_EQ(shown.rect->rect().width, shown.label->preferredWidth());
    EXPECT_FLOAT_EQ(hidden.rect->rect().width, hiddenWidth);
    EXPECT_FLOAT_EQ(inner.rect->rect().width, innerWidth);
}

}  // namespace
