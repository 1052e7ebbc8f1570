/*
 * Assembles two widget trees in code: the daily hunt panel on the persistent root, and the gift
 * widget, ad-break countdown and gift popup on the HUD. Row builders return a component whose
 * fields already point at its child widgets, and the panel code appends these rows to the two
 * tabs' lists. Taps travel the other way, through callbacks bound to a component as each button is
 * made, so a component has to be added before its buttons. Each finished screen is handed over by
 * storing it in a field of the UIInstance or of the HUD.
 */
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
#include "game/ui/BackButton.h"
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

// Spreads a part across its parent's width, between two shares of its height.
void Band(engine::GameObject* go, float bottom, float top) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, bottom}, {1, top});
    // With the anchors apart, the size delta is added to the area between them, so zero makes the
    // part fill exactly that area and follow its parent's size.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

using screen_parts::ButtonOf;
using screen_parts::Call;
using screen_parts::Label;
using screen_parts::Picture;
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::Ui;

// The width of a row of either tab, and where a row's parts sit along it.
constexpr float kRowWidth = 1400;
// Offsets are from the row's centre, which has 700 on either side. The name spans -590 to -210,
// the bar -200 to 200, the score 230 to 370, GO 370 to 510 and CLAIM 530 to 670. Score and GO
// already touch, so widening either means moving the other.
constexpr engine::Vector2 kRowNameAt{-400, 0}, kRowNameSize{380, 60};
constexpr engine::Vector2 kRowBarAt{0, 0}, kRowBarSize{400, 30};
constexpr engine::Vector2 kRowScoreAt{300, 0}, kRowScoreSize{140, 60};
constexpr engine::Vector2 kRowGoAt{440, 0}, kRowClaimAt{600, 0}, kRowButtonSize{140, 70};

// Returns the component rather than its object, so that the call can be nested in Place, which
// hands back what it was given.
engine::Slider* Bar(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    return Ui(engine, name, parent)->AddComponent<engine::Slider>();
}

// The 128 by 128 is the sprite's own size; the size it is drawn at comes from the widget that
// shows it, such as the 90 by 90 avatar.
engine::SpriteRef Sprite(const std::string& name) {
    return engine::MakeSprite(name, {128, 128});
}

// Row i is centred at 260 - 130 * i, so five rows run from 260 down to -260. At 110 tall they
// leave gaps of 20, and the last ends at -315, just above the step count whose top is at -325.
ChildGoal* GoalRow(engine::Engine& engine, engine::GameObject* parent, int i) {
    // Five rows down the goals tab, under the tab buttons.
    engine::GameObject* go = Place(Ui(engine, "ChildGoal" + std::to_string(i + 1), parent),
                                   {0, 260 - 130.0f * i}, {kRowWidth, 110});
    ChildGoal* row = go->AddComponent<ChildGoal>();
    row->txtName = Place(Label(engine, "TxtName", go), kRowNameAt, kRowNameSize);
    row->txtProgress = Place(Label(engine, "TxtProgress", go), {0, 40}, {300, 50});
    row->txtScore = Place(Label(engine, "TxtScore", go), kRowScoreAt, kRowScoreSize);
    // Takes the same place and size as the bar and is made before it, so the bar draws on top;
    // move both together.
    row->backFill = Place(Ui(engine, "BackFill", go), kRowBarAt, kRowBarSize);
    row->fill = Place(Bar(engine, "Fill", go), kRowBarAt, kRowBarSize);
    row->avatar = Place(Picture(engine, "Avatar", go), {-640, 0}, {90, 90});
    // The flash covers the row but takes no taps: the row's buttons lie under it.
    row->layer = Stretch(Picture(engine, "Layer", go));
    // White with zero alpha: the layer is in place from the start but can't be seen until its
    // alpha is raised.
    row->layer->SetColor(engine::Color(1, 1, 1, 0));
    row->layer->SetRaycastTarget(false);
    row->coin = Ui(engine, "Coin", go);
    row->gem = Ui(engine, "Gem", go);
    row->tick = Ui(engine, "Tick", go, false);
    engine::Button* claim = Place(ButtonOf(engine, "BtnClaim", go, Call(row, &ChildGoal::Click_Claim)),
                                  kRowClaimAt, kRowButtonSize);
    // The field holds the button's Image, not the Button, so the row reaches the face directly;
    // the Button has to be fetched from the same object.
    row->btnClaim = claim->gameObject().GetComponent<engine::Image>();
    screen_parts::Caption(engine, &claim->gameObject(), "CLAIM");
    row->btnGo = Place(&ButtonOf(engine, "BtnGo", go, Call(row, &ChildGoal::Click_Go))->gameObject(),
                       kRowGoAt, kRowButtonSize);
    screen_parts::Caption(engine, row->btnGo.get(), "GO");
    row->get = Ui(engine, "Get", go, false);
    row->claim = Sprite("goal_claim");
    row->offClaim = Sprite("goal_claim_off");
    return row;
}

