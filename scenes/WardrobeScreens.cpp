#include "scenes/WardrobeScreens.h"

#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/screens/BtnCusCharOption.h"
#include "game/screens/ChildCusChar.h"
#include "game/screens/TryChild.h"
#include "game/screens/UICharacterStore.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UITryCharacter.h"
#include "game/ui/BackButton.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"
#include "scenes/ScreenParts.h"

namespace {

using screen_parts::ButtonOf;
using screen_parts::Caption;
using screen_parts::FlatSprite;
using screen_parts::kButtonFace;
using screen_parts::Label;
using screen_parts::OnButton;
using screen_parts::Panel;
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::Ui;

// Centre offset of cell i of n cells spaced step apart along a row.
float InRow(std::size_t i, std::size_t n, float step) {
    return (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * step;
}

// The wardrobe cell: picture, lock (on until owned), tick and highlight.
engine::Prefab CellTemplate() {
    return engine::Prefab("ChildCusChar", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        root.AddComponent<engine::RectTransform>();
        ChildCusChar* cell = root.AddComponent<ChildCusChar>();
        cell->main = Stretch(Ui(engine, "Main", &root))->AddComponent<engine::Image>();
        // The marks: a grey veil while locked, a green bar along the bottom when worn, a white bar along the
        // top when chosen; they let taps through to the cell.
        auto mark = [&](const char* name, bool shown, engine::Vector2 min, engine::Vector2 max,
                        engine::Color colour) {
            engine::GameObject* go = Ui(engine, name, &root, shown);
            screen_parts::Mark(go, min, max, colour);
            return go;
        };
        cell->locked = mark("Locked", true, {0, 0}, {1, 1}, {0.1f, 0.1f, 0.12f, 0.55f});
        cell->check = mark("Check", false, {0, 0}, {1, 0.15f}, {0.2f, 0.8f, 0.3f, 1});
        cell->outline = mark("Outline", false, {0, 0.85f}, {1, 1}, {1, 1, 1, 1});
        engine::Handle<ChildCusChar> self(cell);
        root.AddComponent<engine::Image>()->SetColor(kButtonFace);
        root.AddComponent<engine::Button>()->onClick.Add([self] {
            if (self) self->Click();
        });
    });
}

void BuildWardrobe(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UICharacterStore", &root));
    UICharacterStore* store = go->AddComponent<UICharacterStore>();
    Panel(go);
    engine::Handle<UICharacterStore> self(store);
    auto call = [self](void (UICharacterStore::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    store->childCusChar = CellTemplate();
    // The figure's view takes the taps on the empty screen, under everything else.
    engine::Button* view =
        Stretch(ButtonOf(engine, "ViewCharacter", go, call(&UICharacterStore::ViewCharacter)));
    view->gameObject().GetComponent<engine::Image>()->SetAlpha(0);
    engine::GameObject* main = Stretch(Ui(engine, "Main", go));
    store->main = main;
    // The cells in a grid down the left side, the tabs along the top.
    store->content = Place(Ui(engine, "Content", main), {-620, -60}, {420, 780});
    screen_parts::Grid(store->content.get(), {78, 78}, {6, 6}, 5);
    engine::GameObject* tabs = Place(Ui(engine, "Tabs", main), {40, 440}, {1400, 100});
    for (ItemType type : WardrobeScreens::kTabs) {
        engine::GameObject* tabObject =
            Place(Ui(engine, "Tab" + std::string(EnumName(type)), tabs),
                  {InRow(store->btnCusCharOptions.size(), WardrobeScreens::kTabs.size(), 170), 0}, {160, 90});
        BtnCusCharOption* tab = tabObject->AddComponent<BtnCusCharOption>();
        tab->charItemType = type;
        tab->bg = tabObject->AddComponent<engine::Image>();
        Caption(engine, tabObject, std::string(EnumName(type)));
        tab->bgOn = FlatSprite("UI/Wardrobe/TabOn", {128, 64}, screen_parts::kTabOn);
        tab->bgOff = FlatSprite("UI/Wardrobe/TabOff", {128, 64}, screen_parts::kTabOff);
        engine::Handle<BtnCusCharOption> tabHandle(tab);
        tabObject->AddComponent<engine::Button>()->onClick.Add([tabHandle] {
            if (tabHandle) tabHandle->Click();
        });
        store->btnCusCharOptions.push_back(tab);
    }
    // The ways to unlock along the bottom right, Done above them.
    store->btnCoin =
        Place(&ButtonOf(engine, "BtnCoin", main, call(&UICharacterStore::ClickCoin), false)->gameObject(),
              {760, -440}, {300, 110});
    store->txtPrice = OnButton(Stretch(Label(engine, "TxtPrice", store->btnCoin.get())));
    store->btnGems =
        Place(&ButtonOf(engine, "BtnGems", main, call(&UICharacterStore::ClickGem), false)->gameObject(),
              {420, -440}, {300, 110});
    store->txtGem = OnButton(Stretch(Label(engine, "TxtGem", store->btnGems.get())));
    store->btnAds =
        Place(&ButtonOf(engine, "BtnAds", main, call(&UICharacterStore::ClickAds), false)->gameObject(),
              {80, -440}, {300, 110});
    Caption(engine, store->btnAds.get(), "WATCH AD");
    Caption(
        engine,
        &Place(ButtonOf(engine, "BtnDone", main, call(&UICharacterStore::ClickDone)), {760, -300}, {300, 110})
             ->gameObject(),
        "DONE");
    // Back puts the wardrobe away; the garage screen coming back dresses the driver in what is equipped
    // and puts the car back on its spot.
    engine::Button* back = ButtonOf(engine, "BtnBack", main, [] {
        if (!UIInstance::Instance) return;
        ScreenPanel::Hide(UIInstance::Instance->uICharacterStore.get());
        ScreenPanel::Show(UIInstance::Instance->uiGara.get());
    });
    Caption(engine, &Place(back, {-840, 440}, {160, 100})->gameObject(), "BACK");
    back->gameObject().AddComponent<BackButton>();
    ui.uICharacterStore = store;

    // The garage screen's way in.
    if (UIGaraManager* gara = ui.uiGara.get()) {
        engine::GameObject* garaMain = gara->main ? gara->main.get() : &gara->gameObject();
        // Beside the settings button in the top left corner.
        engine::Button* wardrobe = ButtonOf(engine, "BtnCharacter", garaMain, [] {
            if (!UIInstance::Instance) return;
            ScreenPanel::Hide(UIInstance::Instance->uiGara.get());
            ScreenPanel::Show(UIInstance::Instance->uICharacterStore.get());
        });
        Caption(engine, &Place(wardrobe, {-660, 440}, {160, 100})->gameObject(), "DRIVER");
    }
}

void BuildTryOut(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UITryCharacter", &root));
    UITryCharacter* tryOut = go->AddComponent<UITryCharacter>();
    Panel(go);
    // The three rows of options down the left side, leaving the driver in view on the right.
    auto row = [&](const char* name, ItemType type, const std::array<int, 3>& ids, float y) {
        engine::GameObject* rowObject = Place(Ui(engine, name, go), {-560, y}, {480, 150});
        std::vector<engine::Handle<TryChild>> options;
        for (int id : ids) {
            engine::GameObject* optionObject =
                Place(Ui(engine, std::string(EnumName(type)) + "_" + std::to_string(id), rowObject),
                      {InRow(options.size(), ids.size(), 160), 0}, {140, 140});
            TryChild* option = optionObject->AddComponent<TryChild>();
            option->itemType = type;
            option->id = id;
            option->outline = Ui(engine, "Outline", optionObject, false);
            // The chosen option's frame: a white bar along its top.
            auto* frame = option->outline->GetComponent<engine::RectTransform>();
            frame->SetAnchors({0, 0.88f}, {1, 1});
            frame->SetSizeDelta({0, 0});
            option->outline->AddComponent<engine::Image>()->SetRaycastTarget(false);
            optionObject->AddComponent<engine::Image>()->SetColor(kButtonFace);
            // Which piece the option puts on: its kind and its place in the row.
            Caption(engine, optionObject,
                    std::string(EnumName(type)) + " " + std::to_string(options.size() + 1));
            engine::Handle<TryChild> handle(option);
            optionObject->AddComponent<engine::Button>()->onClick.Add([handle] {
                if (handle) handle->Click();
            });
            options.push_back(option);
        }
        return options;
    };
    tryOut->hair = row("Hair", ItemType::Hair, WardrobeScreens::kTryHair, 250);
    tryOut->shirt = row("Shirt", ItemType::Shirt, WardrobeScreens::kTryShirt, 50);
    tryOut->pant = row("Pants", ItemType::Pants, WardrobeScreens::kTryPants, -150);
    engine::GameObject* mess = Place(Ui(engine, "Mess", go), {0, 430}, {900, 80});
    tryOut->mess = mess->AddComponent<engine::CanvasGroup>();
    tryOut->mess->SetAlpha(0);
    Stretch(Label(engine, "TxtMess", mess))->SetText("Dress your driver, then race!");
    engine::Handle<UITryCharacter> self(tryOut);
    // Race also puts the try-out away once the city is on its way.
    engine::Button* race = ButtonOf(engine, "BtnRace", go, [self] {
        if (!self) return;
        self->ClickRace();
        UIInstance* rootUi = UIInstance::Instance.get();
        if (rootUi && rootUi->uiLoading && rootUi->uiLoading->gameObject().activeSelf())
            ScreenPanel::Hide(self.get());
    });
    Caption(engine, &Place(race, {760, -440}, {300, 110})->gameObject(), "RACE");
    ui.uITryCharacter = tryOut;
}

}  // namespace

void WardrobeScreens::Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildWardrobe(engine, root, ui);
    BuildTryOut(engine, root, ui);
}
