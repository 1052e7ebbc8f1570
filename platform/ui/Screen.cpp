#include "platform/ui/Screen.h"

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
    auto& s = State();
    s.width = width;
    s.height = height;
    s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    s.orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetDpi(float dpi) {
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
