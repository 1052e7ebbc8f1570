#include "scenes/GarageScreens.h"

#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/screens/ChildCarChoose.h"
#include "game/screens/ChildOption.h"
#include "game/screens/ChildUpgrade.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIDetailBoard.h"
#include "game/screens/UIGaraCustom.h"
#include "game/screens/UIGaraManager.h"
#include "game/screens/UIViewCar.h"
#include "game/screens/btnCustomOption.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "scenes/ScreenParts.h"

namespace {

using screen_parts::ButtonOf;
using screen_parts::Label;
using screen_parts::Panel;
using screen_parts::Picture;
using screen_parts::Ui;

// The list tile shared by the car list and the customisation lists.
engine::Prefab TileTemplate() {
    return engine::Prefab("ChildOption", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        root.AddComponent<engine::RectTransform>();
        ChildOption* tile = root.AddComponent<ChildOption>();
        tile->car = Picture(engine, "Car", &root);
        tile->tire = Picture(engine, "Tire", &root);
        tile->skin = Picture(engine, "Skin", &root);
        tile->rim = Picture(engine, "Rim", &root);
        tile->color = Picture(engine, "Color", &root);
        tile->smoke = Picture(engine, "Smoke", &root);
        tile->txtTier = Label(engine, "TxtTier", &root);
        tile->locked = Ui(engine, "Locked", &root);
        tile->select = Ui(engine, "Select", &root, false);
        tile->outline = Ui(engine, "Outline", &root, false);
        tile->enoughCondition = Ui(engine, "EnoughCondition", &root, false);
        engine::Handle<ChildOption> self(tile);
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>()->onClick.Add([self] {
            if (self) self->Click();
        });
    });
}

ChildUpgrade* UpgradeRow(engine::Engine& engine, engine::GameObject* board, UpgradeType type) {
    engine::GameObject* go = Ui(engine, "Upgrade" + std::string(EnumName(type)), board);
    ChildUpgrade* row = go->AddComponent<ChildUpgrade>();
    row->upgradeType = type;
    row->fillPlus = Picture(engine, "FillPlus", go);
    row->fill = Picture(engine, "Fill", go);
    for (auto* bar : {row->fillPlus.get(), row->fill.get()}) {
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillAmount(0);
    }
    row->txtUpgradeNumber = Label(engine, "TxtUpgradeNumber", go);
    row->txtNumber = Label(engine, "TxtNumber", go);
    row->txtStage = Label(engine, "TxtStage", go);
    engine::Handle<ChildUpgrade> self(row);
    engine::Button* buy = ButtonOf(engine, "BtnUpgrade", go, [self] {
        if (self) self->ClickUpgrade();
    });
    row->btnUpgrade = &buy->gameObject();
    row->txtPrice = Label(engine, "TxtPrice", &buy->gameObject());
    row->ads = Ui(engine, "Ads", &buy->gameObject(), false);
    row->coin = Ui(engine, "Coin", &buy->gameObject());
    row->max = Ui(engine, "Max", go, false);
    return row;
}

UIDetailBoard* DetailBoard(engine::Engine& engine, engine::GameObject* parent) {
    engine::GameObject* go = Ui(engine, "UIDetailBoard", parent);
    UIDetailBoard* board = go->AddComponent<UIDetailBoard>();
    board->txtName = Label(engine, "TxtName", go);
    board->curTier = Picture(engine, "CurTier", go);
    static constexpr const char* kTiers[] = {"C", "B", "A", "S", "S+", "SS"};
    for (std::size_t i = 0; i < board->tiers.size(); ++i)
        board->tiers[i] = engine::MakeSprite(std::string("UI/Tiers/Tier_") + kTiers[i], {64, 64});
    board->onStar = engine::MakeSprite("UI/Garage/StarOn", {32, 32});
    board->offStar = engine::MakeSprite("UI/Garage/StarOff", {32, 32});
    engine::GameObject* stars = Ui(engine, "Stars", go);
    for (int i = 0; i < 5; ++i)
        board->stars.push_back(Picture(engine, "Star" + std::to_string(i + 1), stars));
    for (UpgradeType type :
         {UpgradeType::Speed, UpgradeType::Accel, UpgradeType::Handling, UpgradeType::Nitro})
        board->childUpgrades.push_back(UpgradeRow(engine, go, type));
    return board;
}

