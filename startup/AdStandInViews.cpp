/*
 * Mirrors the ad views on the shared board as labelled grey rectangles on a canvas of its own.
 * Each LateUpdate first brings the ads runtime's metrics in line with the screen, then turns the
 * shown views into pixel places and labels. Objects are rebuilt only when the list of labels
 * changes, while their places are written every frame. The lists of views, places, labels and
 * placeholders run in parallel, so one index means the same ad in all of them.
 */
#include "startup/AdStandInViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/sdk/harness/AdViewBoard.h"
#include "platform/sdk/harness/SdkProfile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"

namespace {

using engine::sdk::ShownAdView;

// A placeholder's place on the screen in pixels: its lower-left corner and size (the UI's y grows up).
struct Place {
    float x, y, w, h;
};

// Works from the top-left corner, then flips y for the UI. With a 1080 x 2340 screen at scale 3, a
// 320 x 50 view anchored Bottom is 960 x 150, left 60, top 2190, so its y is 2340 - 2190 - 150 =
// 0.
Place PlaceOf(const ShownAdView& view, float scale, float screenW, float screenH) {
    if (view.fullScreen) return {0, 0, screenW, screenH};
    const float w = std::min(screenW, view.widthDp * scale), h = std::min(screenH, view.heightDp * scale);
    // Centred values come first; an anchor below replaces only the axis it names, so Top keeps the
    // horizontal centring.
    float left = (screenW - w) / 2, top = (screenH - h) / 2;  // from the top-left corner
    // An explicit position wins over the anchor and is not clamped to the screen.
    if (view.topLeftDp) {
        left = static_cast<float>(view.topLeftDp->first) * scale;
        top = static_cast<float>(view.topLeftDp->second) * scale;
    } else {
        using A = ShownAdView::Anchor;
        const A a = view.anchor;
        if (a == A::TopLeft || a == A::BottomLeft) left = 0;
        if (a == A::TopRight || a == A::BottomRight) left = screenW - w;
        if (a == A::Top || a == A::TopLeft || a == A::TopRight) top = 0;
        if (a == A::Bottom || a == A::BottomLeft || a == A::BottomRight) top = screenH - h;
    }
    return {left, screenH - top - h, w, h};
}

engine::GameObject* UiObject(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// A line of the placeholder's words across a share of its height.
void Line(engine::Engine& engine, engine::GameObject* on, const std::string& text, float bottom, float top,
          float fontSize) {
    engine::GameObject* go = UiObject(engine, "Txt", &on->transform());
    auto* rect = go->GetComponent<engine::RectTransform>();
    // Stretched anchors with a zero size delta make the text fill its band, so it follows the
    // placeholder's size without being set again.
    rect->SetAnchors({0, bottom}, {1, top});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetRichText(false);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor({0.08f, 0.09f, 0.12f, 1});
    label->SetFontSize(fontSize);
    label->SetRaycastTarget(false);
    label->SetText(text);
}

}  // namespace

engine::Handle<AdStandInViews> AdStandInViews::Instance;

void AdStandInViews::EnsureBuilt(engine::Engine& engine) {
    if (Instance) return;
    engine::GameObject* go = UiObject(engine, "AdStandInViews", nullptr);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    // The canvas has no parent and must outlast scene loads, since Instance stops a second one
    // from being built.
    engine.DontDestroyOnLoad(go);
    Instance = go->AddComponent<AdStandInViews>();
}

void AdStandInViews::FollowScreen() {
    auto runtime = engine::sdk::ads::AdsRuntime::Current();
    if (!runtime) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Without a usable size the runtime keeps its previous metrics.
    if (w <= 0 || h <= 0) return;
    engine::sdk::ads::DeviceMetrics m = runtime->deviceMetrics();
    if (m.screenWidthPx == w && m.screenHeightPx == h) return;
    // The short side makes the scale independent of orientation: 1080 x 2340 and 2340 x 1080 both
    // give 1080 / 360 = 3 before the clamp.
    m.deviceScale =
        std::clamp(static_cast<float>(std::min(w, h)) / kShortSideDp,
                   engine::sdk::SdkProfile::kLowestDeviceScale, engine::sdk::SdkProfile::kHighestDeviceScale);
    m.screenWidthPx = m.safeAreaWidthPx = w;
    m.screenHeightPx = m.safeAreaHeightPx = h;
    // The safe area becomes the whole screen, with no inset.
    m.safeAreaXPx = m.safeAreaYPx = 0;
    runtime->SetDeviceMetrics(m);
}

void AdStandInViews::LateUpdate() {
    // Must come before the scale is read, so a resize affects this frame's places.
    FollowScreen();
    auto runtime = engine::sdk::ads::AdsRuntime::Current();
    const float scale = runtime ? runtime->deviceMetrics().deviceScale : 1.0f;
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    const std::vector<ShownAdView> views = engine::sdk::AdViewBoard::Shared().Shown();

    std::vector<std::string> wanted;
    std::vector<Place> places;
    for (const ShownAdView& view : views) {
        const Place p = PlaceOf(view, scale, screenW, screenH);
        places.push_back(p);
        // The label holds kind and size but no position, so a view that only moves keeps its
        // object.
        wanted.push_back(view.fullScreen ? view.kind
                                         : view.kind + " " + std::to_string(view.widthDp) + " x " +
                                               std::to_string(view.heightDp));
    }
    if (wanted != drawn_) {
        for (auto& old : placeholders_)
            if (old) gameObject().engine().Destroy(old.get());
        placeholders_.clear();
        for (std::size_t i = 0; i < views.size(); ++i) {
            engine::GameObject* go =
                UiObject(gameObject().engine(), "TestAd" + std::to_string(i + 1), &transform());
            go->AddComponent<engine::Image>()->SetColor({0.72f, 0.76f, 0.82f, 1});
            Line(gameObject().engine(), go, "TEST AD", 0.5f, 0.9f, 30);
            Line(gameObject().engine(), go, wanted[i], 0.1f, 0.5f, 24);
            placeholders_.emplace_back(go);
        }
        drawn_ = wanted;
    }
    // Sizes match here even without a rebuild, because equal label lists have equal lengths.
    for (std::size_t i = 0; i < placeholders_.size(); ++i) {
        if (!placeholders_[i]) continue;
        auto* rect = placeholders_[i]->GetComponent<engine::RectTransform>();
        // Anchors and pivot at the lower-left corner make the size delta the full size and the
        // anchored position the corner that Place holds.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({places[i].w, places[i].h});
        rect->SetAnchoredPosition({places[i].x, places[i].y});
    }
}
