#include "scenes/GarageScreens.h"

#include <functional>
#include <string>
#include <utility>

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
#include "game/ui/BackButton.h"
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
using screen_parts::Caption;
using screen_parts::FlatSprite;
using screen_parts::kButtonFace;
using screen_parts::Label;
using screen_parts::Mark;
using screen_parts::OnButton;
using screen_parts::Panel;
using screen_parts::Picture;
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::Ui;

// A lit star and a bar at its goal; an unlit star.
constexpr engine::Color kGold{0.95f, 0.75f, 0.15f, 1};
constexpr engine::Color kUnlit{0.3f, 0.3f, 0.34f, 1};
// A gem's colour.
constexpr engine::Color kGem{0.3f, 0.85f, 0.95f, 1};

// What a price button is paid in, as a coloured square at its left end.
void CurrencyMark(engine::Engine& engine, engine::GameObject* button, engine::Color colour) {
    Mark(Ui(engine, "CurrencyMark", button), {0.05f, 0.3f}, {0.15f, 0.7f}, colour);
}

// The list tile shared by the car list and the customisation lists.
engine::Prefab TileTemplate() {
    return engine::Prefab("ChildOption", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        root.AddComponent<engine::RectTransform>();
        ChildOption* tile = root.AddComponent<ChildOption>();
        // The pictures and the tier fill the tile, whatever size the list gives it. A slot draws only once
        // the tile puts its item's picture in it: the empty ones would lie over it as blank white.
        for (auto [slot, name] : {std::pair{&tile->car, "Car"},
                                  {&tile->tire, "Tire"},
                                  {&tile->skin, "Skin"},
                                  {&tile->rim, "Rim"},
                                  {&tile->color, "Color"},
                                  {&tile->smoke, "Smoke"}}) {
            *slot = Stretch(Picture(engine, name, &root));
            (*slot)->SetEnabled(false);
        }
        tile->txtTier = OnButton(Stretch(Label(engine, "TxtTier", &root)));
        // The marks: a grey veil while locked, a green bar along the bottom when equipped, a frame when
        // chosen, a gold corner when the distance is reached.
        tile->locked = Ui(engine, "Locked", &root);
        Mark(tile->locked.get(), {0, 0}, {1, 1}, {0.1f, 0.1f, 0.12f, 0.55f});
        tile->select = Ui(engine, "Select", &root, false);
        Mark(tile->select.get(), {0, 0}, {1, 0.15f}, {0.2f, 0.8f, 0.3f, 1});
        tile->outline = Ui(engine, "Outline", &root, false);
        Mark(tile->outline.get(), {0, 0.85f}, {1, 1}, {1, 1, 1, 1});
        tile->enoughCondition = Ui(engine, "EnoughCondition", &root, false);
        Mark(tile->enoughCondition.get(), {0.8f, 0.7f}, {1, 1}, {0.95f, 0.75f, 0.15f, 1});
        engine::Handle<ChildOption> self(tile);
        root.AddComponent<engine::Image>()->SetColor(kButtonFace);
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
    // The next level's bar shows past the current one's end.
    row->fillPlus->SetColor({0.3f, 0.85f, 0.4f, 1});
    for (auto* bar : {row->fillPlus.get(), row->fill.get()}) {
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillAmount(0);
    }
    row->txtUpgradeNumber = Place(Label(engine, "TxtUpgradeNumber", go), {40, 25}, {140, 50});
    row->txtNumber = Place(Label(engine, "TxtNumber", go), {-140, 25}, {160, 50});
    row->txtStage = Place(Label(engine, "TxtStage", go), {-280, 25}, {80, 50});
    // Which stat the row is: the bar and figures alone do not say.
    engine::RichTextLabel* stat = Place(Label(engine, "TxtStat", go), {-300, -20}, {120, 40});
    stat->SetFontSize(24);
    stat->SetText(std::string(EnumName(type)));
    engine::Handle<ChildUpgrade> self(row);
    engine::Button* buy = ButtonOf(engine, "BtnUpgrade", go, [self] {
        if (self) self->ClickUpgrade();
    });
    row->btnUpgrade = Place(&buy->gameObject(), {230, 0}, {170, 80});
    // The price is read on the button: the tap is the button's.
    row->txtPrice = OnButton(Stretch(Label(engine, "TxtPrice", &buy->gameObject())));
    // What the price is paid in, at the button's left end: a gold coin, or an orange mark for an ad.
    row->ads = Ui(engine, "Ads", &buy->gameObject(), false);
    Mark(row->ads.get(), {0.05f, 0.3f}, {0.2f, 0.7f}, {0.9f, 0.55f, 0.1f, 1});
    row->coin = Ui(engine, "Coin", &buy->gameObject());
    Mark(row->coin.get(), {0.05f, 0.3f}, {0.2f, 0.7f}, kGold);
    row->max = Place(Ui(engine, "Max", go, false), {230, 0}, {170, 80});
    Caption(engine, row->max.get(), "MAX");
    return row;
}

UIDetailBoard* DetailBoard(engine::Engine& engine, engine::GameObject* parent) {
    // The board on the right half of the screen, beside the car.
    engine::GameObject* go = Place(Ui(engine, "UIDetailBoard", parent), {560, 60}, {700, 720});
    UIDetailBoard* board = go->AddComponent<UIDetailBoard>();
    board->txtName = Place(Label(engine, "TxtName", go), {-60, 320}, {520, 60});
    board->curTier = Place(Picture(engine, "CurTier", go), {290, 300}, {64, 64});
    static constexpr const char* kTiers[] = {"C", "B", "A", "S", "S+", "SS"};
    for (std::size_t i = 0; i < board->tiers.size(); ++i)
        board->tiers[i] = engine::MakeSprite(std::string("UI/Tiers/Tier_") + kTiers[i], {64, 64});
    board->onStar = FlatSprite("UI/Garage/StarOn", {32, 32}, kGold);
    board->offStar = FlatSprite("UI/Garage/StarOff", {32, 32}, kUnlit);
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
    gara->content =
        screen_parts::ScrollWindow(engine, "CarList", &main->transform(), {-820, -50}, {200, 800});
    screen_parts::Grid(gara->content.get(), {95, 60}, {5, 5}, 2);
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
    Caption(engine, &gara->btnRace->gameObject(), "RACE");
    gara->btnCoin = ButtonOf(engine, "BtnCoin", main, call(&UIGaraManager::ClickCoin), false);
    Place(gara->btnCoin.get(), {760, -440}, {300, 110});
    gara->txtCoin = OnButton(Stretch(Label(engine, "TxtCoin", &gara->btnCoin->gameObject())));
    CurrencyMark(engine, &gara->btnCoin->gameObject(), kGold);
    gara->btnGems = ButtonOf(engine, "BtnGems", main, call(&UIGaraManager::ClickGem), false);
    Place(gara->btnGems.get(), {420, -440}, {300, 110});
    gara->txtGems = OnButton(Stretch(Label(engine, "TxtGems", &gara->btnGems->gameObject())));
    CurrencyMark(engine, &gara->btnGems->gameObject(), kGem);
    gara->btnAds = Place(ButtonOf(engine, "BtnAds", main, call(&UIGaraManager::ClickAds), false), {80, -440},
                         {300, 110});
    Caption(engine, &gara->btnAds->gameObject(), "WATCH AD");
    gara->btnClaim = Place(ButtonOf(engine, "BtnClaim", main, call(&UIGaraManager::ClickClaim), false),
                           {760, -440}, {300, 110});
    Caption(engine, &gara->btnClaim->gameObject(), "CLAIM");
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
    Caption(engine, gara->btnCustom.get(), "CUSTOMIZE");
    engine::Button* repair = ButtonOf(engine, "RepairCar", main, call(&UIGaraManager::ClickRepair), false);
    gara->repairCar = Place(&repair->gameObject(), {80, -440}, {300, 110});
    Caption(engine, gara->repairCar.get(), "REPAIR");
    // Free gems and the settings in the top corners.
    Caption(engine,
            &Place(ButtonOf(engine, "BtnFreeGems", main, call(&UIGaraManager::GetFreeGemsAds)), {820, 450},
                   {220, 100})
                 ->gameObject(),
            "FREE GEMS");
    // Settings open over the garage, which is put away until their back button brings it again.
    engine::Button* setting = ButtonOf(engine, "BtnSetting", main, [] {
        UIInstance* root = UIInstance::Instance.get();
        if (!root) return;
        ScreenPanel::Hide(root->uiGara.get());
        ScreenPanel::Show(root->uISetting.get());
    });
    Caption(engine, &Place(setting, {-840, 440}, {160, 100})->gameObject(), "SETTINGS");
    engine::GameObject* condition = Place(Ui(engine, "UnlockCondition", main, false), {420, -330}, {700, 80});
    gara->unlockCondition = condition;
    gara->txtKm = Label(engine, "TxtKm", condition);
    gara->fill = Ui(engine, "Fill", condition)->AddComponent<engine::Slider>();
    gara->fillKm = Picture(engine, "FillKm", condition);
    gara->yellow = FlatSprite("UI/Garage/BarYellow", {256, 16}, kGold);
    gara->blue = FlatSprite("UI/Garage/BarBlue", {256, 16}, {0.25f, 0.55f, 0.95f, 1});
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
    custom->content =
        screen_parts::ScrollWindow(engine, "PartList", &go->transform(), {-700, -100}, {400, 760});
    screen_parts::Grid(custom->content.get(), {92, 70}, {8, 8}, 4);
    // The default part's tile above the grid, in a cell of the grid's size.
    custom->defaultChild = Place(Ui(engine, "DefaultChild", go), {-705, 320}, {400, 70});
    auto* single = custom->defaultChild->AddComponent<engine::GridLayoutGroup>();
    single->SetCellSize({92, 70});
    engine::GameObject* tabs = Place(Ui(engine, "Tabs", go), {0, 440}, {1200, 100});
    for (ItemType type : {ItemType::Skin, ItemType::Color, ItemType::Tire, ItemType::Rim, ItemType::DishBrake,
                          ItemType::Smoke}) {
        const std::string name(EnumName(type));
        engine::GameObject* tabObject = Place(
            Ui(engine, "Tab" + name, tabs), {-425 + 170.0f * custom->btnCustomOptions.size(), 0}, {160, 90});
        btnCustomOption* tab = tabObject->AddComponent<btnCustomOption>();
        tab->itemType = type;
        tab->bg = tabObject->AddComponent<engine::Image>();
        Caption(engine, tabObject, name);
        tab->mainOn = Ui(engine, "MainOn", tabObject, false);
        tab->mainOff = Ui(engine, "MainOff", tabObject);
        tab->bgOn = FlatSprite("UI/Custom/TabOn", {128, 64}, screen_parts::kTabOn);
        tab->bgOff = FlatSprite("UI/Custom/TabOff", {128, 64}, screen_parts::kTabOff);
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
    custom->txtPrice = OnButton(Stretch(Label(engine, "TxtPrice", custom->btnCoin.get())));
    CurrencyMark(engine, custom->btnCoin.get(), kGold);
    custom->btnGems =
        Place(&ButtonOf(engine, "BtnGems", go, call(&UIGaraCustom::ClickGem), false)->gameObject(),
              {420, -440}, {300, 110});
    custom->txtGem = OnButton(Stretch(Label(engine, "TxtGem", custom->btnGems.get())));
    CurrencyMark(engine, custom->btnGems.get(), kGem);
    custom->btnAds =
        Place(&ButtonOf(engine, "BtnAds", go, call(&UIGaraCustom::ClickAds), false)->gameObject(), {80, -440},
              {300, 110});
    Caption(engine, custom->btnAds.get(), "WATCH AD");
    custom->btnDone =
        Place(&ButtonOf(engine, "BtnDone", go, call(&UIGaraCustom::ClickDone), false)->gameObject(),
              {760, -300}, {300, 110});
    Caption(engine, custom->btnDone.get(), "DONE");
    custom->btnDoned = Place(Ui(engine, "BtnDoned", go, false), {760, -300}, {300, 110});
    Caption(engine, custom->btnDoned.get(), "EQUIPPED");
    // Back also puts this screen away and brings the garage screen back, which re-creates the car.
    engine::Button* back = ButtonOf(engine, "BtnBack", go, [self] {
        if (!self) return;
        self->ClickBack();
        if (UIInstance::Instance) {
            ScreenPanel::Hide(UIInstance::Instance->uiGaraCustom.get());
            ScreenPanel::Show(UIInstance::Instance->uiGara.get());
        }
    });
    Caption(engine, &Place(back, {-840, 440}, {160, 100})->gameObject(), "BACK");
    back->gameObject().AddComponent<BackButton>();
    ui.uiGaraCustom = custom;
}

void BuildChooseCar(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIChooseCar", &root));
    UIChooseCar* choose = go->AddComponent<UIChooseCar>();
    Panel(go);
    screen_parts::Backdrop(engine, go);
    for (std::size_t i = 0; i < choose->childCarChooses.size(); ++i) {
        // Three cards side by side, each with its name, picture and two ways to take the car.
        engine::GameObject* cardObject = Place(Ui(engine, "ChildCarChoose" + std::to_string(i + 1), go),
                                               {-600 + 600.0f * i, 0}, {520, 700});
        ChildCarChoose* card = cardObject->AddComponent<ChildCarChoose>();
        card->txtName = Place(Label(engine, "TxtName", cardObject), {0, 280}, {460, 70});
        card->car = Place(Picture(engine, "Car", cardObject), {0, 60}, {440, 300});
        engine::Handle<ChildCarChoose> self(card);
        engine::Button* free = ButtonOf(engine, "BtnFree", cardObject, [self] {
            if (self) self->Click();
        });
        Caption(engine, &Place(free, {0, -170}, {320, 100})->gameObject(), "FREE");
        engine::Button* ads = ButtonOf(engine, "BtnAds", cardObject, [self] {
            if (self) self->ClickAds();
        });
        Caption(engine, &Place(ads, {0, -290}, {320, 100})->gameObject(), "WATCH AD");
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
