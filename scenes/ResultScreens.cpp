#include "scenes/ResultScreens.h"

#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/AchievementAnim.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/ChildAchievement.h"
#include "game/screens/ChildWin.h"
#include "game/screens/MainAchievement.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIPause.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/ScreenParts.h"

namespace {

using screen_parts::ButtonOf;
using screen_parts::Call;
using screen_parts::Label;
using screen_parts::Picture;
using screen_parts::Place;
using screen_parts::Ui;

engine::Image* FilledPicture(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    engine::Image* image = Picture(engine, name, parent);
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(0);
    return image;
}

engine::RectTransform* RectOf(engine::Button* button) {
    return button->gameObject().GetComponent<engine::RectTransform>();
}

engine::UIParticleEffect* Effect(engine::Engine& engine, const std::string& name,
                                 engine::GameObject* parent) {
    engine::UIParticleEffect* effect = Ui(engine, name, parent)->AddComponent<engine::UIParticleEffect>();
    engine::ParticleSimulation& sim = effect->simulation();
    sim.loop = false;
    sim.duration = 1;
    sim.startLifetime = 1;
    sim.rateOverTime = 40;
    effect->SetPlayOnEnable(false);
    return effect;
}

engine::Slider* Bar(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = Ui(engine, name, parent);
    engine::Slider* slider = go->AddComponent<engine::Slider>();
    engine::Image* fill = Picture(engine, "Fill", go);
    slider->SetFillRect(&fill->rectTransform());
    slider->SetValueWithoutNotify(0);
    return slider;
}

// A screen's panel on the root; built hidden, shown by the screen's own opening.
UIAnim* Panel(engine::GameObject* go) {
    UIAnim* anim = go->AddComponent<UIAnim>();
    anim->navigation = NavigationType::None;
    go->SetActive(false);
    return anim;
}

ChildWin* ScoreRow(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                   ScoreTitleType kind) {
    engine::GameObject* go = Ui(engine, name, parent, false);
    ChildWin* row = go->AddComponent<ChildWin>();
    row->scoreTitle = kind;
    row->txtDes = Label(engine, "TxtDes", go);
    row->txtBest = Ui(engine, "TxtBest", go, false);
    return row;
}

UIWinPhaseOne* BuildChest(engine::Engine& engine, engine::GameObject* screen) {
    engine::GameObject* go = Ui(engine, "UIWinPhaseOne", screen, false);
    UIWinPhaseOne* chest = go->AddComponent<UIWinPhaseOne>();
    // The chest above its progress, the two buttons side by side below, each at a place of its own.
    engine::GameObject* box = Place(Ui(engine, "Chest", go), {0, 90}, {240, 240});
    box->AddComponent<engine::CanvasGroup>();
    box->AddComponent<engine::Image>();
    chest->chest = box->GetComponent<engine::RectTransform>();
    chest->fill = Place(FilledPicture(engine, "Fill", go), {0, -60}, {420, 30});
    chest->item = Place(Picture(engine, "Item", go, false), {0, 90}, {200, 200});
    chest->shiny = Effect(engine, "Shiny", go);
    chest->txtPercent = Place(Label(engine, "TxtPercent", go), {0, -110}, {200, 40});
    chest->txtPercent->SetRaycastTarget(false);
    chest->claim = Ui(engine, "Claim", go, false);
    chest->getmore = Ui(engine, "GetMore", go, false);
    chest->btnAds = &Place(ButtonOf(engine, "BtnAds", go, Call(chest, &UIWinPhaseOne::Click_Ads)),
                           {-170, -200}, {300, 90})
                         ->gameObject();
    chest->btnNoThanks =
        &Place(ButtonOf(engine, "BtnNoThanks", go, Call(chest, &UIWinPhaseOne::Click_Nothank), false),
               {170, -200}, {300, 90})
             ->gameObject();
    return chest;
}

UIWinPhaseTwo* BuildCoins(engine::Engine& engine, engine::GameObject* screen) {
    engine::GameObject* go = Ui(engine, "UIWinPhaseTwo", screen, false);
    UIWinPhaseTwo* coins = go->AddComponent<UIWinPhaseTwo>();
    coins->txtX3 = Place(Label(engine, "TxtX3", go), {-170, -130}, {300, 50});
    coins->txtX3->SetRaycastTarget(false);
    engine::GameObject* run = Place(Ui(engine, "ParSpawn", go), {0, 60}, {100, 100});
    coins->parSpawn = run->GetComponent<engine::RectTransform>();
    engine::UIParticleEffect* trail = run->AddComponent<engine::UIParticleEffect>();
    trail->SetPlayOnEnable(false);
    coins->parCoin = Effect(engine, "ParCoin", go);
    engine::GameObject* claim = Ui(engine, "Claim", go, false);
    coins->claim = claim;
    // The two claims over the two ways on; built at one spot, the last would take every tap.
    engine::Button* x3 =
        Place(ButtonOf(engine, "BtnClaimX3", claim, Call(coins, &UIWinPhaseTwo::ClickClaimX3)), {-170, -200},
              {300, 90});
    engine::Image* x3Image = x3->gameObject().GetComponent<engine::Image>();
    x3Image->SetType(engine::Image::Type::Filled);
    x3Image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    coins->btnClaimX3 = x3Image;
    Place(ButtonOf(engine, "BtnClaim", claim, Call(coins, &UIWinPhaseTwo::ClickClaim)), {170, -200},
          {300, 90});
    Place(ButtonOf(engine, "BtnHome", claim, Call(coins, &UIWinPhaseTwo::MoveScene)), {-170, -305},
          {300, 90});
    Place(ButtonOf(engine, "BtnNext", claim, Call(coins, &UIWinPhaseTwo::ClickNext)), {170, -305}, {300, 90});
    return coins;
}

void BuildWin(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIWin", &root);
    UIWinNew* win = go->AddComponent<UIWinNew>();
    engine::GameObject* zero = Ui(engine, "UIWinPhaseZero", go);
    win->uIWinPhaseZero = zero;
    engine::GameObject* title = Ui(engine, "Title", zero);
    title->AddComponent<engine::Image>();
    win->title = title->GetComponent<engine::RectTransform>();
    engine::GameObject* title2 = Ui(engine, "Title2", zero);
    title2->AddComponent<engine::RichTextLabel>()->SetText("MISSION COMPLETE");
    win->title2 = title2->GetComponent<engine::RectTransform>();
    engine::GameObject* mess = Ui(engine, "Mess", zero);
    win->mess = mess->AddComponent<engine::CanvasGroup>();
    Label(engine, "TxtMess", mess)->SetText("GREAT DRIVING!");
    win->uIWinPhaseOne = BuildChest(engine, go);
    win->uIWinPhaseTwo = BuildCoins(engine, go);
    win->firework = Effect(engine, "Firework", go);
    win->parCoin = Effect(engine, "ParCoin", go);
    Panel(go);
    ui.uiWin = win;
}

void BuildFail(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIFail", &root);
    UIFail* fail = go->AddComponent<UIFail>();
    fail->txtMode = Label(engine, "TxtMode", go);
    fail->txtTotalReward = Label(engine, "TxtTotalReward", go);
    fail->childWins = {ScoreRow(engine, "RowTime", go, ScoreTitleType::NitroTime),
                       ScoreRow(engine, "RowObstacles", go, ScoreTitleType::DestroyObstacle),
                       ScoreRow(engine, "RowAirTime", go, ScoreTitleType::AirTime)};
    fail->txtTotalReward->SetRaycastTarget(false);
    // The three ways on side by side, each at a place of its own.
    fail->btnRestart =
        RectOf(Place(ButtonOf(engine, "BtnRestart", go, Call(fail, &UIFail::ClickRestart), false),
                     {-340, -200}, {300, 90}));
    Place(ButtonOf(engine, "BtnNext", go, Call(fail, &UIFail::ClickNext)), {0, -200}, {300, 90});
    fail->claim = &Place(ButtonOf(engine, "BtnClaim", go, Call(fail, &UIFail::ClickClaim), false),
                         {340, -200}, {300, 90})
                       ->gameObject();
    Panel(go);
    ui.uiFail = fail;
}

MainAchievement* BuildCard(engine::Engine& engine, engine::GameObject* screen) {
    engine::GameObject* go = Ui(engine, "MainAchievement", screen, false);
    MainAchievement* card = go->AddComponent<MainAchievement>();
    card->car = Picture(engine, "Car", go);
    card->coin = Picture(engine, "Coin", go);
    card->diamon = Picture(engine, "Diamon", go);
    card->tier = Picture(engine, "Tier", go);
    card->fill = Bar(engine, "Fill", go);
    card->btnclaim =
        &ButtonOf(engine, "BtnClaim", go, Call(card, &MainAchievement::ClickClaimAchievement), false)
             ->gameObject();
    card->btnclaimOff = Ui(engine, "BtnClaimOff", go);
    card->txtCar = Label(engine, "TxtCar", go);
    card->txtCoin = Label(engine, "TxtCoin", go);
    card->txtGem = Label(engine, "TxtGem", go);
    card->txtDes = Label(engine, "TxtDes", go);
    card->txtDis = Label(engine, "TxtDis", go);
    card->green = engine::MakeSprite("UI/Pause/FillGreen", {256, 32});
    card->yellow = engine::MakeSprite("UI/Pause/FillYellow", {256, 32});
    card->animCollect = ResultScreens::BuildAnimCollect(engine, *screen);
    return card;
}

ChildAchievement* BuildRow(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = Ui(engine, name, parent, false);
    ChildAchievement* row = go->AddComponent<ChildAchievement>();
    row->txtDis = Label(engine, "TxtDis", go);
    row->txtDes = Label(engine, "TxtDes", go);
    row->fill = Bar(engine, "Fill", go);
    engine::GameObject* car = Ui(engine, "Car", go);
    row->car = car;
    row->imgCar = Picture(engine, "ImgCar", car);
    row->txtCar = Label(engine, "TxtCar", car);
    row->coin = Picture(engine, "Coin", go);
    row->diamon = Picture(engine, "Diamon", go);
    row->tier = Picture(engine, "Tier", go);
    row->txtCoin = Label(engine, "TxtCoin", go);
    row->txtGem = Label(engine, "TxtGem", go);
    return row;
}

void BuildPause(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = screen_parts::Stretch(Ui(engine, "UIPause", &root));
    UIPause* pause = go->AddComponent<UIPause>();
    engine::GameObject* rows = Ui(engine, "Achievements", go);
    pause->verticalLayout = rows->AddComponent<engine::VerticalLayoutGroup>();
    for (int i = 0; i < ResultScreens::kAchievementRows; ++i)
        pause->childAchievements.push_back(
            BuildRow(engine, "ChildAchievement" + std::to_string(i + 1), rows));
    pause->txtCarCollection = Label(engine, "TxtCarCollection", go);
    pause->txtChallengesComplete = Label(engine, "TxtChallengesComplete", go);
    pause->txtDistance = Label(engine, "TxtDistance", go);
    pause->txtDisProgress = Label(engine, "TxtDisProgress", go);
    pause->txtgoldCollect = Label(engine, "TxtGoldCollect", go);
    engine::Handle<UIPause> self(pause);
    pause->btnSetting = RectOf(ButtonOf(engine, "BtnSetting", go, [self] {
        // The settings take the pause screen's place; their back button brings it again while the game is
        // in play. Left up, the pause screen's buttons would sit over the settings and take their taps.
        if (self) ScreenPanel::Hide(self.get());
        if (UIInstance* root = UIInstance::Instance.get()) ScreenPanel::Show(root->uISetting.get());
    }));
    pause->btnGarage = RectOf(ButtonOf(engine, "BtnGarage", go, Call(pause, &UIPause::ClickGara)));
    pause->btnLeaveMission =
        &ButtonOf(engine, "BtnLeaveMission", go, Call(pause, &UIPause::ClickLeaveMission))->gameObject();
    pause->btnContinue = RectOf(ButtonOf(engine, "BtnContinue", go, [self] {
        if (!self) return;
        self->ClickContinue();
        if (UIAnim* panel = self->gameObject().GetComponent<UIAnim>()) panel->Hide();
    }));
    // The card comes last so its reward card draws over the rest of the screen.
    pause->mainAchievement = BuildCard(engine, go);
    UIAnim* panel = Panel(go);
    panel->animationIn = AnimType::FadeIn;
    panel->animationOut = AnimType::FadeOut;
    // A fading panel is still placed at its start position when it shows, and only its alpha moves: it
    // must start where it stays, on the screen, or its buttons sit a screen's height below it.
    panel->positionStart = MovePosition::ParentPosition;
    panel->positionOut = MovePosition::ParentPosition;
    ui.uIPause = pause;
}

}  // namespace

