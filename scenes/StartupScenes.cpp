#include "scenes/StartupScenes.h"

#include <string>

#include "ads/AdmobNetworkController.h"
#include "ads/AdsManager.h"
#include "framework/ui/UILoadingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/GameRoot.h"
#include "scenes/ScreenParts.h"
#include "startup/AdsSplash.h"
#include "startup/BrandItemController.h"
#include "startup/BrandScreenController.h"
#include "startup/EventSystemManager.h"
#include "startup/Load.h"

namespace {

using namespace Korvath::Base::Ads;

using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::UiObject;

engine::RichTextLabel* PlainLabel(engine::Engine& engine, const std::string& name,
                                  engine::Transform* parent) {
    engine::RichTextLabel* label = UiObject(engine, name, parent)->AddComponent<engine::RichTextLabel>();
    label->SetRichText(false);
    return label;
}

// The ads manager with its one network, which the start-up starts; it lives for the whole run.
void BuildAdsManager(engine::Engine& engine) {
    engine::GameObject* root = engine.CreateGameObject("AdsManager");
    root->AddComponent<AdsManager>();
    engine.CreateGameObject("AdmobNetworkController", &root->transform())
        ->AddComponent<AdmobNetworkController>();
}

// The loading overlay of the start-up: a container over the whole screen with its dark background, the bar
// and the status line under the screen's middle, hidden until the bar runs. The status line is as wide as
// the bar, so "Loading... please wait!..." reads on one line.
void BuildLoadingOverlay(engine::Engine& engine, engine::Transform* parent) {
    engine::GameObject* go = Stretch(UiObject(engine, "UILoadingController", parent));
    engine::GameObject* container = Stretch(UiObject(engine, "Container", &go->transform()));
    container->SetActive(false);
    auto* loading = go->AddComponent<Korvath::Base::UI::UILoadingController>();
    loading->container = container;
    loading->backgroundImg =
        Stretch(UiObject(engine, "Background", &container->transform())->AddComponent<engine::Image>());
    loading->backgroundSprites.push_back(
        screen_parts::FlatSprite("LoadingBackground", {1920, 1080}, {0.05f, 0.07f, 0.12f, 1}));
    loading->backgroundImg->SetSprite(loading->backgroundSprites.front());
    engine::Image* track =
        Place(UiObject(engine, "BarTrack", &container->transform())->AddComponent<engine::Image>(), {0, -300},
              {1200, 36});
    track->SetColor({0.16f, 0.18f, 0.24f, 1});
    engine::Image* bar =
        Place(UiObject(engine, "Bar", &container->transform())->AddComponent<engine::Image>(), {0, -300},
              {1200, 36});
    bar->SetSprite(screen_parts::FlatSprite("LoadingBar", {1200, 36}, {0.2f, 0.45f, 0.85f, 1}));
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);  // the first step fills it from empty
    loading->fillImg = bar;
    loading->statusTxt = screen_parts::OnButton(
        Place(PlainLabel(engine, "Status", &container->transform()), {0, -220}, {1200, 80}));
}

// The brand screen beside the opening MREC, which the SDK shows at the screen's left middle and which floats
// over the game: the items in two rows of two on the right half, the countdown and the confirm button under
// them, over a dark veil. An item says which brand it is; the picked one turns blue with a green tick along
// its foot.
BrandScreenController* BuildBrandScreen(engine::Engine& engine, engine::Transform* parent) {
    engine::GameObject* go = Stretch(UiObject(engine, "BrandScreen", parent));
    auto* screen = go->AddComponent<BrandScreenController>();
    // The veil keeps the garage's screens under it from reading through and from taking taps.
    screen_parts::Backdrop(engine, go)->SetRaycastTarget(true);
    screen->autoCloseTxt = screen_parts::OnButton(
        Place(PlainLabel(engine, "AutoCloseTxt", &go->transform()), {450, -210}, {960, 70}));
    engine::GameObject* confirm =
        Place(UiObject(engine, "BtnConfirm", &go->transform()), {450, -330}, {360, 110});
    confirm->AddComponent<engine::Image>()->SetColor(screen_parts::kButtonFace);
    screen->confirmBtn = confirm->AddComponent<engine::Button>();
    screen_parts::Caption(engine, confirm, "CONFIRM");
    const engine::SpriteRef off =
        screen_parts::FlatSprite("BrandItemOff", {260, 160}, {0.14f, 0.24f, 0.4f, 1});
    const engine::SpriteRef on = screen_parts::FlatSprite("BrandItemOn", {260, 160}, screen_parts::kTabOn);
    for (int i = 0; i < StartupScenes::kBrandItems; ++i) {
        engine::GameObject* itemGo = UiObject(engine, "BrandItem" + std::to_string(i + 1), &go->transform());
        Place(itemGo, {450 + (i % 2 - 0.5f) * 290.0f, 190 - (i / 2) * 190.0f}, {260, 160});
        auto* item = itemGo->AddComponent<BrandItemController>();
        item->unselectSprite = off;
        item->selectedSprite = on;
        item->itemBG = itemGo->AddComponent<engine::Image>();
        item->itemBG->SetSprite(off);
        item->btn = itemGo->AddComponent<engine::Button>();
        screen_parts::Caption(engine, itemGo, "BRAND " + std::to_string(i + 1));
        engine::GameObject* tick = UiObject(engine, "Tick", &itemGo->transform());
        screen_parts::Mark(tick, {0, 0}, {1, 0.12f}, {0.25f, 0.8f, 0.35f, 1});
        item->tickGO = tick;
        item->brandScreenController = screen;
        screen->brandItems.emplace_back(item);
    }
    return screen;
}

void BuildSplash(engine::Engine& engine) {
    // The UI root that the boot scene and every later scene rely on exists from the first scene on.
    GameRoot::EnsureBuilt(engine);
    BuildAdsManager(engine);

    // The splash, its bar and its brand screen go on running while the boot scene and the garage load.
    engine::GameObject* canvas = UiObject(engine, "SplashCanvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameRoot::ScaleToScreen(*canvas);
    engine.DontDestroyOnLoad(canvas);
    BuildLoadingOverlay(engine, &canvas->transform());
    BrandScreenController* brand = BuildBrandScreen(engine, &canvas->transform());

    auto* splash = canvas->AddComponent<AdsSplash>();
    splash->isUseSelectBrand = true;
    splash->isUseNormalMrecOpen = true;
    splash->isUseNativeMrecOpen = false;
    splash->brandScreen = brand;
    splash->sceneName = StartupScenes::kBoot;
    // The overlay goes once the bar has run to its end, right before the splash completes without the
    // brand option, where nothing else would take it away. (Bound to the completion itself it would also
    // drop the last fill of a launch whose brand screen was confirmed earlier, which completes while the
    // bar still runs, and with it the opening interstitial.)
    splash->OnInitAdsDone.Add([] { Korvath::Base::UI::UILoadingController::Hide(); });
}

void BuildBoot(engine::Engine& engine) {
    engine.CreateGameObject("Load")->AddComponent<Load>();
    // The holder takes the shared UI input of the UI root, so the game has one event system.
    auto* holder = engine.CreateGameObject("EventSystemManager")->AddComponent<EventSystemManager>();
    holder->eventSystem = engine::EventSystem::current();
}

}  // namespace

void StartupScenes::Register(engine::Engine& engine) {
    engine.RegisterScene(kSplash, [&engine](engine::Scene&) { BuildSplash(engine); });
    engine.RegisterScene(kBoot, [&engine](engine::Scene&) { BuildBoot(engine); });
}
