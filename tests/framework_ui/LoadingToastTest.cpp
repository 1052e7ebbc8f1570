/*
 * Tests a loading overlay and a toast by stepping simulated time and reading back fill, alpha,
 * text and active state. Each fixture builds a small object tree in its own world, wires the
 * controller's public fields while its object is inactive, then activates it. The tests act
 * through static calls that name no controller, so the same calls can also be made with none
 * present. Both animations follow game time, so a time scale of 0 freezes them; the scale is set
 * statically, which is why each TearDown puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/UILoadingController.h"
#include "framework/ui/UIToatsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/TestWorld.h"

using Korvath::Base::UI::ToastPosition;
using Korvath::Base::UI::UILoadingController;
using Korvath::Base::UI::UIToatsController;

namespace {

// Frame length in seconds. A one-second fill moves 0.01 per frame, so the 0.02 tolerance at the
// half-way check leaves room for two frames.
constexpr double kStep = 0.01;

class LoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* go = world.Create("Loading");
        // The object stays inactive until its fields are filled, so whatever the controller does
        // on activation already finds the container, images, label and sprites.
        go->SetActive(false);
        container = world.Create("Container", &go->transform());
        background = world.Create("Background", &container->transform())->AddComponent<engine::Image>();
        bar = world.Create("Bar", &container->transform())->AddComponent<engine::Image>();
        label = world.Create("Status", &container->transform())->AddComponent<engine::RichTextLabel>();
        loading = go->AddComponent<UILoadingController>();
        loading->container = container;
        loading->backgroundImg = background;
        loading->fillImg = bar;
        loading->statusTxt = label;
        for (const char* name : {"city", "garage", "police"})
            loading->backgroundSprites.push_back(engine::MakeSprite(name, {1080, 1920}));
        go->SetActive(true);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }
    void Run(double seconds) { world.RunFor(seconds, kStep); }

    testing_support::TestWorld world;
    engine::GameObject* container = nullptr;
    engine::Image* background = nullptr;
    engine::Image* bar = nullptr;
    engine::RichTextLabel* label = nullptr;
    UILoadingController* loading = nullptr;
};

TEST_F(LoadingTest, StartsHiddenAndTakesThePicturesInTurn) {
    EXPECT_FALSE(container->activeSelf());
    std::vector<std::string> shown;
    // Four shows over three pictures force the wrap back to "city". Each lasts 0.1 s, so the 0.2 s
    // run closes it before the next; the sprite can be read before that run because Show picks it
    // at once.
    for (int i = 0; i < 4; ++i) {
        UILoadingController::Show(0.1f);
        shown.push_back(background->sprite()->name());
        Run(0.2);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"city", "garage", "police", "city"}));
}

TEST_F(LoadingTest, AShowFillsTheBarThenClosesItself) {
    int done = 0;
    UILoadingController::Show(1, [&] { ++done; });
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    Run(0.5);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(done, 0);
    // 0.5 + 0.55 = 1.05 s, just past the one-second fill. Closing also empties the bar, so a
    // finished Show reads 0 here, not 1.
    Run(0.55);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(loading->isStart);
}

TEST_F(LoadingTest, ProgressStepsMoveOnFromWhereTheBarIs) {
    int first = 0, second = 0;
    // A step takes one second whatever the distance, so 0.2 is reached by 1.05 s.
    UILoadingController::SetProgress(0.2f, [&] { ++first; });
    Run(1.05);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f);
    EXPECT_TRUE(container->activeSelf());  // progress keeps the overlay up

    UILoadingController::SetProgress(0.4f, [&] { ++first; });
    Run(0.5);
    EXPECT_NEAR(bar->fillAmount(), 0.3f, 0.01f);
    // A new step replaces the running one: it starts from the bar's value and the old completion is dropped.
    float from = bar->fillAmount();
    UILoadingController::SetProgress(0.6f, [&] { ++second; });
    Run(0.1);
    // The fill is linear over its second: from about 0.3, a tenth of the way to 0.6 is 0.3 + 0.3 *
    // 0.1 = 0.33.
    EXPECT_NEAR(bar->fillAmount(), from + (0.6f - from) * 0.1f, 0.01f);
    Run(1.0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(LoadingTest, HideDropsTheRunningFill) {
    int done = 0;
    UILoadingController::Show(1, [&] { ++done; });
    Run(0.3);
    UILoadingController::Hide();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // 0.3 + 1.0 = 1.3 s passes the moment the dropped fill would have ended, so a leftover one
    // would show up as a completion.
    Run(1.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(LoadingTest, TheDotsStepOncePerSecondOfGameTime) {
    UILoadingController::SetProgress(1);
    const std::string base = "Loading... please wait! ";
    std::vector<std::string> seen;
    for (int second = 0; second < 4; ++second) {
        // The reads fall at 0.5, 1.5, 2.5 and 3.5 s, midway between dot changes, so a frame of
        // drift cannot alter the result. SetProgress keeps the overlay open this long, where a
        // Show would close itself.
        Run(0.5);
        seen.push_back(label->text());
        Run(0.5);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{base + ".", base + "..", base + "...", base + "."}));
}

TEST_F(LoadingTest, StandsStillWhileTheGameIsStopped) {
    UILoadingController::SetProgress(1);
    Run(0.5);
    float fill = bar->fillAmount();
    std::string text = label->text();
    engine::Time::SetTimeScale(0);
    Run(2);
    EXPECT_EQ(bar->fillAmount(), fill);
    EXPECT_EQ(label->text(), text);
    engine::Time::SetTimeScale(1);
    // Half the fill was done before the stop, and 0.5 + 0.6 = 1.1 s of game time completes it; the
    // two stopped seconds count for nothing.
    Run(0.6);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(LoadingTest, AnOverlayWithoutPicturesStillShowsAndFills) {
    loading->backgroundSprites.clear();
    bool done = false;
    UILoadingController::Show(0.5f, [&] { done = true; });
    EXPECT_TRUE(container->activeSelf());
    Run(0.6);
    EXPECT_TRUE(done);
}

TEST(WithoutControllers, CallersStillGetTheirCompletions) {
    testing_support::TestWorld world;
    int done = 0;
    // No frame is run in this test, so both completions have to come from inside the calls
    // themselves.
    UILoadingController::Show(1, [&] { ++done; });
    UILoadingController::SetProgress(0.5f, [&] { ++done; });
    UILoadingController::Hide();
    EXPECT_EQ(done, 2);
    UIToatsController::Show("nobody listens", 0.5f, ToastPosition::BottomCenter);
    UIToatsController::Dismiss();
}

struct ClipCase {
    const char* what;
    std::string text;
    std::string shown;
};

TEST(ToastText, LongTextsAreCutOnCharacterBoundaries) {
    // The limit counts characters, not bytes, and the three dots come on top: 25 letters become 20
    // plus "...". In "Quảng cáo không sẵn có" the 20th character is the space before "có", so it
    // stays in front of the dots.
    const ClipCase cases[] = {
        {"25 characters", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst..."},
        {"exactly 20", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"empty", "", ""},
        // 21 two-byte characters: the cut falls after the 20th character, byte 40, never inside one.
        {"accented", "ééééééééééééééééééééé", "éééééééééééééééééééé..."},
        {"mixed widths", "Quảng cáo không sẵn có", "Quảng cáo không sẵn ..."},
        {"four-byte", "🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚓", "🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗🚗..."},
    };
    for (const auto& c : cases) EXPECT_EQ(UIToatsController::ClipText(c.text, 20), c.shown) << c.what;
}

class ToastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* go = world.Create("Toasts");
        go->AddComponent<engine::RectTransform>();
        layout = go->AddComponent<engine::VerticalLayoutGroup>();
        auto* box = world.Create("Box", &go->transform());
        box->AddComponent<engine::RectTransform>();
        group = box->AddComponent<engine::CanvasGroup>();
        label = world.Create("Text", &box->transform())->AddComponent<engine::RichTextLabel>();
        go->SetActive(false);
        toasts = go->AddComponent<UIToatsController>();
        toasts->_uiContentVerticalLayoutGroup = layout;
        toasts->_canvasGroup = group;
        toasts->_toastText = label;
        go->SetActive(true);
        world.Frame();
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }
    void Run(double seconds) { world.RunFor(seconds, kStep); }

    testing_support::TestWorld world;
    engine::VerticalLayoutGroup* layout = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RichTextLabel* label = nullptr;
    UIToatsController* toasts = nullptr;
};

TEST_F(ToastTest, StartsHiddenWithItsPadding) {
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(layout->padding().bottom, 20);
}

TEST_F(ToastTest, FadesInHoldsASecondAndFadesOut) {
    // With a 0.5 s fade the toast rises until 0.5 s, holds until 1.5 s and is gone at 2.0 s; the
    // reads below fall at 0.25, 0.52, 1.47, 1.75 and 2.05 s.
    UIToatsController::Show("Ads not available", 0.5f, ToastPosition::BottomCenter);
    EXPECT_EQ(label->text(), "Ads not available");
    EXPECT_EQ(layout->childAlignment(), engine::TextAnchor::LowerCenter);
    EXPECT_EQ(group->alpha(), 0.0f);
    Run(0.25);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);
    Run(0.27);
    EXPECT_EQ(group->alpha(), 1.0f);
    Run(0.95);  // 1.47 s: still held
    EXPECT_EQ(group->alpha(), 1.0f);
    Run(0.28);  // 1.75 s: half way out
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    Run(0.3);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(ToastTest, ASecondToastStartsOverFromHidden) {
    UIToatsController::Show("first", 0.5f, ToastPosition::TopCenter);
    Run(0.4);
    // At 0.4 s the first toast is about 0.8 visible, and the new Show drops alpha to 0 at once
    // rather than carrying on from there.
    UIToatsController::Show("a message longer than twenty", 0.5f, ToastPosition::MiddleCenter);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(label->text(), "a message longer tha...");
    EXPECT_EQ(layout->childAlignment(), engine::TextAnchor::MiddleCenter);
    Run(0.52);
    EXPECT_EQ(group->alpha(), 1.0f);
    Run(0.75);  // 1.27 s in: the first toast's fade-out would have begun 0.17 s ago
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(ToastTest, StandsStillWhileTheGameIsStopped) {
    UIToatsController::Show("paused", 0.5f, ToastPosition::BottomCenter);
    Run(0.25);
    float alpha = group->alpha();
    engine::Time::SetTimeScale(0);
    // Three seconds exceed the toast's whole two-second life, so a fade running on real time would
    // change alpha.
    Run(3);
    EXPECT_EQ(group->alpha(), alpha);
}

TEST_F(ToastTest, DismissHidesAtOnce) {
    UIToatsController::Show("gone", 0.5f, ToastPosition::BottomCenter);
    Run(0.6);
    UIToatsController::Dismiss();
    EXPECT_EQ(group->alpha(), 0.0f);
    // The toast was dismissed during its hold at 0.6 s; running on to 2.6 s covers the span where
    // the cancelled fade-out would have run.
    Run(2);
    EXPECT_EQ(group->alpha(), 0.0f);
}

}  // namespace
