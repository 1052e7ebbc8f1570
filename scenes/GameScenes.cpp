/*
 * Registers the game's scenes with the engine and holds the builders for the garage and the city.
 * Registering only stores a function under each scene's name, and the building happens when the
 * engine runs it. The garage and city builders first make sure the persistent objects exist, then
 * add their own content.
 */
#include "scenes/GameScenes.h"

#include "game/ui/ChangeBtnImage.h"
#include "game/ui/CurrencyManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/AdsDemoScene.h"
#include "scenes/CityScene.h"
#include "scenes/GameRoot.h"
#include "scenes/GarageScene.h"
#include "scenes/ScreenParts.h"
#include "scenes/StartupScenes.h"

namespace {

engine::GameObject* UiObject(engine::Engine& engine, const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// A label on its own new object; the caller still has to place it.
engine::RichTextLabel* Label(engine::Engine& engine, const char* name, engine::Transform* parent) {
    return UiObject(engine, name, parent)->AddComponent<engine::RichTextLabel>();
}

// The coin, gem and distance counters shown on a screen.
void BuildCurrency(engine::Engine& engine, engine::Transform* parent) {
    // Along the top, between the corner buttons of the garage screen.
    engine::GameObject* go = screen_parts::Place(UiObject(engine, "Currency", parent), {100, 480}, {800, 80});
    CurrencyManager* currency = go->AddComponent<CurrencyManager>();
    // The counters are 240 wide and set 260 apart, at -260, 0 and 260, which leaves gaps of 20 and
    // spans 760 of the bar's 800.
    currency->txtCoins =
        screen_parts::Place(Label(engine, "TxtCoins", &go->transform()), {-260, 0}, {240, 70});
    currency->txtGem = screen_parts::Place(Label(engine, "TxtGem", &go->transform()), {0, 0}, {240, 70});
    currency->txtKM = screen_parts::Place(Label(engine, "TxtKM", &go->transform()), {260, 0}, {240, 70});
    // The counters only show numbers: taps go through them to the buttons beneath.
    for (engine::RichTextLabel* label :
         {currency->txtCoins.get(), currency->txtGem.get(), currency->txtKM.get()})
        label->SetRaycastTarget(false);
}

// The counters get a canvas of their own, scaled like the other screens. The persistent objects
// come first, before anything that may rely on them.
void BuildGarage(engine::Engine& engine) {
    GameRoot::EnsureBuilt(engine);
    engine::GameObject* canvas = UiObject(engine, "GarageCanvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameRoot::ScaleToScreen(*canvas);
    BuildCurrency(engine, &canvas->transform());
    GarageScene::Build(engine);
}

void BuildBigCity(engine::Engine& engine) {
    GameRoot::EnsureBuilt(engine);
    CityScene::Build(engine);
}

}  // namespace

// The stored functions hold the engine by reference, so it must outlive its registered scenes.
void GameScenes::Register(engine::Engine& engine) {
    StartupScenes::Register(engine);
    engine.RegisterScene(kGarage, [&engine](engine::Scene&) { BuildGarage(engine); });
    engine.RegisterScene(kBigCity, [&engine](engine::Scene&) { BuildBigCity(engine); });
    engine.RegisterScene(kAdsDemo, [&engine](engine::Scene&) { AdsDemoScene::Build(engine); });
}