ChildDailyAchievements* AchievementRow(engine::Engine& engine, engine::GameObject* parent, int i) {
    // Twelve rows in two columns of six under the tab buttons.
    const int column = i / 6, line = i % 6;
    engine::GameObject* go = Place(Ui(engine, "ChildDailyAchievements" + std::to_string(i + 1), parent),
                                   {column == 0 ? -460.0f : 460.0f, 280 - 115.0f * line}, {880, 100});
    ChildDailyAchievements* row = go->AddComponent<ChildDailyAchievements>();
    row->txtName = Place(Label(engine, "TxtName", go), {-230, 20}, {340, 50});
    // The row is short: its small read-outs take a smaller type than the name's.
    row->txtlevel = Place(Label(engine, "TxtLevel", go), {-360, -25}, {100, 40});
    row->txtScore = Place(Label(engine, "TxtScore", go), {60, 30}, {200, 40});
    row->txtReward = Place(Label(engine, "TxtReward", go), {230, 30}, {120, 40});
    for (engine::RichTextLabel* small : {row->txtlevel.get(), row->txtScore.get(), row->txtReward.get()})
        small->SetFontSize(28);
    // The picture and the slider share one rectangle, so a change to either one's place or size
    // has to be made to both.
    row->imgFill = Place(Picture(engine, "ImgFill", go), {60, -20}, {300, 24});
    row->fill = Place(Bar(engine, "Fill", go), {60, -20}, {300, 24});
    row->main = Place(Picture(engine, "Main", go), {-400, 20}, {70, 70});
    row->red = Sprite("achievement_bar_red");
    row->green = Sprite("achievement_bar_green");
    row->blue = Sprite("achievement_bar_blue");
    row->claimOn = Sprite("achievement_claim_on");
    row->claimOff = Sprite("achievement_claim_off");
    // Spans 295 to 425 in a row that ends at 440, and starts 5 past the reward text, so there is
    // no room to widen it to the left.
    engine::Button* claim =
        Place(ButtonOf(engine, "BtnClaim", go, Call(row, &ChildDailyAchievements::Click_Claim)), {360, 0},
              {130, 70});
    row->btnClaim = claim->gameObject().GetComponent<engine::Image>();
    screen_parts::Caption(engine, &claim->gameObject(), "CLAIM")->SetFontSize(30);
    row->layer = Stretch(Picture(engine, "Layer", go));
    row->layer->SetColor(engine::Color(1, 1, 1, 0));
    // This layer is made after the claim button and so lies over it; if it caught taps, the button
    // would never get them.
    row->layer->SetRaycastTarget(false);
    return row;
}

}  // namespace

