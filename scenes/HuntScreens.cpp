#include "scenes/HuntScreens.h"

#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/city/UICormercialGift.h"
#include "game/city/UIGameOtherGift.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIShowInterInCity.h"
#include "game/screens/ChildDailyAchievements.h"
#include "game/screens/ChildGoal.h"
#include "game/screens/UIDailyAchievements.h"
#include "game/screens/UIDailyGoals.h"
#include "game/screens/UIDailyHunt.h"
#include "game/ui/UIInstance.h"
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
using screen_parts::Call;
using screen_parts::Label;
using screen_parts::Picture;
using screen_parts::Ui;

engine::Slider* Bar(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    return Ui(engine, name, parent)->AddComponent<engine::Slider>();
}

engine::SpriteRef Sprite(const std::string& name) {
    return engine::MakeSprite(name, {128, 128});
}

ChildGoal* GoalRow(engine::Engine& engine, engine::GameObject* parent, int i) {
    engine::GameObject* go = Ui(engine, "ChildGoal" + std::to_string(i + 1), parent);
    ChildGoal* row = go->AddComponent<ChildGoal>();
    row->txtName = Label(engine, "TxtName", go);
    row->txtProgress = Label(engine, "TxtProgress", go);
    row->txtScore = Label(engine, "TxtScore", go);
    row->backFill = Ui(engine, "BackFill", go);
    row->fill = Bar(engine, "Fill", go);
    row->avatar = Picture(engine, "Avatar", go);
    row->layer = Picture(engine, "Layer", go);
    row->layer->SetColor(engine::Color(1, 1, 1, 0));
    row->coin = Ui(engine, "Coin", go);
    row->gem = Ui(engine, "Gem", go);
    row->tick = Ui(engine, "Tick", go, false);
    engine::Button* claim = ButtonOf(engine, "BtnClaim", go, Call(row, &ChildGoal::Click_Claim));
    row->btnClaim = claim->gameObject().GetComponent<engine::Image>();
    row->btnGo = &ButtonOf(engine, "BtnGo", go, Call(row, &ChildGoal::Click_Go))->gameObject();
    row->get = Ui(engine, "Get", go, false);
    row->claim = Sprite("goal_claim");
    row->offClaim = Sprite("goal_claim_off");
    return row;
}

ChildDailyAchievements* AchievementRow(engine::Engine& engine, engine::GameObject* parent, int i) {
    engine::GameObject* go = Ui(engine, "ChildDailyAchievements" + std::to_string(i + 1), parent);
    ChildDailyAchievements* row = go->AddComponent<ChildDailyAchievements>();
    row->txtName = Label(engine, "TxtName", go);
    row->txtlevel = Label(engine, "TxtLevel", go);
    row->txtScore = Label(engine, "TxtScore", go);
    row->txtReward = Label(engine, "TxtReward", go);
    row->imgFill = Picture(engine, "ImgFill", go);
    row->fill = Bar(engine, "Fill", go);
    row->main = Picture(engine, "Main", go);
    row->red = Sprite("achievement_bar_red");
    row->green = Sprite("achievement_bar_green");
    row->blue = Sprite("achievement_bar_blue");
    row->claimOn = Sprite("achievement_claim_on");
    row->claimOff = Sprite("achievement_claim_off");
    engine::Button* claim = ButtonOf(engine, "BtnClaim", go, Call(row, &ChildDailyAchievements::Click_Claim));
    row->btnClaim = claim->gameObject().GetComponent<engine::Image>();
    row->layer = Picture(engine, "Layer", go);
    row->layer->SetColor(engine::Color(1, 1, 1, 0));
    return row;
}

}  // namespace

