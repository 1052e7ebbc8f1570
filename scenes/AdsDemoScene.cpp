/*
 * Builds the ads test screen in code: the ads manager objects, then one canvas with a button grid,
 * a position list, a dimmed overlay, two native ad panels and the strip under a banner. The
 * helpers at the top each create an object, give it a rect and its parts, and hand back the
 * component for wiring. Build stores those components in the fields of the DemoManager and the
 * layout helper. Objects whose components read their fields on waking are switched off first,
 * filled in, and switched on last, so that order must be kept.
 */
#include "scenes/AdsDemoScene.h"

#include <string>

#include "ads/AdLayoutHelper.h"
#include "ads/AdmobNativeController.h"
#include "ads/AdmobNetworkController.h"
#include "ads/AdsManager.h"
#include "ads/DemoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/GameRoot.h"
#include "scenes/ScreenParts.h"

namespace {

namespace ads = Korvath::Base::Ads;

// Adds the rect at creation, so the layout helpers used on these objects, such as Span, find one
// to set. A null parent puts the object at the top of the scene, as for the canvas.
engine::GameObject* UiObject(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

engine::RichTextLabel* Label(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                             const std::string& text = {}) {
    auto* label = UiObject(engine, name, parent)->AddComponent<engine::RichTextLabel>();
    label->SetText(text);
    return label;
}

// A dark button with its name written across it.
engine::Button* MakeButton(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->AddComponent<engine::Image>()->SetColor(screen_parts::kButtonFace);
    auto* button = go->AddComponent<engine::Button>();
    // The caption is a child stretched over the face, so it follows whatever size the button is
    // given later by Place or the grid.
    engine::RichTextLabel* caption =
        screen_parts::OnButton(screen_parts::Stretch(Label(engine, "Text", &go->transform(), name)));
    caption->SetFontSize(20);
    return button;
}

// Spreads a part over a share of its parent's rectangle.
template <class Part>
Part* Span(Part* part, engine::Vector2 min, engine::Vector2 max) {
    auto* rect = part->gameObject().template GetComponent<engine::RectTransform>();
    // With a size delta of zero the rectangle is exactly the area between the anchors, so it
    // scales with the parent. In a 560 x 470 panel, anchors {0.3, 0.5} to {0.98, 0.96} give 380.8
    // x 216.2 units.
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return part;
}

// One in-canvas native ad panel with every element it can fill.
ads::AdmobNativeController* NativePanel(engine::Engine& engine, const std::string& name,
                                        engine::Transform* parent, ads::PlacementOrder order) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->SetActive(false);  // the fields below are set before its creation runs
    auto* ad = go->AddComponent<ads::AdmobNativeController>();
    // The ad's panel in grey, as a test ad: its picture over the upper half, the icon and the words
    // beside and under it, the call to action along the bottom.
    engine::GameObject* container = screen_parts::Stretch(UiObject(engine, "Container", &go->transform()));
    container->AddComponent<engine::Image>()->SetColor({0.72f, 0.76f, 0.82f, 1});
    // The controller's parts hang under this container and not directly under its own object, so
    // the visible ad can be hidden while the controller stays active.
    ad->container = container;
    ad->_order = order;
    engine::GameObject* image = UiObject(engine, "AdImage", &container->transform());
    ad->adImage = Span(image->AddComponent<engine::Image>(), {0.3f, 0.5f}, {0.98f, 0.96f});
    // The collider and the aspect fitter sit on the picture's own object, so both work on the same
    // rectangle as the image.
    ad->adImageCollider = image->AddComponent<engine::BoxCollider2D>();
    ad->adImageAspectRatioFitter = image->AddComponent<engine::AspectRatioFitter>();
    ad->adIcon = Span(UiObject(engine, "AdIcon", &container->transform())->AddComponent<engine::Image>(),
                      {0.02f, 0.6f}, {0.26f, 0.96f});
    // Created after the picture because the two overlap in the corner (0.94 to 0.98 across, 0.92
    // to 0.96 up), and later siblings are drawn on top.
    ad->adChoice = Span(UiObject(engine, "AdChoice", &container->transform())->AddComponent<engine::Image>(),
                        {0.94f, 0.92f}, {1, 1});
    engine::GameObject* cta = UiObject(engine, "CallToAction", &container->transform());
    ad->callToAction = Span(cta->AddComponent<engine::Image>(), {0.55f, 0.03f}, {0.98f, 0.2f});
    ad->callToAction->SetColor(screen_parts::kButtonFace);
    ad->callToActionText =
        screen_parts::OnButton(screen_parts::Stretch(Label(engine, "Text", &cta->transform())));
    // Text rows share the left column and stop at 0.53 of the width, just short of the call to
    // action, which starts at 0.55.
    const auto line = [&](const char* name, float bottom, float top) {
        engine::RichTextLabel* label =
            Span(Label(engine, name, &container->transform()), {0.02f, bottom}, {0.53f, top});
        label->SetColor({0.08f, 0.09f, 0.12f, 1});
        label->SetFontSize(22);
        return label;
    };
    // Each row's bottom is the next row's top, so changing one height means moving its neighbour
    // too. In the 470-high panel a 0.1 row is 47 units.
    ad->adHeadline = line("Headline", 0.4f, 0.5f);
    ad->advertiser = line("Advertiser", 0.3f, 0.4f);
    ad->adBody = line("Body", 0.2f, 0.3f);
    ad->store = line("Store", 0.1f, 0.2f);
    ad->price = line("Price", 0.02f, 0.1f);
    engine::Image* stars =
        Span(UiObject(engine, "Stars", &container->transform())->AddComponent<engine::Image>(),
             {0.02f, 0.52f}, {0.26f, 0.58f});
    stars->SetColor({0.95f, 0.75f, 0.15f, 1});
    // A horizontal fill shows only part of the strip's width, which lets a rating appear as a
    // fraction of it. The amount is not set here.
    stars->SetType(engine::Image::Type::Filled);
    stars->SetFillMethod(engine::Image::FillMethod::Horizontal);
    ad->starFilling = stars;
    go->SetActive(true);
    return ad;
}

}  // namespace

