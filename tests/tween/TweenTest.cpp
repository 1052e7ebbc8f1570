/*
 * Checks the tween system with a world stepped at a fixed frame time, so that values and callbacks
 * can be predicted. A tween is made from a getter, a setter, an end value and a duration, or by a
 * shortcut for a transform or UI property, and options and callbacks are chained onto it. Values
 * move in the tween phase of a frame; tweens can also be completed, killed or paused through their
 * handle, target or id. Many tweens hold test locals by reference, so those locals must outlive
 * the frames in which the tweens run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tests/tween/TweenFixture.h"

using namespace engine;

namespace {

class TweenTest : public tween_test::TweenFixture {};

// A widget that stops its tweens when switched off and when destroyed, as screens do.
class Blinker : public Component {
  public:
    int* killed = nullptr;

  protected:
    void OnEnable() override {
        // Loops without end, so this fade stops only when something kills or completes it.
        Tweens::Fade(*gameObject().GetOrAddComponent<CanvasGroup>(), 0, 0.5f)->SetLoops(-1);
    }
    void OnDisable() override {
        if (killed) *killed += Tweens::Kill(gameObject().GetComponent<CanvasGroup>());
    }
    void OnDestroy() override { Tweens::Complete(gameObject().GetComponent<CanvasGroup>()); }
};

TEST_F(TweenTest, GameTimeTweensStandStillAtTimeScaleZeroWhileUnscaledOnesGoOn) {
    float game = 0, real = 0;
    // Linear is set because the fixture's default, OutQuad, would give 0.75 instead of 0.5 at half
    // time.
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1, 1)->SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1)->SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    // 30 frames are 0.5 s. Only the unscaled tween uses them; the next 30 bring it to its end and
    // the game-time tween to its middle.
    Frames(30);
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_NEAR(game, 0.5f, 1e-4);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, DelayWritesNothingAndStartFiresWhenTheMotionBegins) {
    float v = 5;
    bool started = false;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 0.5f);
    t->SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        started = true;
        v = 7;  // read as the start value: the start values are taken when the motion begins
    });
    // Still inside the 0.5 s delay. The following 0.2 s pass its end and cover about 0.1 s of
    // motion, so v has left 7 on its way to 10.
    Run(0.4);
    EXPECT_FALSE(started);
    EXPECT_EQ(v, 5);
    Run(0.2);
    EXPECT_TRUE(started);
    EXPECT_GT(v, 7);
    Run(0.5);
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrderAcrossLoops) {
    std::vector<std::string> log;
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.25f);
    t->SetLoops(2, LoopType::Yoyo)
        .OnStart([&] { log.push_back("start"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    int updates = 0;
    t->OnUpdate([&] { ++updates; });
    // The first loop took 0.25 s, so the second has run for 0.05 s and v has only just turned back
    // from 1.
    Run(0.3);
    EXPECT_GT(v, 0.5f);  // on the way back
    Run(0.3);
    EXPECT_EQ(v, 0);  // an even number of yoyo loops ends where it began
    // The last loop also reports a step before the single completion, and a tween that ends by
    // itself still reports a kill as its final callback.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    // Two loops of 0.25 s take 30 frames, with an update in each.
    EXPECT_GE(updates, 30);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndlessOnesRunUntilCompleted) {
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 1);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // Two full loops and half of a third: each restart jumps back to 0, so the value is 5 and two
    // loops count as completed.
    Run(2.5);
    EXPECT_NEAR(v, 5, 1e-3);
    EXPECT_EQ(t->completedLoops(), 2);
    t->Complete();  // an endless tween ends at the end of the loop under way
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndInItsFirstFrame) {
    float v = 0;
    bool done = false;
    // Progress cannot be worked out by dividing by a duration of 0, so this tween has to write its
    // end value and complete in a single step.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 3, 0)->OnComplete([&] { done = true; });
    EXPECT_EQ(v, 0);  // nothing happens before the tween phase
    Frames(1);
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, RelativeAndFromEnds) {
    Vector3 p{1, 2, 3};
    // SetRelative makes the end value an offset from the start: (1, 2, 3) plus (10, 0, 0) gives
    // (11, 2, 3).
    Tweens::To([&] { return p; }, [&](Vector3 x) { p = x; }, Vector3(10, 0, 0), 0.5f)->SetRelative();
    Run(0.6);
    EXPECT_EQ(p, Vector3(11, 2, 3));
    float alpha = 1;
    // From swaps the ends, so alpha runs from the given 0 to its current 1. One frame covers 1/30
    // of the 0.5 s, which puts it near 0.033.
    Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.5f)->From().SetEase(Ease::Linear);
    Frames(1);
    EXPECT_LT(alpha, 0.1f);
    Run(0.6);
    EXPECT_EQ(alpha, 1);
}

TEST_F(TweenTest, CompleteByTargetRunsCompletionsAndLeavesTweensTheyStartRunning) {
    GameObject* go = world.Create("Label");
    Transform& tr = go->transform();
    int completions = 0;
    Tweens::Scale(tr, 2, 1)->OnComplete([&] {
        ++completions;
        // The scale tween is already ending when this runs. If it could still be found as active,
        // this call would run the same callback again and never come back.
        Tweens::Complete(&tr);  // re-entrant: completes nothing twice
        // The punch that follows a count: made by the completion, it keeps running.
        Tweens::PunchScale(tr, Vector3(0.1f, 0.1f, 0.1f), 0.3f, 1, 1);
    });
    Run(0.2);
    // Counts the scale tween alone: the punch made by its callback has the same target but is not
    // completed by the same call.
    EXPECT_EQ(Tweens::Complete(&tr), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tr.localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(Tweens::IsTweening(&tr));
    // The punch lasts 0.3 s, so it is under way here and over after the next run, with the scale
    // back at exactly 2.
    Run(0.1);
    EXPECT_NE(tr.localScale(), Vector3(2, 2, 2));
    Run(0.3);
    EXPECT_EQ(tr.localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweening(&tr));
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndIdsSelectGroups) {
    float a = 0, b = 0, c = 0;
    int completions = 0;
    auto done = [&] { ++completions; };
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 1)->SetId("count").OnComplete(done);
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 1)->SetId("count").OnComplete(done);
    GameObject* label = world.Create("Label");
    // An id may be text or an object's instance id; this one keeps the third tween out of the
    // group killed below.
    Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1, 1)->SetId(label->InstanceId()).OnComplete(done);
    Run(0.5);
    // Killing returns the number of tweens stopped, leaves their values where they are and runs no
    // completion. CompleteById, further down, moves c to its end and does run the callback.
    EXPECT_EQ(Tweens::KillById("count"), 2);
    EXPECT_EQ(completions, 0);
    float frozen = a;
    Run(0.2);
    EXPECT_EQ(a, frozen);
    EXPECT_EQ(Tweens::CompleteById(label->InstanceId()), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(Tweens::KillById("count"), 0);
}

TEST_F(TweenTest, CompletingDuringTheDelayStartsAndFinishesAtOnce) {
    // A panel hidden while its delayed show has not begun: the show's start and completion both run.
    std::vector<std::string> log;
    float alpha = 0;
    auto show = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1, 0.25f);
    show->SetDelay(1).OnStart([&] { log.push_back("start"); }).OnComplete([&] { log.push_back("complete"); });
    Run(0.5);
    // Half of the delay is left and the start callback has not run. Complete skips the rest but
    // keeps the order, start before complete.
    show->Complete();
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    // Passes the time at which the delayed motion would have begun and ended, to show that neither
    // callback runs twice.
    Run(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, TweenMadeDuringTheTweenPhaseFirstMovesInTheNextFrame) {
    float first = 0, second = 0;
    Tweens::To([&] { return first; }, [&](float v) { first = v; }, 1, 0.1f)->OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, 1)->SetEase(Ease::Linear);
    });
    // Stops at the frame in which the first tween ends and makes the second, with a limit of 100
    // frames.
    world.RunUntil([&] { return first == 1; }, 100, kFrame);
    EXPECT_EQ(second, 0);
    Frames(1);
    // One frame of a 1 s linear tween is 1/60; if the frame that made it counted too, the value
    // would be twice that.
    EXPECT_NEAR(second, 1.0f / 60, 1e-4);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = world.Create("Icon", &canvas->transform());
    Image* image = go->AddComponent<Image>();
    bool completed = false, updatedAfter = false, destroyed = false;
    // Each update copies the flag, so updatedAfter turns true only if an update runs once the icon
    // is gone.
    Tweens::Fade(*image, 0, 1)->OnComplete([&] { completed = true; }).OnUpdate([&] {
        updatedAfter = destroyed;
    });
    Tweens::Scale(go->transform(), 3, 1);
    Run(0.3);
    world.engine().Destroy(go);
    Frames(1);  // freed at the end of this frame
    destroyed = true;
    Run(1.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updatedAfter);
    // The fade and the scale must both have left the manager, although neither reached its end.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, StoppingTweensFromTeardownCallbacksIsSafe) {
    // Control calls before any tween exist make no manager.
    std::size_t objects = world.engine().ObjectCount();
    EXPECT_EQ(Tweens::Kill(&world), 0);
    EXPECT_EQ(world.engine().ObjectCount(), objects);

    int killed = 0;
    GameObject* go = world.Create("Blink");
    go->AddComponent<Blinker>()->killed = &killed;
    Frames(3);
    go->SetActive(false);
    EXPECT_EQ(killed, 1);
    go->SetActive(true);
    Frames(3);
    // The world (and with it the tween manager) is torn down with the blinking group still running; its
    // callbacks find either the manager or nothing.
}

TEST_F(TweenTest, PauseAndPlayByTarget) {
    GameObject* go = world.Create("Cursor");
    Tweens::LocalMoveX(go->transform(), 100, 1)->SetEase(Ease::Linear);
    Run(0.5);
    // A pause keeps the elapsed time: half of the 1 s motion is done, and after Play the other
    // half fits into the last 0.6 s.
    EXPECT_EQ(Tweens::Pause(&go->transform()), 1);
    float x = go->transform().localPosition().x;
    Run(0.5);
    EXPECT_EQ(go->transform().localPosition().x, x);
    Tweens::Play(&go->transform());
    Run(0.6);
    EXPECT_EQ(go->transform().localPosition().x, 100);
}

TEST_F(TweenTest, ShortcutsReachTheirEndValues) {
    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = world.Create("Widget", &canvas->transform());
    auto* image = go->AddComponent<Image>();
    auto* rect = go->GetComponent<RectTransform>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* slider = go->AddComponent<Slider>();
    image->SetFillAmount(0);
    Tweens::Fill(*image, 0.75f, 0.3f);
    Tweens::ColorTo(*image, Color(1, 0, 0, 0.5f), 0.3f);
    Tweens::Fade(*group, 0.25f, 0.3f);
    Tweens::SliderValue(*slider, 0.6f, 0.3f);
    // OutBack runs past its target before it settles, so an exact -80 shows that the last write is
    // the end value itself.
    Tweens::AnchorPosY(*rect, -80, 0.3f)->SetEase(Ease::OutBack);
    Tweens::LocalRotate(go->transform(), {0, 0, 90}, 0.3f);
    Run(0.35);
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(slider->value(), 0.6f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -80));
    EXPECT_NEAR(go->transform().localEulerAngles().z, 90, 1e-3);
}

// Punches and shakes must hand back exactly what they started from, also through yoyo loops.
TEST_F(TweenTest, PunchAndShakeEndExactlyOnTheStartValue) {
    GameObject* go = world.Create("Thing");
    Transform& t = go->transform();
    // 0.1 has no exact float form, so adding offsets and taking them off again could leave a
    // residue. The exact comparisons below hold only if the start value itself is written back.
    t.SetLocalPosition({1.25f, -3.5f, 0.1f});
    t.SetLocalScale({1, 1, 1});
    const Vector3 startPos = t.localPosition(), startScale = t.localScale();

    Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.4f, 1, 1)->SetLoops(2, LoopType::Yoyo);
    Tweens::PunchPosition(t, {0, 30, 0}, 0.3f, 10, 0.5f);
    Run(0.15);
    EXPECT_NE(t.localScale(), startScale);
    EXPECT_NE(t.localPosition(), startPos);
    // Goes past both ends: the punch position lasts 0.3 s and the two scale loops 0.8 s together.
    Run(1.0);
    EXPECT_EQ(t.localScale(), startScale);
    EXPECT_EQ(t.localPosition(), startPos);

    Tweens::ShakePosition(t, 1, 0.03f, 10, 1, false)->SetLoops(3, LoopType::Yoyo);
    Run(0.55);
    EXPECT_NE(t.localPosition(), startPos);
    // The strength limits each axis separately, so the longest offset is the diagonal of a cube,
    // 0.03 * sqrt(3) or about 0.052.
    EXPECT_LE((t.localPosition() - startPos).Magnitude(), 0.03f * std::sqrt(3.0f) + 1e-6f);
    Run(3);
    EXPECT_EQ(t.localPosition(), startPos);

    // Killed half-way, an endless shake still lands on the start when completed.
    auto endless = Tweens::ShakePosition(t, 0.5f, 2.0f);
    endless->SetLoops(-1, LoopType::Yoyo);
    Run(0.8);
    // With loops of 0.5 s, the second is under way at 0.8 s. Complete jumps to the end of that
    // loop, which is the start position again.
    endless->Complete();
    EXPECT_EQ(t.localPosition(), startPos);
}

TEST_F(TweenTest, ShakesRepeatForASeed) {
    auto run = [&](std::uint32_t seed) {
        GameObject* go = world.Create("Cam");
        // Seeding right before the shake makes the result depend on the seed and not on numbers
        // drawn by earlier runs. Those shakes last 1 s and are still active during the later runs.
        Tweens::SetRandomSeed(seed);
        Tweens::ShakePosition(go->transform(), 1, 1);
        Run(0.3);
        return go->transform().localPosition();
    };
    Vector3 a = run(99), b = run(99), c = run(100);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// A panel like the game's screens: it starts below the bottom screen edge and slides to its anchor in
// 0.25 s of unscaled time with cubic ease-out, while the game is paused.
TEST_F(TweenTest, PanelSlidesInFromTheBottomEdgeWhileTheGameIsPaused) {
    GameObject* canvas = world.Create("UIRoot");
    canvas->AddComponent<Canvas>();
    GameObject* panelObject = world.Create("Panel", &canvas->transform());
    auto* panel = panelObject->AddComponent<RectTransform>();
    panel->SetSizeDelta({600, 400});
    const float rootHeight = canvas->GetComponent<RectTransform>()->size().y;
    // With the pivot at half height this is 400 * 0.5 + 1080 / 2 = 740 below the centre, which
    // puts the panel's top edge on the bottom screen edge.
    const Vector2 bottomEdge{0, -(panel->size().y * panel->pivot().y + rootHeight / 2)};
    ASSERT_EQ(bottomEdge, Vector2(0, -740));
    panel->SetAnchoredPosition(bottomEdge);

    Time::SetTimeScale(0);
    bool shown = false;
    Tweens::AnchorPos(*panel, {0, 0}, 0.25f)->SetEase(Ease::OutCubic).SetUnscaled().OnComplete([&] {
        shown = true;
    });
    std::vector<float> ys;
    // 0.25 s are exactly 15 frames, so the last pass must both land on the anchor and run the
    // completion.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        ys.push_back(panel->anchoredPosition().y);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 0));
    for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]);
    // Cubic ease-out: most of the way is covered in the first half.
    EXPECT_GT(ys[6], -740 * 0.2f);
    // The panel's rectangle on screen is at its anchor: centred.
    EXPECT_FLOAT_EQ(panel->ScreenCenter().y, 540);
    EXPECT_EQ(Time::deltaTime(), 0);
}

}  // namespace