AnimCollect* ResultScreens::BuildAnimCollect(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject* go = Ui(engine, "AnimCollect", &parent);
    AnimCollect* card = go->AddComponent<AnimCollect>();
    card->bg = Picture(engine, "Bg", go);
    card->bg->SetColor(engine::Color(0, 0, 0, 0));
    engine::GameObject* face = Ui(engine, "Card", go);
    card->card = face;
    card->imgCard = Picture(engine, "ImgCard", face);
    card->iconSmall = Picture(engine, "IconSmall", face);
    card->txtPrice = Label(engine, "TxtPrice", face);
    card->backCard = Ui(engine, "BackCard", face);
    card->backCard->AddComponent<engine::Image>();
    card->spawPar = Effect(engine, "SpawPar", go);
    card->coin = engine::MakeSprite("UI/Reward/Coin", {256, 256});
    card->gem = engine::MakeSprite("UI/Reward/Gem", {256, 256});
    card->smallCoin = engine::MakeSprite("UI/Reward/CoinSmall", {48, 48});
    card->smallGem = engine::MakeSprite("UI/Reward/GemSmall", {48, 48});
    ButtonOf(engine, "BtnCollect", go, Call(card, &AnimCollect::Click));
    go->SetActive(false);
    return card;
}

void ResultScreens::BuildOnRoot(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildWin(engine, root, ui);
    BuildFail(engine, root, ui);
    BuildPause(engine, root, ui);
}

void ResultScreens::BuildOnHud(engine::Engine& engine, UIGamePlayManager& hud) {
    engine::GameObject& canvas = hud.gameObject();
    hud.animCollect = BuildAnimCollect(engine, canvas);

    engine::GameObject* go = Ui(engine, "AchievementAnim", &canvas);
    AchievementAnim* banner = go->AddComponent<AchievementAnim>();
    banner->car = Picture(engine, "Car", go);
    banner->coin = Picture(engine, "Coin", go);
    banner->gem = Picture(engine, "Gem", go);
    engine::Image* leftB = Picture(engine, "LeftBA", go);
    banner->leftBA = &leftB->rectTransform();
    banner->leftA = Ui(engine, "LeftA", go)->GetComponent<engine::RectTransform>();
    engine::Image* rightB = Picture(engine, "RightBA", go);
    banner->rightBA = &rightB->rectTransform();
    banner->rightA = Ui(engine, "RightA", go)->GetComponent<engine::RectTransform>();
    ButtonOf(engine, "BtnClaim", go, Call(banner, &AchievementAnim::ClickClaim));
    go->SetActive(false);
    hud.achievementAnim = banner;
}