// Builds the panel's frame first, then each tab as a child filling the panel. The goals tab is
// built active and the achievements tab inactive, so the panel starts on the goals.
void HuntScreens::BuildOnRoot(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIDailyHunt", &root));
    UIDailyHunt* hunt = go->AddComponent<UIDailyHunt>();
    go->AddComponent<UIAnim>()->navigation = NavigationType::None;
    // Comes before the other children so that it is drawn behind them.
    screen_parts::Backdrop(engine, go);
    // The chosen tab is light: its label turns dark on it.
    hunt->btnOn = screen_parts::FlatSprite("tab_on", {128, 64}, {0.88f, 0.9f, 0.94f, 1});
    hunt->btnOff = screen_parts::FlatSprite("tab_off", {128, 64}, screen_parts::kTabOff);
    // The two tabs side by side along the top, the back button in the top left corner.
    hunt->btnDailyGoal =
        Place(ButtonOf(engine, "BtnDailyGoal", go, Call(hunt, &UIDailyHunt::Click_DailyGoal)), {-230, 430},
              {420, 100});
    hunt->btnAchiment =
        Place(ButtonOf(engine, "BtnAchievement", go, Call(hunt, &UIDailyHunt::Click_Achievements)),
              {230, 430}, {420, 100});
    // The tabs' faces are their sprites' own colours, untinted by the dark button face, so the chosen
    // tab's dark label stands on light.
    for (engine::Button* tab : {hunt->btnDailyGoal.get(), hunt->btnAchiment.get()})
        tab->gameObject().GetComponent<engine::Image>()->SetColor(engine::Color::white());
    // The label is kept in a field, unlike a plain caption, because its colour has to change with
    // the chosen tab.
    hunt->txtDailyGoal =
        screen_parts::OnButton(Stretch(Label(engine, "TxtDailyGoal", &hunt->btnDailyGoal->gameObject())));
    hunt->txtDailyGoal->SetText("DAILY GOALS");
    hunt->txtAchiment =
        screen_parts::OnButton(Stretch(Label(engine, "TxtAchievement", &hunt->btnAchiment->gameObject())));
    hunt->txtAchiment->SetText("ACHIEVEMENTS");
    engine::GameObject* back =
        &Place(ButtonOf(engine, "BtnBack", go, Call(hunt, &UIDailyHunt::Back)), {-840, 440}, {160, 100})
             ->gameObject();
    screen_parts::Caption(engine, back, "BACK");
    back->AddComponent<BackButton>();
    // Pairs a sprite field of the panel with the name of its sprite, so one loop can fill them
    // all. A new icon needs a field in UIDailyHunt and an entry in the table.
    struct Icon {
        engine::SpriteRef UIDailyHunt::*field;
        const char* name;
    };
    // Sprite names don't always mirror their fields: watchAds takes goal_ads and passKm takes
    // goal_km.
    const Icon icons[] = {
        {&UIDailyHunt::ramp, "goal_ramp"},          {&UIDailyHunt::rada, "goal_rada"},
        {&UIDailyHunt::robber, "goal_robber"},      {&UIDailyHunt::shipper, "goal_shipper"},
        {&UIDailyHunt::zigzag, "goal_zigzag"},      {&UIDailyHunt::watchAds, "goal_ads"},
        {&UIDailyHunt::upgradeCar, "goal_upgrade"}, {&UIDailyHunt::useNitro, "goal_nitro"},
        {&UIDailyHunt::airTime, "goal_air"},        {&UIDailyHunt::passKm, "goal_km"},
        {&UIDailyHunt::unlockCar, "goal_unlock"},   {&UIDailyHunt::customCar, "goal_custom"}};
    // The member access binds tighter than the pointer-to-member operator, so this reads as
    // hunt->*(icon.field).
    for (const Icon& icon : icons) hunt->*icon.field = Sprite(icon.name);

    engine::GameObject* goalsObject = Stretch(Ui(engine, "UIDailyGoals", go));
    UIDailyGoals* goals = goalsObject->AddComponent<UIDailyGoals>();
    goals->txtTime = Place(Label(engine, "TxtTime", goalsObject), {700, 430}, {300, 60});
    // The layout holds just these five: a sixth row would be centred at -390, on top of the bar at
    // -400.
    for (int i = 0; i < kGoalRows; ++i) goals->childGoals.emplace_back(GoalRow(engine, goalsObject, i));
    // The five-step bar and its big gift along the bottom.
    goals->fill = Place(Bar(engine, "Fill", goalsObject), {-100, -400}, {1000, 40});
    goals->txtnumber = Place(Label(engine, "TxtNumber", goalsObject), {-100, -350}, {200, 50});
    goals->btnClaim =
        Place(ButtonOf(engine, "BtnClaim", goalsObject, Call(goals, &UIDailyGoals::Click_ClaimMainReward)),
              {560, -400}, {200, 120});
    screen_parts::Caption(engine, &goals->btnClaim->gameObject(), "CLAIM");
    // Starts disabled, so the main reward can't be claimed by a tap until something enables the
    // button.
    goals->btnClaim->SetInteractable(false);
    goals->onBtn = Sprite("big_gift_on");
    // Lies exactly over the claim button and starts hidden, so it can stand in for the button once
    // shown.
    goals->claimed = Place(Ui(engine, "Claimed", goalsObject, false), {560, -400}, {200, 120});
    hunt->uIDailyGoals = goals;

    engine::GameObject* achievementsObject = Stretch(Ui(engine, "UIDailyAchievements", go, false));
    UIDailyAchievements* achievements = achievementsObject->AddComponent<UIDailyAchievements>();
    achievements->txtClaim = Place(Label(engine, "TxtClaim", achievementsObject), {0, -430}, {700, 60});
    for (int i = 0; i < kAchievementRows; ++i)
        achievements->childDailyAchievements.emplace_back(AchievementRow(engine, achievementsObject, i));
    hunt->uIDailyAchievements = achievements;
    ui.uIDailyHunt = hunt;
}

