/*
 * Runs the desktop window: opens SDL and the GL context, then works from two engine hooks. The
 * input hook drains SDL's event queue into UI pointers, pause, quit and resize; the render hook
 * draws and swaps. width_ and height_ hold the drawable size in pixels, which Resized sets and the
 * pointer conversion and drawing read. Pausing follows focused_ and minimised_ together. The GL
 * back end is made after the context and has to be gone before the context is deleted.
 */
#include "GameWindow.h"

#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/KeyboardInput.h"

namespace engine {

namespace {

// Finger ids are masked to zero or more, so -1 cannot clash with a touch.
constexpr int kMousePointer = -1;

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height,
                                             std::string* whyNot) {
    auto fail = [&](const std::string& why) {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The message is copied before the clean-up, which could overwrite SDL's last error.
        std::string why = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string why = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GL_SetSwapInterval(1);
    // From here w owns the window and context, so the failure return below cleans up through the
    // destructor. SDL has just made the new context current, which the back end needs when it is
    // created.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->window_ = window;
    w->context_ = context;
    w->backend_ = std::make_shared<GlRenderBackend>();
    if (!w->backend_->ok()) return fail("the renderer did not start: " + w->backend_->error());
    Graphics::SetBackend(w->backend_);
    w->Resized();
    return w;
}

GameWindow::~GameWindow() {
    Detach();
    // Another window may have installed its own back end since; that one is left in place.
    if (&Graphics::backend() == backend_.get()) Graphics::SetBackend(nullptr);
    backend_.reset();  // its GPU objects go while the context is still there
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::Attach(Engine& engine) {
    // Drops earlier hooks first, so attaching twice does not pump or draw twice per frame.
    Detach();
    engine_ = &engine;
    inputHook_ = engine.AddHook(FramePhase::Input, [this] { PumpEvents(); });
    renderHook_ = engine.AddHook(FramePhase::Render, [this] { Present(); });
}

void GameWindow::Detach() {
    if (!engine_) return;
    engine_->RemoveHook(FramePhase::Input, inputHook_);
    engine_->RemoveHook(FramePhase::Render, renderHook_);
    engine_ = nullptr;
}

void GameWindow::Resized() {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
    // A zero size is not passed on, so the screen keeps its last usable resolution.
    if (width_ <= 0 || height_ <= 0) return;
    Screen::SetResolution(width_, height_);
    Graphics::SetScreenSize(width_, height_);
}

// The array belongs to SDL and changes as events are pumped. Scancodes name key positions, so the
// WASD block stays in place on other keyboard layouts.
bool GameWindow::KeyHeld(CarKey key) const {
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    switch (key) {
        case CarKey::Throttle:
            return k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W];
        case CarKey::Brake:
            return k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S];
        case CarKey::Left:
            return k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A];
        case CarKey::Right:
            return k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D];
        case CarKey::Handbrake:
            return k[SDL_SCANCODE_SPACE];
        case CarKey::Boost:
            return k[SDL_SCANCODE_LSHIFT] || k[SDL_SCANCODE_RSHIFT];
    }
    return false;
}

void GameWindow::PumpEvents() {
    // The scene's car manager takes the keyboard as soon as a scene has one.
    if (engine_)
        for (CarSceneManager* m : engine_->FindObjectsOfType<CarSceneManager>())
            if (!m->useKeyboard) {
                // useKeyboard also marks a manager as wired, so the callback is set once and not
                // each frame.
                m->SetKeyboard([this](CarKey k) { return KeyHeld(k); });
                m->useKeyboard = true;
            }
    auto toScreen = [this](float x, float y) {
        // SDL counts rows from the top in window points; the UI counts pixels from the bottom.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
        // With an 800x600 window on a 1600x1200 drawable, a click at (100, 50) becomes (200,
        // 1100).
        float sx = ww > 0 ? static_cast<float>(width_) / ww : 1,
              sy = wh > 0 ? static_cast<float>(height_) / wh : 1;
        return Vector2(x * sx, height_ - y * sy);
    };
    // Focus and minimising arrive as separate events. The engine hears only about a change of the
    // combined state, so losing focus and then minimising pauses once, and resuming needs both
    // undone.
    auto pause = [this](bool focused, bool minimised) {
        bool wasPaused = !focused_ || minimised_;
        focused_ = focused, minimised_ = minimised;
        bool paused = !focused_ || minimised_;
        if (engine_ && paused != wasPaused) engine_->SetApplicationPaused(paused);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        EventSystem* ui = EventSystem::current();
        switch (e.type) {
            case SDL_QUIT:
                if (engine_) engine_->Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Resized();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        pause(false, minimised_);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        pause(true, minimised_);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(focused_, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        pause(focused_, false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding the key sends repeats, which are ignored.
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) escapePressed.Invoke();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also send made-up mouse events for touches; those are skipped because
                // the finger events below already report them.
                if (ui && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    ui->PointerDown(kMousePointer,
                                    toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ui && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    ui->PointerUp(kMousePointer,
                                  toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ui && e.motion.which != SDL_TOUCH_MOUSEID)
                    ui->PointerMove(kMousePointer,
                                    toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (!ui) break;
                // Keeps the low 31 bits, so the id fits an int and is never negative.
                int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                // Finger positions run from 0 to 1 with y from the top: (0.25, 0.25) on 1280x720
                // becomes (320, 540).
                Vector2 p(e.tfinger.x * width_, (1 - e.tfinger.y) * height_);
                if (e.type == SDL_FINGERDOWN)
                    ui->PointerDown(id, p);
                else if (e.type == SDL_FINGERUP)
                    ui->PointerUp(id, p);
                else
                    ui->PointerMove(id, p);
                break;
            }
            default:
                break;
        }
    }
}

void GameWindow::Present() {
    if (minimised_) return;
    Graphics::RenderScreen();
    backend_->PresentScreen(width_, height_);
    // The swap comes last, since it is what shows the finished back buffer; with a swap interval
    // of 1 it can also wait for the display's refresh.
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