void HuntScreens::BuildOnRoot(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIDailyHunt", &root);
    UIDailyHunt* hunt = go->AddComponent<UIDailyHunt>();
    go->AddComponent<UIAnim>()->navigation = NavigationType::None;
    hunt->btnOn = Sprite("tab_on");
    hunt->btnOff = Sprite("tab_off");
    hunt->btnDailyGoal = ButtonOf(engine, "BtnDailyGoal", go, Call(hunt, &UIDailyHunt::Click_DailyGoal));
    hunt->btnAchiment = ButtonOf(engine, "BtnAchievement", go, Call(hunt, &UIDailyHunt::Click_Achievements));
    hunt->txtDailyGoal = Label(engine, "TxtDailyGoal", &hunt->btnDailyGoal->gameObject());
    hunt->txtDailyGoal->SetText("DAILY GOALS");
    hunt->txtAchiment = Label(engine, "TxtAchievement", &hunt->btnAchiment->gameObject());
    hunt->txtAchiment->SetText("ACHIEVEMENTS");
    ButtonOf(engine, "BtnBack", go, Call(hunt, &UIDailyHunt::Back));
    struct Icon {
        engine::SpriteRef UIDailyHunt::*field;
        const char* name;
    };
    const Icon icons[] = {
        {&UIDailyHunt::ramp, "goal_ramp"},          {&UIDailyHunt::rada, "goal_rada"},
        {&UIDailyHunt::robber, "goal_robber"},      {&UIDailyHunt::shipper, "goal_shipper"},
        {&UIDailyHunt::zigzag, "goal_zigzag"},      {&UIDailyHunt::watchAds, "goal_ads"},
        {&UIDailyHunt::upgradeCar, "goal_upgrade"}, {&UIDailyHunt::useNitro, "goal_nitro"},
        {&UIDailyHunt::airTime, "goal_air"},        {&UIDailyHunt::passKm, "goal_km"},
        {&UIDailyHunt::unlockCar, "goal_unlock"},   {&UIDailyHunt::customCar, "goal_custom"}};
    for (const Icon& icon : icons) hunt->*icon.field = Sprite(icon.name);

    engine::GameObject* goalsObject = Ui(engine, "UIDailyGoals", go);
    UIDailyGoals* goals = goalsObject->AddComponent<UIDailyGoals>();
    goals->txtTime = Label(engine, "TxtTime", goalsObject);
    for (int i = 0; i < kGoalRows; ++i) goals->childGoals.emplace_back(GoalRow(engine, goalsObject, i));
    goals->fill = Bar(engine, "Fill", goalsObject);
    goals->txtnumber = Label(engine, "TxtNumber", goalsObject);
    goals->btnClaim =
        ButtonOf(engine, "BtnClaim", goalsObject, Call(goals, &UIDailyGoals::Click_ClaimMainReward));
    goals->btnClaim->SetInteractable(false);
    goals->onBtn = Sprite("big_gift_on");
    goals->claimed = Ui(engine, "Claimed", goalsObject, false);
    hunt->uIDailyGoals = goals;

    engine::GameObject* achievementsObject = Ui(engine, "UIDailyAchievements", go, false);
    UIDailyAchievements* achievements = achievementsObject->AddComponent<UIDailyAchievements>();
    achievements->txtClaim = Label(engine, "TxtClaim", achievementsObject);
    for (int i = 0; i < kAchievementRows; ++i)
        achievements->childDailyAchievements.emplace_back(AchievementRow(engine, achievementsObject, i));
    hunt->uIDailyAchievements = achievements;
    ui.uIDailyHunt = hunt;
}

void HuntScreens::BuildOnHud(engine::Engine& engine, UIGamePlayManager& hud) {
    engine::GameObject& canvas = hud.gameObject();

    engine::GameObject* giftObject = Ui(engine, "UIGameOtherGift", &canvas, false);
    UIGameOtherGift* gift = giftObject->AddComponent<UIGameOtherGift>();
    engine::Button* coin =
        ButtonOf(engine, "BonusCoin", giftObject, Call(gift, &UIGameOtherGift::ClickCoin), false);
    gift->bonusCoin = coin->gameObject().GetComponent<engine::RectTransform>();
    gift->bonusCoin->SetAnchoredPosition({-200, 0});
    Label(engine, "TxtCoin", &coin->gameObject())->SetText("+2500");
    engine::GameObject* button = Ui(engine, "Gift", giftObject, false);
    gift->gift = button->GetComponent<engine::RectTransform>();
    gift->gift->SetAnchoredPosition({-100, 0});
    gift->giftBox = &Picture(engine, "GiftBox", button)->gameObject();
    hud.uIGameOtherGift = gift;
    giftObject->SetActive(true);

    engine::GameObject* breakObject = Ui(engine, "UIShowInterInCity", &canvas, false);
    UIShowInterInCity* adBreak = breakObject->AddComponent<UIShowInterInCity>();
    adBreak->txtTime = Label(engine, "TxtTime", breakObject);
    adBreak->fill = Picture(engine, "Fill", breakObject);
    adBreak->fill->SetType(engine::Image::Type::Filled);
    hud.uIShowInterInCity = adBreak;

    engine::GameObject* giftPopup = Ui(engine, "UICormercialGift", &canvas, false);
    UICormercialGift* thanks = giftPopup->AddComponent<UICormercialGift>();
    Label(engine, "TxtTitle", giftPopup)->SetText("THANK YOU! +2000");
    ButtonOf(engine, "BtnAds", giftPopup, Call(thanks, &UICormercialGift::Click_Ads));
    ButtonOf(engine, "BtnNoThanks", giftPopup, Call(thanks, &UICormercialGift::Click_NoThanks));
    hud.uICormercialGift = thanks;

    // The HUD's daily-hunt button opens the hunt over the paused city.
    if (hud.btnDailyhunt) {
        engine::Button* open = hud.btnDailyhunt->GetComponent<engine::Button>();
        if (!open) open = hud.btnDailyhunt->AddComponent<engine::Button>();
        open->onClick.Add(Call(&hud, &UIGamePlayManager::OpenDailyHunt));
    }

    if (!hud.layerNative) {
        engine::Image* layer = Picture(engine, "LayerNative", &canvas, false);
        layer->SetColor(engine::Color(0, 0, 0, 1));
        hud.layerNative = &layer->gameObject();
    }
}
