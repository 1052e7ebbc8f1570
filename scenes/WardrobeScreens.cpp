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
using screen_parts::Label;
using screen_parts::Panel;
using screen_parts::Ui;

// The wardrobe cell: picture, lock (on until owned), tick and highlight.
engine::Prefab CellTemplate() {
    return engine::Prefab("ChildCusChar", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        root.AddComponent<engine::RectTransform>();
        ChildCusChar* cell = root.AddComponent<ChildCusChar>();
        cell->main = Ui(engine, "Main", &root)->AddComponent<engine::Image>();
        cell->locked = Ui(engine, "Locked", &root);
        cell->check = Ui(engine, "Check", &root, false);
        cell->outline = Ui(engine, "Outline", &root, false);
        engine::Handle<ChildCusChar> self(cell);
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>()->onClick.Add([self] {
            if (self) self->Click();
        });
    });
}

void BuildWardrobe(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UICharacterStore", &root);
    UICharacterStore* store = go->AddComponent<UICharacterStore>();
    Panel(go);
    engine::Handle<UICharacterStore> self(store);
    auto call = [self](void (UICharacterStore::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    store->childCusChar = CellTemplate();
    ButtonOf(engine, "ViewCharacter", go, call(&UICharacterStore::ViewCharacter));
    engine::GameObject* main = Ui(engine, "Main", go);
    store->main = main;
    store->content = Ui(engine, "Content", main);
    engine::GameObject* tabs = Ui(engine, "Tabs", main);
    for (ItemType type : WardrobeScreens::kTabs) {
        engine::GameObject* tabObject = Ui(engine, "Tab" + std::string(EnumName(type)), tabs);
        BtnCusCharOption* tab = tabObject->AddComponent<BtnCusCharOption>();
        tab->charItemType = type;
        tab->bg = tabObject->AddComponent<engine::Image>();
        tab->bgOn = engine::MakeSprite("UI/Wardrobe/TabOn", {128, 64});
        tab->bgOff = engine::MakeSprite("UI/Wardrobe/TabOff", {128, 64});
        engine::Handle<BtnCusCharOption> tabHandle(tab);
        tabObject->AddComponent<engine::Button>()->onClick.Add([tabHandle] {
            if (tabHandle) tabHandle->Click();
        });
        store->btnCusCharOptions.push_back(tab);
    }
    store->btnCoin =
        &ButtonOf(engine, "BtnCoin", main, call(&UICharacterStore::ClickCoin), false)->gameObject();
    store->txtPrice = Label(engine, "TxtPrice", store->btnCoin.get());
    store->btnGems =
        &ButtonOf(engine, "BtnGems", main, call(&UICharacterStore::ClickGem), false)->gameObject();
    store->txtGem = Label(engine, "TxtGem", store->btnGems.get());
    store->btnAds = &ButtonOf(engine, "BtnAds", main, call(&UICharacterStore::ClickAds), false)->gameObject();
    ButtonOf(engine, "BtnDone", main, call(&UICharacterStore::ClickDone));
    // Back puts the wardrobe away; the garage screen coming back dresses the driver in what is equipped
    // and puts the car back on its spot.
    ButtonOf(engine, "BtnBack", main, [] {
        if (!UIInstance::Instance) return;
        ScreenPanel::Hide(UIInstance::Instance->uICharacterStore.get());
        ScreenPanel::Show(UIInstance::Instance->uiGara.get());
    });
    ui.uICharacterStore = store;

    // The garage screen's way in.
    if (UIGaraManager* gara = ui.uiGara.get()) {
        engine::GameObject* garaMain = gara->main ? gara->main.get() : &gara->gameObject();
        ButtonOf(engine, "BtnCharacter", garaMain, [] {
            if (!UIInstance::Instance) return;
            ScreenPanel::Hide(UIInstance::Instance->uiGara.get());
            ScreenPanel::Show(UIInstance::Instance->uICharacterStore.get());
        });
    }
}

void BuildTryOut(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UITryCharacter", &root);
    UITryCharacter* tryOut = go->AddComponent<UITryCharacter>();
    Panel(go);
    auto row = [&](const char* name, ItemType type, const std::array<int, 3>& ids) {
        engine::GameObject* rowObject = Ui(engine, name, go);
        std::vector<engine::Handle<TryChild>> options;
        for (int id : ids) {
            engine::GameObject* optionObject =
                Ui(engine, std::string(EnumName(type)) + "_" + std::to_string(id), rowObject);
            TryChild* option = optionObject->AddComponent<TryChild>();
            option->itemType = type;
            option->id = id;
            option->outline = Ui(engine, "Outline", optionObject, false);
            optionObject->AddComponent<engine::Image>();
            engine::Handle<TryChild> handle(option);
            optionObject->AddComponent<engine::Button>()->onClick.Add([handle] {
                if (handle) handle->Click();
            });
            options.push_back(option);
        }
        return options;
    };
    tryOut->hair = row("Hair", ItemType::Hair, WardrobeScreens::kTryHair);
    tryOut->shirt = row("Shirt", ItemType::Shirt, WardrobeScreens::kTryShirt);
    tryOut->pant = row("Pants", ItemType::Pants, WardrobeScreens::kTryPants);
    engine::GameObject* mess = Ui(engine, "Mess", go);
    tryOut->mess = mess->AddComponent<engine::CanvasGroup>();
    tryOut->mess->SetAlpha(0);
    Label(engine, "TxtMess", mess)->SetText("Dress your driver, then race!");
    engine::Handle<UITryCharacter> self(tryOut);
    // Race also puts the try-out away once the city is on its way.
    ButtonOf(engine, "BtnRace", go, [self] {
        if (!self) return;
        self->ClickRace();
        UIInstance* rootUi = UIInstance::Instance.get();
        if (rootUi && rootUi->uiLoading && rootUi->uiLoading->gameObject().activeSelf())
            ScreenPanel::Hide(self.get());
    });
    ui.uITryCharacter = tryOut;
}

}  // namespace

void WardrobeScreens::Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildWardrobe(engine, root, ui);
    BuildTryOut(engine, root, ui);
}
