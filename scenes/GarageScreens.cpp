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
#include "game/screens/UISetting.h"
#include "game/screens/UIViewCar.h"
#include "game/screens/btnCustomOption.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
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
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::Ui;

// The list tile shared by the car list and the customisation lists.
engine::Prefab TileTemplate() {
    return engine::Prefab("ChildOption", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        root.AddComponent<engine::RectTransform>();
        ChildOption* tile = root.AddComponent<ChildOption>();
        // The pictures and the tier fill the tile, whatever size the list gives it.
        tile->car = Stretch(Picture(engine, "Car", &root));
        tile->tire = Stretch(Picture(engine, "Tire", &root));
        tile->skin = Stretch(Picture(engine, "Skin", &root));
        tile->rim = Stretch(Picture(engine, "Rim", &root));
        tile->color = Stretch(Picture(engine, "Color", &root));
        tile->smoke = Stretch(Picture(engine, "Smoke", &root));
        tile->txtTier = Stretch(Label(engine, "TxtTier", &root));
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

ChildUpgrade* UpgradeRow(engine::Engine& engine, engine::GameObject* board, UpgradeType type, int index) {
    // The four rows down the board under its name and stars; the buy button at each row's right end.
    const float y = 130 - 120.0f * static_cast<float>(index);
    engine::GameObject* go =
        Place(Ui(engine, "Upgrade" + std::string(EnumName(type)), board), {0, y}, {640, 100});
    ChildUpgrade* row = go->AddComponent<ChildUpgrade>();
    row->upgradeType = type;
    row->fillPlus = Place(Picture(engine, "FillPlus", go), {-60, -20}, {360, 24});
    row->fill = Place(Picture(engine, "Fill", go), {-60, -20}, {360, 24});
    for (auto* bar : {row->fillPlus.get(), row->fill.get()}) {
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillAmount(0);
    }
    row->txtUpgradeNumber = Place(Label(engine, "TxtUpgradeNumber", go), {40, 20}, {140, 40});
    row->txtNumber = Place(Label(engine, "TxtNumber", go), {-140, 20}, {160, 40});
    row->txtStage = Place(Label(engine, "TxtStage", go), {-280, 20}, {80, 40});
    engine::Handle<ChildUpgrade> self(row);
    engine::Button* buy = ButtonOf(engine, "BtnUpgrade", go, [self] {
        if (self) self->ClickUpgrade();
    });
    row->btnUpgrade = Place(&buy->gameObject(), {230, 0}, {170, 80});
    row->txtPrice = Stretch(Label(engine, "TxtPrice", &buy->gameObject()));
    row->txtPrice->SetRaycastTarget(false);  // the price is read on the button: the tap is the button's
    row->ads = Ui(engine, "Ads", &buy->gameObject(), false);
    row->coin = Ui(engine, "Coin", &buy->gameObject());
    row->max = Place(Ui(engine, "Max", go, false), {230, 0}, {170, 80});
    return row;
}

UIDetailBoard* DetailBoard(engine::Engine& engine, engine::GameObject* parent) {
    // The board on the right half of the screen, beside the car.
    engine::GameObject* go = Place(Ui(engine, "UIDetailBoard", parent), {560, 60}, {700, 720});
    UIDetailBoard* board = go->AddComponent<UIDetailBoard>();
    board->txtName = Place(Label(engine, "TxtName", go), {-60, 320}, {520, 60});
    board->curTier = Place(Picture(engine, "CurTier", go), {290, 320}, {64, 64});
    static constexpr const char* kTiers[] = {"C", "B", "A", "S", "S+", "SS"};
    for (std::size_t i = 0; i < board->tiers.size(); ++i)
        board->tiers[i] = engine::MakeSprite(std::string("UI/Tiers/Tier_") + kTiers[i], {64, 64});
    board->onStar = engine::MakeSprite("UI/Garage/StarOn", {32, 32});
    board->offStar = engine::MakeSprite("UI/Garage/StarOff", {32, 32});
    engine::GameObject* stars = Place(Ui(engine, "Stars", go), {-60, 250}, {300, 50});
    for (int i = 0; i < 5; ++i)
        board->stars.push_back(
            Place(Picture(engine, "Star" + std::to_string(i + 1), stars), {-120 + 60.0f * i, 0}, {40, 40}));
    for (UpgradeType type :
         {UpgradeType::Speed, UpgradeType::Accel, UpgradeType::Handling, UpgradeType::Nitro})
        board->childUpgrades.push_back(
            UpgradeRow(engine, go, type, static_cast<int>(board->childUpgrades.size())));
    return board;
}

void BuildGarageScreen(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIGaraManager", &root));
    UIGaraManager* gara = go->AddComponent<UIGaraManager>();
    Panel(go);
    engine::Handle<UIGaraManager> self(gara);
    auto call = [self](void (UIGaraManager::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    gara->childOption = TileTemplate();
    // The car view takes the taps on the empty screen, under everything else.
    engine::GameObject* view = Stretch(Ui(engine, "ViewCar", go));
    view->AddComponent<engine::Image>()->SetAlpha(0);
    view->AddComponent<UIViewCar>();
    engine::GameObject* main = Stretch(Ui(engine, "Main", go));
    gara->main = main;
    // The car list down the left edge, under the settings button.
    gara->content = Place(Ui(engine, "Content", main), {-820, -50}, {200, 800});
    auto* grid = gara->content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({95, 60});
    grid->SetSpacing({5, 5});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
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
    // Along the bottom right: race and the ways to unlock share one place (a car shows one or the other).
    Place(gara->btnRace.get(), {760, -440}, {300, 110});
    gara->btnCoin = ButtonOf(engine, "BtnCoin", main, call(&UIGaraManager::ClickCoin), false);
    Place(gara->btnCoin.get(), {760, -440}, {300, 110});
    gara->txtCoin = Stretch(Label(engine, "TxtCoin", &gara->btnCoin->gameObject()));
    gara->txtCoin->SetRaycastTarget(false);
    gara->btnGems = ButtonOf(engine, "BtnGems", main, call(&UIGaraManager::ClickGem), false);
    Place(gara->btnGems.get(), {420, -440}, {300, 110});
    gara->txtGems = Stretch(Label(engine, "TxtGems", &gara->btnGems->gameObject()));
    gara->txtGems->SetRaycastTarget(false);
    gara->btnAds = Place(ButtonOf(engine, "BtnAds", main, call(&UIGaraManager::ClickAds), false), {80, -440},
                         {300, 110});
    gara->btnClaim = Place(ButtonOf(engine, "BtnClaim", main, call(&UIGaraManager::ClickClaim), false),
                           {760, -440}, {300, 110});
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
    gara->btnCustom = Place(&custom->gameObject(), {420, -440}, {300, 110});
    engine::Button* repair = ButtonOf(engine, "RepairCar", main, call(&UIGaraManager::ClickRepair), false);
    gara->repairCar = Place(&repair->gameObject(), {80, -440}, {300, 110});
    // Free gems and the settings in the top corners.
    Place(ButtonOf(engine, "BtnFreeGems", main, call(&UIGaraManager::GetFreeGemsAds)), {820, 450},
          {220, 100});
    // Settings open over the garage, which is put away until their back button brings it again.
    Place(ButtonOf(engine, "BtnSetting", main,
                   [] {
                       UIInstance* root = UIInstance::Instance.get();
                       if (!root) return;
                       ScreenPanel::Hide(root->uiGara.get());
                       ScreenPanel::Show(root->uISetting.get());
                   }),
          {-840, 440}, {160, 100});
    engine::GameObject* condition = Place(Ui(engine, "UnlockCondition", main, false), {420, -330}, {700, 80});
    gara->unlockCondition = condition;
    gara->txtKm = Label(engine, "TxtKm", condition);
    gara->fill = Ui(engine, "Fill", condition)->AddComponent<engine::Slider>();
    gara->fillKm = Picture(engine, "FillKm", condition);
    gara->yellow = engine::MakeSprite("UI/Garage/BarYellow", {256, 16});
    gara->blue = engine::MakeSprite("UI/Garage/BarBlue", {256, 16});
    ui.uiGara = gara;
}

void BuildCustomScreen(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIGaraCustom", &root));
    UIGaraCustom* custom = go->AddComponent<UIGaraCustom>();
    Panel(go);
    engine::Handle<UIGaraCustom> self(custom);
    auto call = [self](void (UIGaraCustom::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    custom->childOption = TileTemplate();
    // The parts in a grid down the left side, the tabs along the top.
    custom->content = Place(Ui(engine, "Content", go), {-700, -60}, {400, 780});
    auto* grid = custom->content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({92, 70});
    grid->SetSpacing({8, 8});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    custom->defaultChild = Ui(engine, "DefaultChild", go);
    engine::GameObject* tabs = Place(Ui(engine, "Tabs", go), {0, 440}, {1200, 100});
    for (ItemType type : {ItemType::Skin, ItemType::Color, ItemType::Tire, ItemType::Rim, ItemType::DishBrake,
                          ItemType::Smoke}) {
        const std::string name(EnumName(type));
        engine::GameObject* tabObject = Place(
            Ui(engine, "Tab" + name, tabs), {-425 + 170.0f * custom->btnCustomOptions.size(), 0}, {160, 90});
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
    // The ways to unlock along the bottom right; Done (or its done mark) above them.
    custom->btnCoin =
        Place(&ButtonOf(engine, "BtnCoin", go, call(&UIGaraCustom::ClickCoin), false)->gameObject(),
              {760, -440}, {300, 110});
    custom->txtPrice = Stretch(Label(engine, "TxtPrice", custom->btnCoin.get()));
    custom->txtPrice->SetRaycastTarget(false);
    custom->btnGems =
        Place(&ButtonOf(engine, "BtnGems", go, call(&UIGaraCustom::ClickGem), false)->gameObject(),
              {420, -440}, {300, 110});
    custom->txtGem = Stretch(Label(engine, "TxtGem", custom->btnGems.get()));
    custom->txtGem->SetRaycastTarget(false);
    custom->btnAds =
        Place(&ButtonOf(engine, "BtnAds", go, call(&UIGaraCustom::ClickAds), false)->gameObject(), {80, -440},
              {300, 110});
    custom->btnDone =
        Place(&ButtonOf(engine, "BtnDone", go, call(&UIGaraCustom::ClickDone), false)->gameObject(),
              {760, -300}, {300, 110});
    custom->btnDoned = Place(Ui(engine, "BtnDoned", go, false), {760, -300}, {300, 110});
    // Back also puts this screen away and brings the garage screen back, which re-creates the car.
    Place(ButtonOf(engine, "BtnBack", go,
                   [self] {
                       if (!self) return;
                       self->ClickBack();
                       if (UIInstance::Instance) {
                           ScreenPanel::Hide(UIInstance::Instance->uiGaraCustom.get());
                           ScreenPanel::Show(UIInstance::Instance->uiGara.get());
                       }
                   }),
          {-840, 440}, {160, 100});
    ui.uiGaraCustom = custom;
}

void BuildChooseCar(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIChooseCar", &root));
    UIChooseCar* choose = go->AddComponent<UIChooseCar>();
    Panel(go);
    for (std::size_t i = 0; i < choose->childCarChooses.size(); ++i) {
        // Three cards side by side, each with its name, picture and two ways to take the car.
        engine::GameObject* cardObject = Place(Ui(engine, "ChildCarChoose" + std::to_string(i + 1), go),
                                               {-600 + 600.0f * i, 0}, {520, 700});
        ChildCarChoose* card = cardObject->AddComponent<ChildCarChoose>();
        card->txtName = Place(Label(engine, "TxtName", cardObject), {0, 280}, {460, 70});
        card->car = Place(Picture(engine, "Car", cardObject), {0, 60}, {440, 300});
        engine::Handle<ChildCarChoose> self(card);
        Place(ButtonOf(engine, "BtnFree", cardObject,
                       [self] {
                           if (self) self->Click();
                       }),
              {0, -170}, {320, 100});
        Place(ButtonOf(engine, "BtnAds", cardObject,
                       [self] {
                           if (self) self->ClickAds();
                       }),
              {0, -290}, {320, 100});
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
