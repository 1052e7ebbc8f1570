#pragma once

#include <cstdlib>
#include <string>

#include "platform/window/GameWindow.h"

namespace window_test {

// The one window of the test program, on SDL's off-screen driver, never closed: closing it unloads the GL
// driver, which leaves the leak checker unable to name what the driver keeps. nullptr (why in *why) where
// there is no off-screen SDL window with OpenGL ES 3.
inline engine::GameWindow* SharedWindow(std::string& why) {
    static std::string reason;
    static engine::GameWindow* kept = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return engine::GameWindow::Open("test", 64, 48, &reason).release();
    }();
    why = reason;
    return kept;
}

}  // namespace window_test
