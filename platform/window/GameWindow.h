#pragma once

#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

class Engine;
class GlRenderBackend;
enum class CarKey;

// The desktop window: an SDL2 window with an OpenGL ES 3 context, drawn by the GL back end. Attached to an
// engine it pumps the window's events in the input phase and shows each frame in the render phase:
// - size changes update the screen facts and the screen surface;
// - the keyboard drives the player car through the vehicle package's keyboard source (arrows or WASD,
//   space handbrake, shift nitro), and Esc raises escapePressed;
// - mouse buttons and touches become pointer events of the current UI event system (the mouse as
//   pointer -1, touches from 0);
// - losing focus or being minimised pauses the application, getting it back resumes it;
// - closing the window quits the engine.
class GameWindow {
  public:
    // A window of width x height pixels with a current GL context, or nullptr (why in *whyNot) when
    // there is no display.
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height,
                                            std::string* whyNot = nullptr);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hooks the window into an engine's frame (once; the engine must outlive the window or be detached).
    void Attach(Engine& engine);
    void Detach();
    // Whether a driving key is held now.
    bool KeyHeld(CarKey key) const;
    // Size of the drawable area in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The renderer drawing into the window.
    GlRenderBackend& backend() { return *backend_; }
    // Raised when Esc is pressed (the game's pause).
    Event<> escapePressed;

  private:
    GameWindow() = default;
    void PumpEvents();
    void Present();
    void Resized();

    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    std::shared_ptr<GlRenderBackend> backend_;
    Engine* engine_ = nullptr;
    EventToken inputHook_ = 0, renderHook_ = 0;
    bool focused_ = true, minimised_ = false;
};

}  // namespace engine
