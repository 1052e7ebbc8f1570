/*
 * Works on one process-wide state holding the back end, the screen surface and the ambient colour.
 * RenderScreen collects cameras from the current engine, sorts them, lets each draw into the
 * screen and then has the back end add the overlay. Both Blit overloads wrap their source in a
 * pixel reader and hand it to the same resampler. Nothing here locks, so calls from several
 * threads need their own ordering.
 */
#include "Graphics.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Camera.h"
#include "NullRenderBackend.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct State {
    std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    std::unique_ptr<RenderTexture> screen = std::make_unique<RenderTexture>(kDefaultWidth, kDefaultHeight);
    Color ambient{0.42f, 0.45f, 0.5f, 1};
};

// Built on the first call, so it also works from other files' static initialisers.
State& state() {
    static State s;
    return s;
}

// Bilinear resampling between two pixel sources, texel centres aligned.
void Resample(int sw, int sh, const std::function<Color32(int, int)>& src, RenderTexture& dst) {
    // An empty source leaves dst as it was; the clamps below need at least one texel.
    if (sw <= 0 || sh <= 0) return;
    const int dw = dst.width(), dh = dst.height();
    for (int y = 0; y < dh; ++y) {
        // Doubling 2 rows to 4 gives -0.25, 0.25, 0.75 and 1.25.
        float fy = (y + 0.5f) * sh / dh - 0.5f;
        // Rounds down, not toward zero: -0.25 gives row -1 with weight 0.75, and at() then clamps
        // row -1 to row 0.
        int y0 = static_cast<int>(std::floor(fy));
        float ty = fy - y0;
        for (int x = 0; x < dw; ++x) {
            float fx = (x + 0.5f) * sw / dw - 0.5f;
            int x0 = static_cast<int>(std::floor(fx));
            float tx = fx - x0;
            auto at = [&](int px, int py) {
                return src(std::clamp(px, 0, sw - 1), std::clamp(py, 0, sh - 1));
            };
            Color32 c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
            auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
                float top = a + (b - a) * tx;
                float bottom = c + (d - c) * tx;
                // Both weights lie in 0..1, so the rounded result stays within a byte.
                return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            };
            dst.SetPixel32(x, y,
                           Color32(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                                   mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)));
        }
    }
}

}  // namespace

RenderBackend& Graphics::backend() {
    return *state().backend;
}

void Graphics::SetBackend(std::shared_ptr<RenderBackend> backend) {
    // References taken from backend() earlier stay valid only while someone else still holds the
    // old back end.
    state().backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

int Graphics::screenWidth() {
    return state().screen->width();
}

int Graphics::screenHeight() {
    return state().screen->height();
}

void Graphics::SetScreenSize(int width, int height) {
    // Makes a new surface even at an unchanged size: the old picture is dropped and references
    // from screen() end here.
    state().screen = std::make_unique<RenderTexture>(std::max(1, width), std::max(1, height));
}

RenderTexture& Graphics::screen() {
    return *state().screen;
}

void Graphics::RenderScreen() {
    Engine* e = Engine::Current();
    if (!e) return;
    std::vector<Camera*> cams;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->renderType() == CameraRenderType::Base && !c->targetTexture())
            cams.push_back(c);
    // Lower depths draw first, so later cameras go over them; equal depths keep the order in which
    // they were found.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Without a camera the screen is black, not what earlier frames left.
    if (cams.empty()) backend().Clear(screen(), Color::black());
    for (Camera* c : cams) c->RenderInto(screen());
    // Comes last so the cameras can't paint over it, and runs even when there are none.
    backend().RenderOverlay(screen());
}

Color Graphics::ambientLight() {
    return state().ambient;
}

void Graphics::SetAmbientLight(const Color& c) {
    state().ambient = c;
}

void Graphics::Blit(const Texture& source, RenderTexture& destination) {
    Resample(
        source.width(), source.height(), [&](int x, int y) { return source.GetPixel32(x, y); }, destination);
}

void Graphics::Blit(const RenderTexture& source, RenderTexture& destination) {
    // Resampling in place would read pixels already overwritten.
    if (&source == &destination) return;
    Resample(
        source.width(), source.height(), [&](int x, int y) { return source.GetPixel32(x, y); }, destination);
}

void Graphics::Reset() {
    // Takes the default from a temporary State, so the colour is written in one place.
    state().ambient = State{}.ambient;
    state().backend = std::make_shared<NullRenderBackend>();
    state().screen = std::make_unique<RenderTexture>(kDefaultWidth, kDefaultHeight);
}

}  // namespace engine
