/*
 * Keeps a copy of the watched UI rectangle and, in LateUpdate, measures again when the live one
 * differs in size or position. A measurement fills the static orientation and rectangle, sets
 * screenRatio, tells the size listeners and then calls scaleRatio, which depends on the
 * screenRatio just set. Aspect and orientation come from the UI rectangle, while the reduced
 * whole-number ratio comes from the screen's pixels. The two results are static, so with several
 * components the latest to measure sets them for everyone.
 */
#include "framework/ui/ScreenUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

ScreenUtils::ScreenOrientation ScreenUtils::currentOrientation = ScreenUtils::ScreenOrientation::Portrait;
ScreenUtils::UIScreenRect ScreenUtils::uiScreenRect;

namespace {

// Shortest text that reads back as the same float ("1", "0.96", "2.2222223").
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer has to give the length.
    return std::string(buffer, result.ptr);
}

// Squared distance needs no root: 1e-10 means points less than 0.00001 apart count as the same.
// Floats between 1024 and 2048 are about 0.00012 apart, so at that size even the smallest change
// counts as a move.
bool SameSpot(const engine::Vector2& a, const engine::Vector2& b) {
    engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

const char* ScreenUtils::OrientationName(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Landscape ? "Landscape" : "Portrait";
}

int ScreenUtils::Factor(int a, int b) {
    a = std::abs(a);
    b = std::abs(b);
    // Euclid's algorithm: 1920 and 1080 leave 840, then 240, 120 and 0, so the divisor is 120. Two
    // zeros skip the loop and give 0, which a caller must not divide by.
    while (b != 0) {
        int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::vector<ScreenUtils::DeviceScreenRatioScale> ScreenUtils::StandardRatioTable() {
    return {
        {"21:9", {21, 9}, 0.8f},
        {"18:9", {18, 9}, 0.6f},
        {"15:9", {15, 9}, 0.4f},
        {"12:9", {12, 9}, 0.0f},
    };
}

void ScreenUtils::OnValidate() {
    if (!canvasScaler) canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
    if (deviceScreenRatioScales.empty()) deviceScreenRatioScales = StandardRatioTable();
    // Names are rebuilt on every edit, so a typed name is overwritten and cannot disagree with its
    // ratio.
    for (auto& row : deviceScreenRatioScales)
        row.name = std::to_string(row.ratio.x) + ":" + std::to_string(row.ratio.y);
}

void ScreenUtils::Awake() {
    if (!uiRectTransform) uiRectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!uiRectTransform) {
        // Without a rectangle of its own, the component watches the first one found below it.
        for (auto* rect : gameObject().GetComponentsInChildren<engine::RectTransform>(true)) {
            if (&rect->gameObject() == &gameObject()) continue;
            uiRectTransform = rect;
            break;
        }
    }
}

void ScreenUtils::LateUpdate() {
    if (!uiRectTransform) return;
    engine::Rect seen = uiRectTransform->rect();
    if (SameSpot(seen.size(), uiRect.size()) && SameSpot(seen.position(), uiRect.position())) return;
    // Stored before the size test, so an empty rectangle is remembered but not measured; the last
    // orientation and ratio stand until it has an area again.
    uiRect = seen;
    if (seen.width > 0 && seen.height > 0) {
        // Called for its log lines; the layout steps below do not use the diagonal.
        DeviceDiagonalSizeInInches();
        UpdateUIScreenRect();
    }
}

float ScreenUtils::DeviceDiagonalSizeInInches() {
    float dpi = engine::Screen::dpi();
    float inches = 0;
    // A device that reports no density would give an infinite diagonal; call it unknown instead.
    if (dpi > 0) {
        // Pixels over density give inches: 1080 by 1920 at 400 dpi is 2.7 by 4.8, a diagonal of
        // about 5.5, which stays under the 6.5 tablet line.
        float w = static_cast<float>(engine::Screen::width()) / dpi;
        float h = static_cast<float>(engine::Screen::height()) / dpi;
        inches = std::sqrt(h * h + w * w);
    }
    engine::Log::Info("Getting device inches: " + FloatText(inches));
    if (inches > 6.5f) engine::Log::Info("Tablets: " + FloatText(inches));
    return inches;
}

void ScreenUtils::UpdateUIScreenRect() {
    uiScreenRect.size = uiRect.size();
    uiScreenRect.position = uiRect.min();

    int width = engine::Screen::width();
    int height = engine::Screen::height();
    // A headless run has a 0 by 0 screen, whose divisor is 0: keep the ratio unreduced then.
    int g = Factor(width, height);
    if (g == 0) g = 1;
    float a = static_cast<float>(width / g);
    float b = static_cast<float>(height / g);

    // A square rectangle counts as portrait. The swapped order puts the long side first: a 1080 by
    // 1920 screen has divisor 120, so a is 9, b is 16 and portrait stores 16:9.
    if (uiRect.width > uiRect.height) {
        currentOrientation = ScreenOrientation::Landscape;
        // A zero side leaves the previous screenRatio in place instead of dividing by zero.
        if (uiRect.height > 0) screenRatio = uiRect.width / uiRect.height;
        uiScreenRect.ratio = {a, b};
    } else {
        currentOrientation = ScreenOrientation::Portrait;
        if (uiRect.width > 0) screenRatio = uiRect.height / uiRect.width;
        uiScreenRect.ratio = {b, a};
    }
    // Listeners run before the table is applied: they see the new orientation and ratio, but the
    // scaler still has its earlier match.
    onSizeChanged.Invoke(uiRect.size());
    float value = scaleRatio();
    engine::Log::Info(std::string("Screen ") + OrientationName(currentOrientation) + " scaleRatio " +
                      FloatText(value));
}

float ScreenUtils::scaleRatio() {
    const DeviceScreenRatioScale* row = nullptr;
    for (const auto& candidate : deviceScreenRatioScales) {
        // The comparison is strict, so a ratio equal to a row falls through to the next. With the
        // standard rows, 16:9 (1.78) passes 21:9 and 18:9 and takes 15:9 with match 0.4; exactly
        // 18:9 takes that row too.
        if (candidate.ratioScale() < screenRatio) {
            row = &candidate;
            break;
        }
    }
    // A screen below every row (4:3 and squarer) takes the narrowest row. In a table authored longest
    // first that is the last row, not the first, which would give a tablet the longest phones' match.
    if (!row) {
        for (const auto& candidate : deviceScreenRatioScales)
            if (!row || candidate.ratioScale() < row->ratioScale()) row = &candidate;
    }
    if (row && canvasScaler) canvasScaler->SetMatchWidthOrHeight(row->scale);

    // The bands have fixed limits and do not follow the table. A 4:3 screen (1.33) gets 1.12, 16:9
    // (1.78) gets 1.0, 18:9 gets 0.96 and 19.5:9 (2.17) gets 0.9. A ratio of 1 or less returns
    // 1.22 and raises no event.
    double r = screenRatio;
    if (r <= 1.0) return 1.22f;
    if (r <= 1.44) {
        is129.Invoke(1.12f);
        return 1.12f;
    }
    if (r <= 1.68) {
        is159.Invoke(1.02f);
        return 1.02f;
    }
    if (r <= 1.79) {
        is159.Invoke(1.0f);
        return 1.0f;
    }
    if (r <= 2.01) {
        is189.Invoke(0.96f);
        return 0.96f;
    }
    if (r <= 2.07) {
        is189.Invoke(0.95f);
        return 0.95f;
    }
    is219.Invoke(0.9f);
    return 0.9f;
}
