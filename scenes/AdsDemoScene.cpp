/*
 * Builds the ad demo screen in code: the ad manager with its network controller, then a canvas
 * holding the button panel, the native ad panels and the layout helper. Small helpers create the
 * UI objects, and Build stores what they return in the DemoManager's fields. The button panel and
 * the native panels are switched off while their fields are filled and switched on afterwards.
 * Build only wires the scene; loading and showing ads is left to the components it adds.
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

namespace {

namespace ads = Korvath::Base::Ads;

// The RectTransform goes on before other components, so UI parts added by the callers find it
// there.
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

// The object's name also serves as the caption, so renaming a button changes what the user reads.
engine::Button* MakeButton(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    Label(engine, "Text", &go->transform(), name);
    return button;
}

// One in-canvas native ad panel with every element it can fill.
ads::AdmobNativeController* NativePanel(engine::Engine& engine, const std::string& name,
                                        engine::Transform* parent, ads::PlacementOrder order) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->SetActive(false);  // the fields below are set before its creation runs
    auto* ad = go->AddComponent<ads::AdmobNativeController>();
    // The controller sits on the outer object and the visible parts hang under the container, so
    // hiding the container leaves the controller active.
    engine::GameObject* container = UiObject(engine, "Container", &go->transform());
    container->AddComponent<engine::Image>();
    ad->container = container;
    ad->_order = order;
    engine::GameObject* image = UiObject(engine, "AdImage", &container->transform());
    ad->adImage = image->AddComponent<engine::Image>();
    ad->adImageCollider = image->AddComponent<engine::BoxCollider2D>();
    ad->adImageAspectRatioFitter = image->AddComponent<engine::AspectRatioFitter>();
    ad->adIcon = UiObject(engine, "AdIcon", &container->transform())->AddComponent<engine::Image>();
    ad->adChoice = UiObject(engine, "AdChoice", &container->transform())->AddComponent<engine::Image>();
    engine::GameObject* cta = UiObject(engine, "CallToAction", &container->transform());
    ad->callToAction = cta->AddComponent<engine::Image>();
    ad->callToActionText = Label(engine, "Text", &cta->transform());
    ad->advertiser = Label(engine, "Advertiser", &container->transform());
    ad->adHeadline = Label(engine, "Headline", &container->transform());
    ad->adBody = Label(engine, "Body", &container->transform());
    ad->store = Label(engine, "Store", &container->transform());
    ad->price = Label(engine, "Price", &container->transform());
    engine::Image* stars = UiObject(engine, "Stars", &container->transform())->AddComponent<engine::Image>();
    // The one image here that does not keep the default type: a filled image can be drawn in part,
    // as a rating of 4.5 out of 5 needs nine tenths.
    stars->SetType(engine::Image::Type::Filled);
    ad->starFilling = stars;
    // Lets the controller's creation run with its fields set; moving this up would start it with
    // empty ones.
    go->SetActive(true);
    return ad;
}

}  // namespace

// Returns the demo panel's component, already enabled and with its fields wired. The ad manager
// and network controller are created first, so they are there before the panel's listeners are
// added.
DemoManager* AdsDemoScene::Build(engine::Engine& engine) {
    engine::GameObject* manager = engine.CreateGameObject("AdsManager");
    manager->AddComponent<ads::AdsManager>();
    engine.CreateGameObject("AdmobNetworkController", &manager->transform())
        ->AddComponent<ads::AdmobNetworkController>();

    engine::GameObject* canvasObject = UiObject(engine, "DemoCanvas", nullptr);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* content = UiObject(engine, "Content", &canvasObject->transform());
    engine::GameObject* panel = UiObject(engine, "DemoPanel", &content->transform());
    panel->SetActive(false);  // the panel's listeners are added when it is first enabled, wired below
    auto* demo = panel->AddComponent<DemoManager>();
    engine::Transform* at = &panel->transform();
    struct Slot {
        engine::Handle<engine::Button>* field;
        const char* name;
    };
    // The row order is the order in which the buttons are created under the panel. A new button
    // needs a row here, or its field is left unset; the overlay's close button is wired separately
    // because it has another parent.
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
    for (const Slot& s : slots) *s.field = MakeButton(engine, s.name, at);

    engine::GameObject* dropdownObject = UiObject(engine, "MrecPosDropdown", at);
    dropdownObject->AddComponent<engine::Image>();
    auto* dropdown = dropdownObject->AddComponent<engine::Dropdown>();
    // Options are added in enum order from 0, so option i stands for AdsPos value i. BottomRight
    // is included and has to stay the last value for the list to be complete.
    for (int i = 0; i <= static_cast<int>(ads::AdsPos::BottomRight); ++i)
        dropdown->options.push_back(ads::AdsPosName(static_cast<ads::AdsPos>(i)));
    demo->MrecPosDropdown = dropdown;

    engine::GameObject* overlayBg = UiObject(engine, "NativeOverlayBG", &canvasObject->transform());
    overlayBg->AddComponent<engine::Image>();
    // The close button hangs under the background, so both appear and vanish together.
    demo->nativeOverlayCloseBtn = MakeButton(engine, "NativeOverlayCloseBtn", &overlayBg->transform());
    overlayBg->SetActive(false);
    demo->nativeOverlayBG = overlayBg;

    // Both panels hang on the canvas beside Content, not inside the rectangle that the layout
    // helper is given as the main content. The placement order tells the two apart.
    demo->nativeAdsMrec =
        NativePanel(engine, "NativeAdsMrec", &canvasObject->transform(), ads::PlacementOrder::One);
    demo->nativeAdsBanner =
        NativePanel(engine, "NativeAdsBanner", &canvasObject->transform(), ads::PlacementOrder::Two);

    // The helper is not laid out itself, so it is a plain object made without UiObject's
    // RectTransform.
    engine::GameObject* helperObject = engine.CreateGameObject("AdLayoutHelper", &canvasObject->transform());
    auto* helper = helperObject->AddComponent<ads::AdLayoutHelper>();
    helper->mainCanvas = canvas;
    helper->mainContentRect = content->GetComponent<engine::RectTransform>();
    engine::GameObject* backdrop = UiObject(engine, "AdBackground", &canvasObject->transform());
    helper->adBackground = backdrop->AddComponent<engine::Image>();
    demo->adLayoutHelper = helper;

    // Has to stay last: enabling the panel adds its listeners, which need the fields wired above.
    panel->SetActive(true);
    return demo;
}