void BuildGarageScreen(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIGaraManager", &root);
    UIGaraManager* gara = go->AddComponent<UIGaraManager>();
    Panel(go);
    engine::Handle<UIGaraManager> self(gara);
    auto call = [self](void (UIGaraManager::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    gara->childOption = TileTemplate();
    engine::GameObject* view = Ui(engine, "ViewCar", go);
    view->AddComponent<engine::Image>();
    view->AddComponent<UIViewCar>();
    engine::GameObject* main = Ui(engine, "Main", go);
    gara->main = main;
    gara->content = Ui(engine, "Content", main);
    gara->uiDetailBoard = DetailBoard(engine, main);
    // Race also puts the garage screen away once the city is on its way.
    gara->btnRace = ButtonOf(
        engine, "BtnRace", main,
        [self] {
            if (!self) return;
            self->ClickRace();
            UIInstance* root = UIInstance::Instance.get();
            if (root && root->uiLoading && root->uiLoading->gameObject().activeSelf())
                ScreenPanel::Hide(root->uiGara.get());
        },
        false);
    gara->btnCoin = ButtonOf(engine, "BtnCoin", main, call(&UIGaraManager::ClickCoin), false);
    gara->txtCoin = Label(engine, "TxtCoin", &gara->btnCoin->gameObject());
    gara->btnGems = ButtonOf(engine, "BtnGems", main, call(&UIGaraManager::ClickGem), false);
    gara->txtGems = Label(engine, "TxtGems", &gara->btnGems->gameObject());
    gara->btnAds = ButtonOf(engine, "BtnAds", main, call(&UIGaraManager::ClickAds), false);
    gara->btnClaim = ButtonOf(engine, "BtnClaim", main, call(&UIGaraManager::ClickClaim), false);
    // The customise button also opens the customisation screen and puts this one away.
    engine::Button* custom = ButtonOf(
        engine, "BtnCustom", main,
        [self] {
            if (!self) return;
            self->ClickCustom();
            if (UIInstance::Instance) {
                ScreenPanel::Hide(UIInstance::Instance->uiGara.get());
                ScreenPanel::Show(UIInstance::Instance->uiGaraCustom.get());
            }
        },
        false);
    gara->btnCustom = &custom->gameObject();
    engine::Button* repair = ButtonOf(engine, "RepairCar", main, call(&UIGaraManager::ClickRepair), false);
    gara->repairCar = &repair->gameObject();
    ButtonOf(engine, "BtnFreeGems", main, call(&UIGaraManager::GetFreeGemsAds));
    engine::GameObject* condition = Ui(engine, "UnlockCondition", main, false);
    gara->unlockCondition = condition;
    gara->txtKm = Label(engine, "TxtKm", condition);
    gara->fill = Ui(engine, "Fill", condition)->AddComponent<engine::Slider>();
    gara->fillKm = Picture(engine, "FillKm", condition);
    gara->yellow = engine::MakeSprite("UI/Garage/BarYellow", {256, 16});
    gara->blue = engine::MakeSprite("UI/Garage/BarBlue", {256, 16});
    ui.uiGara = gara;
}

void BuildCustomScreen(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIGaraCustom", &root);
    UIGaraCustom* custom = go->AddComponent<UIGaraCustom>();
    Panel(go);
    engine::Handle<UIGaraCustom> self(custom);
    auto call = [self](void (UIGaraCustom::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    custom->childOption = TileTemplate();
    custom->content = Ui(engine, "Content", go);
    custom->defaultChild = Ui(engine, "DefaultChild", go);
    engine::GameObject* tabs = Ui(engine, "Tabs", go);
    for (ItemType type : {ItemType::Skin, ItemType::Color, ItemType::Tire, ItemType::Rim, ItemType::DishBrake,
                          ItemType::Smoke}) {
        const std::string name(EnumName(type));
        engine::GameObject* tabObject = Ui(engine, "Tab" + name, tabs);
        btnCustomOption* tab = tabObject->AddComponent<btnCustomOption>();
        tab->itemType = type;
        tab->bg = tabObject->AddComponent<engine::Image>();
        tab->mainOn = Ui(engine, "MainOn", tabObject, false);
        tab->mainOff = Ui(engine, "MainOff", tabObject);
        tab->bgOn = engine::MakeSprite("UI/Custom/TabOn", {128, 64});
        tab->bgOff = engine::MakeSprite("UI/Custom/TabOff", {128, 64});
        engine::Handle<btnCustomOption> tabHandle(tab);
        tabObject->AddComponent<engine::Button>()->onClick.Add([tabHandle] {
            if (tabHandle) tabHandle->Click();
        });
        custom->btnCustomOptions.push_back(tab);
    }
    custom->btnCoin = &ButtonOf(engine, "BtnCoin", go, call(&UIGaraCustom::ClickCoin), false)->gameObject();
    custom->txtPrice = Label(engine, "TxtPrice", custom->btnCoin.get());
    custom->btnGems = &ButtonOf(engine, "BtnGems", go, call(&UIGaraCustom::ClickGem), false)->gameObject();
    custom->txtGem = Label(engine, "TxtGem", custom->btnGems.get());
    custom->btnAds = &ButtonOf(engine, "BtnAds", go, call(&UIGaraCustom::ClickAds), false)->gameObject();
    custom->btnDone = &ButtonOf(engine, "BtnDone", go, call(&UIGaraCustom::ClickDone), false)->gameObject();
    custom->btnDoned = Ui(engine, "BtnDoned", go, false);
    // Back also puts this screen away and brings the garage screen back, which re-creates the car.
    ButtonOf(engine, "BtnBack", go, [self] {
        if (!self) return;
        self->ClickBack();
        if (UIInstance::Instance) {
            ScreenPanel::Hide(UIInstance::Instance->uiGaraCustom.get());
            ScreenPanel::Show(UIInstance::Instance->uiGara.get());
        }
    });
    ui.uiGaraCustom = custom;
}

void BuildChooseCar(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIChooseCar", &root);
    UIChooseCar* choose = go->AddComponent<UIChooseCar>();
    Panel(go);
    for (std::size_t i = 0; i < choose->childCarChooses.size(); ++i) {
        engine::GameObject* cardObject = Ui(engine, "ChildCarChoose" + std::to_string(i + 1), go);
        ChildCarChoose* card = cardObject->AddComponent<ChildCarChoose>();
        card->txtName = Label(engine, "TxtName", cardObject);
        card->car = Picture(engine, "Car", cardObject);
        engine::Handle<ChildCarChoose> self(card);
        ButtonOf(engine, "BtnFree", cardObject, [self] {
            if (self) self->Click();
        });
        ButtonOf(engine, "BtnAds", cardObject, [self] {
            if (self) self->ClickAds();
        });
        choose->childCarChooses[i] = card;
    }
    ui.uIChooseCar = choose;
}

}  // namespace

void GarageScreens::Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildGarageScreen(engine, root, ui);
    BuildCustomScreen(engine, root, ui);
    BuildChooseCar(engine, root, ui);
}
