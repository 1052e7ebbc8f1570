#include "platform/ui/Screen.h"

#include <limits>
#include <string>

#include "platform/engine/CheckedNumber.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 160;
    Rect safeArea{0, 0, 1920, 1080};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
Rect Screen::safeArea() {
    return State().safeArea;
}
ScreenOrientation Screen::orientation() {
    return State().orientation;
}

void Screen::SetResolution(int width, int height) {
    // 0 by 0 is a headless run without a screen (layouts check for it); a negative size is a broken report.
    if (width < 0 || height < 0) {
        Log::Warning("Screen: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused; kept " + std::to_string(State().width) + " x " +
                     std::to_string(State().height));
        return;
    }
    auto& s = State();
    s.width = width;
    s.height = height;
    s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    s.orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetDpi(float dpi) {
    // 0 stands for "not reported"; below that, or not a number at all, is a broken report.
    if (!CheckedNumber::Within(dpi, 0.0f, std::numeric_limits<float>::max())) {
        Log::Warning("Screen: dpi " + std::to_string(dpi) + " refused; kept " + std::to_string(State().dpi));
        return;
    }
    State().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}
void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
