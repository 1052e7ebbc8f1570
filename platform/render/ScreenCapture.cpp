/*
 * Renders the screen afresh and then either encodes it to a PNG file or copies it into a texture.
 * The file route waits for the frame's end when an engine is running; the texture route is
 * immediate.
 */
#include "ScreenCapture.h"

#include <memory>
#include <vector>

#include "Graphics.h"
#include "ImageConversion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

void WriteScreen(const std::string& path) {
    Graphics::RenderScreen();
    if (!ImageConversion::WriteFile(path, ImageConversion::EncodeToPNG(Graphics::screen())))
        Log::Error("Screen capture could not be written: " + path);
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    Engine* e = Engine::Current();
    // Without a running engine there is no frame end to wait for, so the file is written at once.
    if (!e) {
        WriteScreen(path);
        return;
    }
    // A one-shot hook at the end of the frame; it removes itself after writing.
    auto token = std::make_shared<EventToken>(0);
    *token = e->AddHook(FramePhase::FrameEnd, [e, token, path] {
        // The token is shared because its value arrives only when AddHook returns, after this
        // lambda has captured the pointer.
        e->RemoveHook(FramePhase::FrameEnd, *token);
        WriteScreen(path);
    });
}

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
    Graphics::RenderScreen();
    const RenderTexture& s = Graphics::screen();
    auto t = std::make_shared<Texture>(s.width(), s.height());
    t->ReadPixels(s, {0, 0, s.width(), s.height()}, 0, 0);
    t->Apply();
    return t;
}

}  // namespace engine
