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
#include "startup/AdsSplash.h"
#include "startup/BrandItemController.h"
#include "startup/BrandScreenController.h"
#include "startup/EventSystemManager.h"
#include "startup/Load.h"

namespace {

using namespace Korvath::Base::Ads;

engine::GameObject* UiObject(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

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

// The loading overlay of the start-up: a container with its bar and status line, hidden until the bar runs.
void BuildLoadingOverlay(engine::Engine& engine, engine::Transform* parent) {
    engine::GameObject* go = UiObject(engine, "UILoadingController", parent);
    engine::GameObject* container = UiObject(engine, "Container", &go->transform());
    container->SetActive(false);
    auto* loading = go->AddComponent<Korvath::Base::UI::UILoadingController>();
    loading->container = container;
    loading->backgroundImg =
        UiObject(engine, "Background", &container->transform())->AddComponent<engine::Image>();
    engine::Image* bar = UiObject(engine, "Bar", &container->transform())->AddComponent<engine::Image>();
    bar->SetFillAmount(0);  // the first step fills it from empty
    loading->fillImg = bar;
    loading->statusTxt = PlainLabel(engine, "Status", &container->transform());
}

BrandScreenController* BuildBrandScreen(engine::Engine& engine, engine::Transform* parent) {
    engine::GameObject* go = UiObject(engine, "BrandScreen", parent);
    auto* screen = go->AddComponent<BrandScreenController>();
    screen->autoCloseTxt = PlainLabel(engine, "AutoCloseTxt", &go->transform());
    engine::GameObject* confirm = UiObject(engine, "BtnConfirm", &go->transform());
    confirm->AddComponent<engine::Image>();
    // The items in a row and the confirm button under them, each where a finger can reach it alone.
    confirm->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -260});
    confirm->GetComponent<engine::RectTransform>()->SetSizeDelta({320, 110});
    screen->confirmBtn = confirm->AddComponent<engine::Button>();
    for (int i = 0; i < StartupScenes::kBrandItems; ++i) {
        engine::GameObject* itemGo = UiObject(engine, "BrandItem" + std::to_string(i + 1), &go->transform());
        itemGo->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        itemGo->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {(i - (StartupScenes::kBrandItems - 1) / 2.0f) * 230.0f, 0});
        auto* item = itemGo->AddComponent<BrandItemController>();
        item->itemBG = itemGo->AddComponent<engine::Image>();
        item->btn = itemGo->AddComponent<engine::Button>();
        engine::GameObject* tick = UiObject(engine, "Tick", &itemGo->transform());
        tick->AddComponent<engine::Image>();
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