// The HUD's own object is the parent of everything built here. The gift widget's root is switched
// on at the end of its build, while the ad break and the popup are left inactive.
void HuntScreens::BuildOnHud(engine::Engine& engine, UIGamePlayManager& hud) {
    engine::GameObject& canvas = hud.gameObject();

    // The gift button and the bonus-coin offer come in from the screen's left edge, halfway up, where the
    // HUD leaves room between the health read-out and the speedometer; out of play they wait beyond it.
    engine::GameObject* giftObject = Stretch(Ui(engine, "UIGameOtherGift", &canvas, false));
    UIGameOtherGift* gift = giftObject->AddComponent<UIGameOtherGift>();
    // Anchors and pivot both sit on the left edge at half height, so x is where the part's own
    // left side lies: 0 is flush with the screen whatever the width, and a negative x pushes it
    // out. The fixed 40 lifts it a little above the middle.
    auto fromLeft = [](engine::GameObject* go, float x, engine::Vector2 size) {
        auto* rect = go->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({x, 40});
        return rect;
    };
    engine::Button* coin =
        ButtonOf(engine, "BonusCoin", giftObject, Call(gift, &UIGameOtherGift::ClickCoin), false);
    gift->bonusCoin = fromLeft(&coin->gameObject(), -200, {300, 150});
    // The offer pays for a watched ad, so it carries the ad mark the other ad buttons carry.
    engine::RichTextLabel* amount = screen_parts::OnButton(Label(engine, "TxtCoin", &coin->gameObject()));
    // The two labels split the button's height of 150 at 0.4: the amount takes the upper 90 and
    // the ad mark the 52.5 below it, so they meet without overlapping.
    Band(&amount->gameObject(), 0.4f, 1);
    // Fixed text on a label that isn't kept in any field; nothing here ties it to the sum paid, so
    // a change of the amount must be made here too.
    amount->SetText("+2500");
    amount->SetFontSize(44);
    engine::RichTextLabel* adMark = screen_parts::OnButton(Label(engine, "AdMark", &coin->gameObject()));
    Band(&adMark->gameObject(), 0.05f, 0.4f);
    adMark->SetText("WATCH AD");
    adMark->SetFontSize(28);
    engine::GameObject* button = Ui(engine, "Gift", giftObject, false);
    gift->gift = fromLeft(button, -100, {160, 160});
    engine::Image* box = Stretch(Picture(engine, "GiftBox", button));
    box->SetSprite(screen_parts::FlatSprite("gift_box", {160, 160}, {0.8f, 0.2f, 0.3f, 1}));
    box->SetRaycastTarget(false);
    screen_parts::Caption(engine, &box->gameObject(), "GIFT");
    // The outer object is the one placed from the screen's edge and this inner picture only fills
    // it, so the box can be changed without moving the whole.
    gift->giftBox = &box->gameObject();
    hud.uIGameOtherGift = gift;
    // Switched on only now, so that the component first becomes active with its fields set and the
    // HUD already pointing at it. The offer and the gift inside stay hidden on their own.
    giftObject->SetActive(true);

    // The ad break's countdown: its ring and seconds in the top middle, under the counters.
    engine::GameObject* breakObject = Stretch(Ui(engine, "UIShowInterInCity", &canvas, false));
    UIShowInterInCity* adBreak = breakObject->AddComponent<UIShowInterInCity>();
    adBreak->fill = Place(Picture(engine, "Fill", breakObject), {0, 300}, {140, 140});
    adBreak->fill->SetSprite(
        screen_parts::FlatSprite("ad_break_ring", {140, 140}, screen_parts::kButtonFace));
    // A filled image draws only the share given by its fill amount, which is what lets the ring
    // show the time left.
    adBreak->fill->SetType(engine::Image::Type::Filled);
    adBreak->fill->SetRaycastTarget(false);
    // Shares the ring's rectangle, so the seconds stay centred in it; move the two together.
    adBreak->txtTime =
        screen_parts::OnButton(Place(Label(engine, "TxtTime", breakObject), {0, 300}, {140, 140}));
    breakObject->AddComponent<BackButton>();  // the ad break's countdown has no way back
    hud.uIShowInterInCity = adBreak;

    // The gift popup after an ad break: its title and two buttons in the screen's middle band, with the
    // native banner the popup brings shown along the bottom.
    engine::GameObject* giftPopup = Stretch(Ui(engine, "UICormercialGift", &canvas, false));
    UICormercialGift* thanks = giftPopup->AddComponent<UICormercialGift>();
    screen_parts::Backdrop(engine, giftPopup);
    // This label isn't kept either, so the sum in its text has to be changed by hand along with
    // the reward.
    screen_parts::OnButton(Place(Label(engine, "TxtTitle", giftPopup), {0, 200}, {900, 100}))
        ->SetText("THANK YOU! +2000");
    screen_parts::Caption(
        engine,
        &Place(ButtonOf(engine, "BtnAds", giftPopup, Call(thanks, &UICormercialGift::Click_Ads)), {-220, 20},
               {380, 120})
             ->gameObject(),
        "WATCH AD x2");
    engine::Button* noThanks =
        ButtonOf(engine, "BtnNoThanks", giftPopup, Call(thanks, &UICormercialGift::Click_NoThanks));
    noThanks->gameObject().AddComponent<BackButton>();
    screen_parts::Caption(engine, &Place(noThanks, {220, 20}, {380, 120})->gameObject(), "NO THANKS");
    hud.uICormercialGift = thanks;

    // The HUD's daily-hunt button opens the hunt over the paused city.
    if (hud.btnDailyhunt) {
        // The HUD's object may already carry a Button, which is then reused. The handler is
        // appended to its click list, so running this twice on one HUD would call OpenDailyHunt
        // twice for each tap.
        engine::Button* open = hud.btnDailyhunt->GetComponent<engine::Button>();
        if (!open) open = hud.btnDailyhunt->AddComponent<engine::Button>();
        open->onClick.Add(Call(&hud, &UIGamePlayManager::OpenDailyHunt));
    }

    // A HUD that already has this layer keeps it; otherwise an opaque black one filling the canvas
    // is made, hidden until it is needed.
    if (!hud.layerNative) {
        engine::Image* layer = Stretch(Picture(engine, "LayerNative", &canvas, false));
        layer->SetColor(engine::Color(0, 0, 0, 1));
        hud.layerNative = &layer->gameObject();
    }
}
