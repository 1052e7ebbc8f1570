/*
 * Drives a shared game window with synthetic SDL events and checks how the engine and the UI
 * react. Each test gets its own world, whose engine is attached to the window in set-up and
 * detached in tear-down, while the window itself lives on. Input is queued first, and a call to
 * the world's Frame() must follow before the result is checked. Where the window can't be opened,
 * the tests are skipped instead of failing.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/KeyboardInput.h"
#include "platform/window/GameWindow.h"
#include "tests/support/TestWorld.h"
#include "tests/window/SharedWindow.h"

// The window on SDL's off-screen video driver: real SDL events in, the engine's and the UI's reactions out.
class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        window = window_test::SharedWindow(why);
        // The skip returns from SetUp at once, so no world is made and the test body doesn't run.
        if (!window) GTEST_SKIP() << "no off-screen SDL window with OpenGL ES 3 here: " << why;
        world = std::make_unique<testing_support::TestWorld>();
        window->Attach(world->engine());
    }
    // Runs after a skipped set-up too, hence the null check. Detaching comes before the reset
    // because the window outlives the engine it was attached to.
    void TearDown() override {
        if (window) window->Detach();
        world.reset();
    }

    // SDL copies the event into its queue, so passing a local is fine.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        Push(e);
    }

    engine::GameWindow* window = nullptr;
    std::unique_ptr<testing_support::TestWorld> world;
};

TEST_F(GameWindowTest, TheScreenTakesTheWindowsSize) {
    EXPECT_EQ(engine::Screen::width(), window->width());
    EXPECT_EQ(engine::Screen::height(), window->height());
    EXPECT_EQ(engine::Graphics::screenWidth(), window->width());
}

TEST_F(GameWindowTest, FocusLossAndMinimisingPauseTheApplicationUntilBothAreOver) {
    struct Step {
        Uint8 event;
        bool paused;
    };
    // Focus and minimising count separately: after MINIMIZED and FOCUS_LOST, RESTORED clears only
    // one of the two, so the application stays paused until FOCUS_GAINED.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},  {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_RESTORED, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    // Counts transitions, not events: six steps give pause, resume, pause, resume, as the fourth
    // and fifth leave the state unchanged.
    int changes = 0;
    world->engine().applicationPauseChanged.Add([&](bool) { ++changes; });
    for (const Step& s : steps) {
        WindowEvent(s.event);
        world->Frame();
        EXPECT_EQ(world->engine().applicationPaused(), s.paused) << "after event " << int(s.event);
    }
    EXPECT_EQ(changes, 4) << "one pause and one resume per spell away";
}

TEST_F(GameWindowTest, EscRaisesThePauseAndTheMouseClicksTheUiWhereItPoints) {
    int escapes = 0;
    // The window outlives the test, so the handler goes with the count it writes to.
    const auto token = window->escapePressed.Add([&] { ++escapes; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    world->Frame();
    window->escapePressed.Remove(token);
    EXPECT_EQ(escapes, 1);

    // A button over the top half of the screen.
    engine::GameObject* canvas = world->Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* top = world->Create("Top", &canvas->transform());
    auto* rt = top->AddComponent<engine::RectTransform>();
    // UI anchors measure y upwards, so 0.5 to 1 is the top half; the zero size delta adds no
    // margin.
    rt->SetAnchors({0, 0.5f}, {1, 1});
    rt->SetSizeDelta({0, 0});
    top->AddComponent<engine::Image>();
    int clicks = 0;
    top->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
    world->Create("EventSystem")->AddComponent<engine::EventSystem>();
    world->Frame();

    // SDL measures y downwards from the top: in a window 48 high, y = 44 misses the button and y =
    // 4 hits it.
    const int h = window->height();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, h - 4);  // near the bottom of the window: below the button
    Mouse(SDL_MOUSEBUTTONUP, 10, h - 4);
    world->Frame();
    EXPECT_EQ(clicks, 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 4);  // near the top
    Mouse(SDL_MOUSEBUTTONUP, 10, 4);
    world->Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GameWindowTest, TheScenesCarManagerTakesTheKeyboard) {
    auto* manager = world->Create("Cars")->AddComponent<engine::CarSceneManager>();
    EXPECT_FALSE(manager->useKeyboard);
    world->Frame();
    // The flag starts false and is turned on during the frame, with no call from the test.
    EXPECT_TRUE(manager->useKeyboard);
    EXPECT_FALSE(window->KeyHeld(engine::CarKey::Throttle)) << "nothing is pressed";
}