DemoManager* AdsDemoScene::Build(engine::Engine& engine) {
    engine::GameObject* manager = engine.CreateGameObject("AdsManager");
    manager->AddComponent<ads::AdsManager>();
    engine.CreateGameObject("AdmobNetworkController", &manager->transform())
        ->AddComponent<ads::AdmobNetworkController>();

    // The demo's buttons in a grid over the left of the screen; its two in-canvas native ads on the right,
    // the medium rectangle above and the banner along the bottom.
    engine::GameObject* canvasObject = UiObject(engine, "DemoCanvas", nullptr);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    GameRoot::ScaleToScreen(*canvasObject);
    // Only the demo panel lives under this content rect, which the layout helper receives below.
    // Moving or resizing it carries the buttons along, while the ads, overlay and strip stay put
    // as children of the canvas.
    engine::GameObject* content =
        screen_parts::Stretch(UiObject(engine, "Content", &canvasObject->transform()));
    engine::GameObject* panel = screen_parts::Stretch(UiObject(engine, "DemoPanel", &content->transform()));
    engine::GameObject* grid =
        screen_parts::Place(UiObject(engine, "Buttons", &panel->transform()), {-380, 0}, {1140, 1040});
    panel->SetActive(false);  // the panel's listeners are added when it is first enabled, wired below
    auto* demo = panel->AddComponent<DemoManager>();
    // The list is parented to the panel, not to the grid, so it keeps its own place and is not
    // laid out as another cell.
    engine::Transform* at = &panel->transform();
    // Pairs a handle inside the demo component with the name that becomes both the object's name
    // and its caption. A new button needs its row here, or its handle stays unset.
    struct Slot {
        engine::Handle<engine::Button>* field;
        const char* name;
    };
    // Row order is creation order, and so the order of the cells in the grid.
    const Slot slots[] = {
        {&demo->initBtn, "InitBtn"},
        {&demo->loadInterstitialBtn, "LoadInterstitialBtn"},
        {&demo->showInterstitialBtn, "ShowInterstitialBtn"},
        {&demo->loadRewardedBtn, "LoadRewardedBtn"},
        {&demo->showRewardedBtn, "ShowRewardedBtn"},
        {&demo->loadAppOpenBtn, "LoadAppOpenBtn"},
        {&demo->showAppOpenBtn, "ShowAppOpenBtn"},
        {&demo->loadBannerBtn, "LoadBannerBtn"},
        {&demo->showBannerBtn, "ShowBannerBtn"},
        {&demo->hideBannerBtn, "HideBannerBtn"},
        {&demo->loadMrecBtn, "LoadMrecBtn"},
        {&demo->showMrecBtn, "ShowMrecBtn"},
        {&demo->hideMrecBtn, "HideMrecBtn"},
        {&demo->loadNativeOverlayBtn, "LoadNativeOverlayBtn"},
        {&demo->showNativeOverlayBtn, "ShowNativeOverlayBtn"},
        {&demo->hideNativeOverlayBtn, "HideNativeOverlayBtn"},
        {&demo->testBtn, "TestBtn"},
        {&demo->loadNativeBtn, "LoadNativeBtn"},
        {&demo->showNativeBtn, "ShowNativeBtn"},
        {&demo->hideNativeBtn, "HideNativeBtn"},
        {&demo->loadNativeVideoPlatformBtn, "LoadNativeVideoPlatformBtn"},
        {&demo->showNativeVideoPlatformBtn, "ShowNativeVideoPlatformBtn"},
        {&demo->hideNativeVideoPlatformBtn, "HideNativeVideoPlatformBtn"},
        {&demo->loadNativeBannerPlatformBtn, "LoadNativeBannerPlatformBtn"},
        {&demo->showNativeBannerPlatformBtn, "ShowNativeBannerPlatformBtn"},
        {&demo->hideNativeBannerPlatformBtn, "HideNativeBannerPlatformBtn"},
        {&demo->adjustLayoutForNativeBannerBtn, "AdjustLayoutForNativeBannerBtn"},
    };
    for (const Slot& s : slots) *s.field = MakeButton(engine, s.name, &grid->transform());
    // Three columns take 3 x 370 + 2 x 10 = 1130 of the 1140 width. The 27 buttons make nine rows,
    // 9 x 66 + 8 x 10 = 674 of the 1040 height.
    screen_parts::Grid(grid, {370, 66}, {10, 10}, 3);

    engine::GameObject* dropdownObject =
        screen_parts::Place(UiObject(engine, "MrecPosDropdown", at), {-380, -500}, {370, 60});
    dropdownObject->AddComponent<engine::Image>()->SetColor(screen_parts::kButtonFace);
    auto* dropdown = dropdownObject->AddComponent<engine::Dropdown>();
    // The loop includes BottomRight, and option i is the position whose value is i, so a chosen
    // index converts straight back. This holds while the enum runs from 0 without gaps and
    // BottomRight stays last.
    for (int i = 0; i <= static_cast<int>(ads::AdsPos::BottomRight); ++i)
        dropdown->options.push_back(ads::AdsPosName(static_cast<ads::AdsPos>(i)));
    demo->MrecPosDropdown = dropdown;

    engine::GameObject* overlayBg =
        screen_parts::Stretch(UiObject(engine, "NativeOverlayBG", &canvasObject->transform()));
    overlayBg->AddComponent<engine::Image>()->SetColor({0.02f, 0.03f, 0.06f, 0.8f});
    // A child of the overlay, so the close button appears and disappears with it.
    demo->nativeOverlayCloseBtn = screen_parts::Place(
        MakeButton(engine, "NativeOverlayCloseBtn", &overlayBg->transform()), {760, 470}, {360, 80});
    overlayBg->SetActive(false);
    demo->nativeOverlayBG = overlayBg;

    demo->nativeAdsMrec =
        NativePanel(engine, "NativeAdsMrec", &canvasObject->transform(), ads::PlacementOrder::One);
    // Spans 360 to 920 across, clear of the grid's right edge at -380 + 570 = 190. Its bottom at
    // -75 leaves room above the banner panel, whose top is at -300.
    screen_parts::Place(&demo->nativeAdsMrec->gameObject(), {640, 160}, {560, 470});
    demo->nativeAdsBanner =
        NativePanel(engine, "NativeAdsBanner", &canvasObject->transform(), ads::PlacementOrder::Two);
    screen_parts::Place(&demo->nativeAdsBanner->gameObject(), {640, -400}, {560, 200});

    engine::GameObject* helperObject = engine.CreateGameObject("AdLayoutHelper", &canvasObject->transform());
    auto* helper = helperObject->AddComponent<ads::AdLayoutHelper>();
    helper->mainCanvas = canvas;
    helper->mainContentRect = content->GetComponent<engine::RectTransform>();
    // The strip under a native banner, along the bottom: the helper sizes it to the banner's height.
    engine::GameObject* backdrop = UiObject(engine, "AdBackground", &canvasObject->transform());
    auto* strip = backdrop->GetComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the bottom centre, so the strip grows upwards from the screen's
    // edge: a height of 200 covers 0 to 200. At zero size it shows nothing until it is sized.
    strip->SetAnchors({0.5f, 0}, {0.5f, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, 0});
    helper->adBackground = backdrop->AddComponent<engine::Image>();
    helper->adBackground->SetColor({0.05f, 0.07f, 0.12f, 1});
    // The strip is the canvas's last child and lies over the rest, so it must let taps through.
    helper->adBackground->SetRaycastTarget(false);
    demo->adLayoutHelper = helper;

    // Must stay after all the wiring: enabling the panel adds its listeners, and they need the
    // button handles to be filled by then.
    panel->SetActive(true);
    return demo;
}
