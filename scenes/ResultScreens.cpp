#include "scenes/ResultScreens.h"

#include <functional>
#include <string>
#include <utility>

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
#include "game/screens/UIWin.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseOne.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/screens/UIWinTalk.h"
#include "game/ui/BackButton.h"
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

using screen_parts::Backdrop;
using screen_parts::ButtonOf;
using screen_parts::Call;
using screen_parts::Caption;
using screen_parts::FlatSprite;
using screen_parts::Label;
using screen_parts::Mark;
using screen_parts::OnButton;
using screen_parts::Picture;
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::Ui;

// A coin's and a gem's colours, and a grey for what is not reached yet.
constexpr engine::Color kGold{0.95f, 0.75f, 0.15f, 1};
constexpr engine::Color kGem{0.3f, 0.85f, 0.95f, 1};
constexpr engine::Color kUnlit{0.3f, 0.3f, 0.34f, 1};
// The faces of the pause screen's card and of its rows.
constexpr engine::Color kCardFace{0.1f, 0.14f, 0.24f, 0.95f};
constexpr engine::Color kRowFace{0.08f, 0.1f, 0.16f, 0.9f};
// The size of a pause button, which fills its slot at the screen's left edge.
constexpr engine::Vector2 kSideButton{380, 110};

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
    // The bar's dark track, and its fill over the track as far as the value goes.
    engine::Image* track = go->AddComponent<engine::Image>();
    track->SetColor({0.05f, 0.06f, 0.09f, 1});
    track->SetRaycastTarget(false);
    engine::Slider* slider = go->AddComponent<engine::Slider>();
    engine::Image* fill = screen_parts::Stretch(Picture(engine, "Fill", go));
    fill->SetRaycastTarget(false);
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
    row->txtDes = OnButton(Stretch(Label(engine, "TxtDes", go)));
    // A new best is marked at the row's right end.
    engine::RichTextLabel* best = OnButton(Place(Label(engine, "TxtBest", go), {470, 0}, {140, 60}));
    best->SetText("BEST");
    best->SetColor(kGold);
    best->gameObject().SetActive(false);
    row->txtBest = &best->gameObject();
    return row;
}

// The win and fail screens show the MREC at the screen's left middle, where it floats over the game and
// takes the taps: their parts stand to its right, around the middle of what it leaves free.
constexpr engine::Vector2 kBesideMrec{450, 0};
constexpr engine::Vector2 kContentSize{1000, 900};

UIWinPhaseOne* BuildChest(engine::Engine& engine, engine::GameObject* screen) {
    engine::GameObject* go = Place(Ui(engine, "UIWinPhaseOne", screen, false), kBesideMrec, kContentSize);
    UIWinPhaseOne* chest = go->AddComponent<UIWinPhaseOne>();
    // The chest above its progress, the two buttons side by side below, each at a place of its own.
    engine::GameObject* box = Place(Ui(engine, "Chest", go), {0, 90}, {240, 240});
    box->AddComponent<engine::CanvasGroup>();
    box->AddComponent<engine::Image>()->SetSprite(
        FlatSprite("UI/Win/Chest", {240, 240}, {0.55f, 0.35f, 0.15f, 1}));
    chest->chest = box->GetComponent<engine::RectTransform>();
    // The chest's progress fills in gold over a dark track.
    engine::Image* track = Place(Picture(engine, "FillTrack", go), {0, -60}, {420, 30});
    track->SetColor({0.05f, 0.06f, 0.09f, 1});
    track->SetRaycastTarget(false);
    chest->fill = Place(FilledPicture(engine, "Fill", go), {0, -60}, {420, 30});
    chest->fill->SetColor(kGold);
    chest->item = Place(Picture(engine, "Item", go, false), {0, 90}, {200, 200});
    chest->shiny = Effect(engine, "Shiny", go);
    chest->txtPercent = OnButton(Place(Label(engine, "TxtPercent", go), {0, -110}, {200, 60}));
    engine::GameObject* ads = &Place(ButtonOf(engine, "BtnAds", go, Call(chest, &UIWinPhaseOne::Click_Ads)),
                                     {-170, -200}, {300, 90})
                                   ->gameObject();
    chest->btnAds = ads;
    // What the ad gives, as the ad button's caption: the chest's other half, or the item of a full one.
    chest->claim = &Caption(engine, ads, "CLAIM ITEM", "Claim")->gameObject();
    chest->claim->SetActive(false);
    chest->getmore = &Caption(engine, ads, "GET MORE", "GetMore")->gameObject();
    chest->getmore->SetActive(false);
    engine::Button* noThanks =
        Place(ButtonOf(engine, "BtnNoThanks", go, Call(chest, &UIWinPhaseOne::Click_Nothank), false),
              {170, -200}, {300, 90});
    Caption(engine, &noThanks->gameObject(), "NO THANKS");
    noThanks->gameObject().AddComponent<BackButton>();
    chest->btnNoThanks = &noThanks->gameObject();
    return chest;
}

UIWinPhaseTwo* BuildCoins(engine::Engine& engine, engine::GameObject* screen) {
    engine::GameObject* go = Place(Ui(engine, "UIWinPhaseTwo", screen, false), kBesideMrec, kContentSize);
    UIWinPhaseTwo* coins = go->AddComponent<UIWinPhaseTwo>();
    coins->txtX3 = OnButton(Place(Label(engine, "TxtX3", go), {-170, -130}, {300, 50}));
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
    Caption(engine, &x3->gameObject(), "CLAIM X3");
    engine::Image* x3Image = x3->gameObject().GetComponent<engine::Image>();
    x3Image->SetType(engine::Image::Type::Filled);
    x3Image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    coins->btnClaimX3 = x3Image;
    const std::pair<const char*, engine::Vector2> kPlain[] = {
        {"BtnClaim", {170, -200}}, {"BtnHome", {-170, -305}}, {"BtnNext", {170, -305}}};
    const std::pair<void (UIWinPhaseTwo::*)(), const char*> kWays[] = {
        {&UIWinPhaseTwo::ClickClaim, "CLAIM"},
        {&UIWinPhaseTwo::MoveScene, "HOME"},
        {&UIWinPhaseTwo::ClickNext, "NEXT LEVEL"}};
    for (int i = 0; i < 3; ++i) {
        engine::Button* button = Place(ButtonOf(engine, kPlain[i].first, claim, Call(coins, kWays[i].first)),
                                       kPlain[i].second, {300, 90});
        Caption(engine, &button->gameObject(), kWays[i].second);
    }
    return coins;
}

void BuildWin(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIWin", &root));
    UIWinNew* win = go->AddComponent<UIWinNew>();
    Backdrop(engine, go);
    // The banner and its words slide in from either side and meet over the middle; the message under them.
    engine::GameObject* zero = Place(Ui(engine, "UIWinPhaseZero", go), kBesideMrec, kContentSize);
    win->uIWinPhaseZero = zero;
    engine::GameObject* title = Place(Ui(engine, "Title", zero), {0, 200}, {1000, 160});
    title->AddComponent<engine::Image>()->SetSprite(
        FlatSprite("UI/Win/Title", {1000, 160}, {0.75f, 0.45f, 0.08f, 1}));
    win->title = title->GetComponent<engine::RectTransform>();
    engine::GameObject* title2 = Place(Ui(engine, "Title2", zero), {0, 200}, {1000, 160});
    engine::RichTextLabel* words = OnButton(title2->AddComponent<engine::RichTextLabel>());
    words->SetText("MISSION COMPLETE");
    words->SetFontSize(72);
    win->title2 = title2->GetComponent<engine::RectTransform>();
    engine::GameObject* mess = Place(Ui(engine, "Mess", zero), {0, -20}, {1000, 120});
    win->mess = mess->AddComponent<engine::CanvasGroup>();
    OnButton(Stretch(Label(engine, "TxtMess", mess)))->SetText("GREAT DRIVING!");
    win->uIWinPhaseOne = BuildChest(engine, go);
    win->uIWinPhaseTwo = BuildCoins(engine, go);
    win->firework = Effect(engine, "Firework", go);
    win->parCoin = Effect(engine, "ParCoin", go);
    Panel(go);
    ui.uiWin = win;
}

// A part of a screen with a panel of its own that the screen shows and hides itself.
UIAnim* OwnPanel(engine::GameObject* go) {
    UIAnim* anim = Panel(go);
    anim->playWithParent = false;
    return anim;
}

// The older win screen: the banners' intro, then the score rows and the claims. Nothing opens it.
void BuildOldWin(engine::Engine& engine, engine::GameObject& root) {
    engine::GameObject* go = Stretch(Ui(engine, "UIWinOld", &root));
    UIWin* win = go->AddComponent<UIWin>();
    Backdrop(engine, go);
    engine::GameObject* intro = Stretch(Ui(engine, "Intro", go));
    engine::GameObject* title = Place(Ui(engine, "Title", intro), {0, 200}, {1000, 160});
    title->AddComponent<engine::Image>()->SetSprite(
        FlatSprite("UI/Win/Title", {1000, 160}, {0.75f, 0.45f, 0.08f, 1}));
    win->title = title->GetComponent<engine::RectTransform>();
    engine::GameObject* title2 = Place(Ui(engine, "Title2", intro), {0, 200}, {1000, 160});
    OnButton(Stretch(title2->AddComponent<engine::RichTextLabel>()))->SetText("MISSION COMPLETE");
    win->title2 = title2->GetComponent<engine::RectTransform>();
    win->intro = OwnPanel(intro);

    engine::GameObject* rows = Stretch(Ui(engine, "Win", go));
    win->txtMode = OnButton(Place(Label(engine, "TxtMode", rows), {0, 280}, {800, 70}));
    win->childWins = {
        Place(ScoreRow(engine, "RowTime", rows, ScoreTitleType::NitroTime), {0, 160}, {800, 70}),
        Place(ScoreRow(engine, "RowObstacles", rows, ScoreTitleType::DestroyObstacle), {0, 80}, {800, 70}),
        Place(ScoreRow(engine, "RowAirTime", rows, ScoreTitleType::AirTime), {0, 0}, {800, 70})};
    win->txtTotalReward = OnButton(Place(Label(engine, "TxtTotalReward", rows), {170, -115}, {300, 50}));
    win->txtTotalReward->SetColor(kGold);
    win->txtX3 = OnButton(Place(Label(engine, "TxtX3", rows), {-170, -115}, {300, 50}));
    win->txtX3->SetColor(kGold);
    win->parCoin = Effect(engine, "ParCoin", rows);
    engine::GameObject* claim = Ui(engine, "Claim", rows, false);
    win->claim = claim;
    const std::pair<void (UIWin::*)(), const char*> kWays[] = {{&UIWin::ClickClaimX3, "CLAIM X3"},
                                                               {&UIWin::ClickClaim, "CLAIM"},
                                                               {&UIWin::MoveScene, "HOME"},
                                                               {&UIWin::ClickNext, "NEXT LEVEL"}};
    const engine::Vector2 kPlaces[] = {{-170, -200}, {170, -200}, {-170, -305}, {170, -305}};
    for (int i = 0; i < 4; ++i) {
        engine::Button* button =
            Place(ButtonOf(engine, std::string("Btn") + kWays[i].second, claim, Call(win, kWays[i].first)),
                  kPlaces[i], {300, 90});
        Caption(engine, &button->gameObject(), kWays[i].second);
    }
    win->win = OwnPanel(rows);
    Panel(go);
}

// The coach's win screen: the sweep, the title and the coach's line, then a chest of its own that goes on
// into the coins of the win screen on the root. Nothing opens it.
void BuildWinTalk(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIWinTalk", &root));
    UIWinTalk* talk = go->AddComponent<UIWinTalk>();
    Backdrop(engine, go);
    engine::GameObject* zero = Stretch(Ui(engine, "UIWinPhaseZero", go));
    talk->uIWinPhaseZero = zero;
    engine::Image* sweep = Place(FilledPicture(engine, "Fill", zero), {0, 0}, {1000, 40});
    sweep->SetColor(kGold);
    talk->fill = sweep;
    engine::GameObject* vfx = Place(Ui(engine, "Vfx", zero), {0, 0}, {100, 100});
    vfx->AddComponent<engine::UIParticleEffect>()->SetPlayOnEnable(false);
    talk->vfx = vfx->GetComponent<engine::RectTransform>();
    engine::GameObject* title = Place(Ui(engine, "Title", zero), {368, -540}, {600, 140});
    OnButton(Stretch(title->AddComponent<engine::RichTextLabel>()))->SetText("MISSION COMPLETE");
    talk->title = title->GetComponent<engine::RectTransform>();
    engine::GameObject* bubble = Place(Ui(engine, "Talk", zero), {330, 180}, {800, 160});
    Mark(bubble, {0, 0}, {1, 1}, kCardFace);
    talk->txtMess = OnButton(Stretch(Label(engine, "TxtMess", bubble)));
    talk->talk = bubble->GetComponent<engine::RectTransform>();
    talk->firework = Effect(engine, "Firework", go);
    talk->uIWinPhaseOne = BuildChest(engine, go);
    talk->uIWinPhaseTwo = ui.uiWin ? ui.uiWin->uIWinPhaseTwo : engine::Handle<UIWinPhaseTwo>();
    Panel(go);
}

void BuildFail(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* screen = Stretch(Ui(engine, "UIFail", &root));
    UIFail* fail = screen->AddComponent<UIFail>();
    Backdrop(engine, screen);
    engine::GameObject* go = Place(Ui(engine, "Content", screen), kBesideMrec, kContentSize);
    // The heading and the challenge's name at the top, the score rows under them, the consolation over
    // the claim that pays it.
    engine::RichTextLabel* heading = OnButton(Place(Label(engine, "TxtTitle", go), {0, 380}, {1000, 100}));
    heading->SetText("MISSION FAILED");
    heading->SetFontSize(64);
    fail->txtMode = OnButton(Place(Label(engine, "TxtMode", go), {0, 280}, {800, 70}));
    fail->childWins = {
        Place(ScoreRow(engine, "RowTime", go, ScoreTitleType::NitroTime), {0, 160}, {800, 70}),
        Place(ScoreRow(engine, "RowObstacles", go, ScoreTitleType::DestroyObstacle), {0, 80}, {800, 70}),
        Place(ScoreRow(engine, "RowAirTime", go, ScoreTitleType::AirTime), {0, 0}, {800, 70})};
    fail->txtTotalReward = OnButton(Place(Label(engine, "TxtTotalReward", go), {340, -115}, {300, 60}));
    fail->txtTotalReward->SetColor(kGold);
    // The three ways on side by side, each at a place of its own.
    engine::Button* restart =
        Place(ButtonOf(engine, "BtnRestart", go, Call(fail, &UIFail::ClickRestart), false), {-340, -200},
              {300, 90});
    Caption(engine, &restart->gameObject(), "RESTART");
    fail->btnRestart = RectOf(restart);
    engine::Button* skip =
        Place(ButtonOf(engine, "BtnNext", go, Call(fail, &UIFail::ClickNext)), {0, -200}, {300, 90});
    Caption(engine, &skip->gameObject(), "SKIP LEVEL");
    engine::Button* claim = Place(ButtonOf(engine, "BtnClaim", go, Call(fail, &UIFail::ClickClaim), false),
                                  {340, -200}, {300, 90});
    Caption(engine, &claim->gameObject(), "CLAIM");
    fail->claim = &claim->gameObject();
    Panel(screen);
    ui.uiFail = fail;
}

// A dark face behind a card or row, under its parts, letting taps through to them.
void Face(engine::GameObject* go, engine::Color colour) {
    engine::Image* face = go->AddComponent<engine::Image>();
    face->SetColor(colour);
    face->SetRaycastTarget(false);
}

// A reward's picture with its amount or name written under it; the text sits in the picture's object, so
// it hides with it when the reward is of another kind.
engine::RichTextLabel* Amount(engine::Engine& engine, const std::string& name, engine::GameObject* picture,
                              engine::Vector2 at, engine::Vector2 size) {
    engine::RichTextLabel* label = OnButton(Place(Label(engine, name, picture), at, size));
    label->SetFontSize(28);
    return label;
}

MainAchievement* BuildCard(engine::Engine& engine, engine::GameObject* screen) {
    // Across the top of the screen right of the buttons: the reward at the left, the goal and its bar in
    // the middle, the claim at the right.
    engine::GameObject* go = Place(Ui(engine, "MainAchievement", screen, false), {240, 230}, {1200, 240});
    Face(go, kCardFace);
    MainAchievement* card = go->AddComponent<MainAchievement>();
    card->car = Place(Picture(engine, "Car", go), {-340, 30}, {240, 120});
    card->txtCar = Amount(engine, "TxtCar", &card->car->gameObject(), {0, -90}, {240, 50});
    // A car's badge sits beside it and hides with it: coins and gems have none.
    card->tier = Place(Picture(engine, "Tier", &card->car->gameObject()), {-190, 0}, {90, 90});
    card->coin = Place(Picture(engine, "Coin", go), {-340, 30}, {110, 110});
    card->coin->SetColor(kGold);
    card->txtCoin = Amount(engine, "TxtCoin", &card->coin->gameObject(), {0, -90}, {240, 50});
    card->diamon = Place(Picture(engine, "Diamon", go), {-340, 30}, {110, 110});
    card->diamon->SetColor(kGem);
    card->txtGem = Amount(engine, "TxtGem", &card->diamon->gameObject(), {0, -90}, {240, 50});
    card->txtDes = OnButton(Place(Label(engine, "TxtDes", go), {30, 65}, {500, 60}));
    card->fill = Place(Bar(engine, "Fill", go), {30, 0}, {500, 36});
    card->txtDis = OnButton(Place(Label(engine, "TxtDis", go), {30, -65}, {500, 60}));
    engine::Button* claim =
        Place(ButtonOf(engine, "BtnClaim", go, Call(card, &MainAchievement::ClickClaimAchievement), false),
              {440, 0}, {260, 100});
    Caption(engine, &claim->gameObject(), "CLAIM");
    card->btnclaim = &claim->gameObject();
    // The claim not yet reached: a grey face where the claim button comes.
    engine::GameObject* off = Place(Ui(engine, "BtnClaimOff", go), {440, 0}, {260, 100});
    Face(off, kUnlit);
    Caption(engine, off, "CLAIM")->SetColor({0.7f, 0.7f, 0.72f, 1});
    card->btnclaimOff = off;
    card->green = FlatSprite("UI/Pause/FillGreen", {256, 32}, {0.2f, 0.8f, 0.3f, 1});
    card->yellow = FlatSprite("UI/Pause/FillYellow", {256, 32}, kGold);
    card->animCollect = ResultScreens::BuildAnimCollect(engine, *screen);
    return card;
}

ChildAchievement* BuildRow(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    // One line of the list: the reward at the left, the goal over its bar, the distance at the right.
    engine::GameObject* go = Place(Ui(engine, name, parent, false), {0, 0}, {1200, 110});
    Face(go, kRowFace);
    ChildAchievement* row = go->AddComponent<ChildAchievement>();
    engine::GameObject* car = Place(Ui(engine, "Car", go), {-420, 0}, {340, 100});
    row->car = car;
    // A car's badge, at the row's left end; it hides with the car, as coins and gems have none.
    row->tier = Place(Picture(engine, "Tier", car), {-125, 0}, {80, 80});
    row->imgCar = Place(Picture(engine, "ImgCar", car), {0, 0}, {130, 80});
    row->txtCar = Amount(engine, "TxtCar", car, {130, 0}, {130, 80});
    row->coin = Place(Picture(engine, "Coin", go), {-420, 0}, {70, 70});
    row->coin->SetColor(kGold);
    row->txtCoin = Amount(engine, "TxtCoin", &row->coin->gameObject(), {120, 0}, {150, 60});
    row->diamon = Place(Picture(engine, "Diamon", go), {-420, 0}, {70, 70});
    row->diamon->SetColor(kGem);
    row->txtGem = Amount(engine, "TxtGem", &row->diamon->gameObject(), {120, 0}, {150, 60});
    row->txtDes = OnButton(Place(Label(engine, "TxtDes", go), {40, 25}, {520, 50}));
    row->fill = Place(Bar(engine, "Fill", go), {40, -25}, {520, 26});
    row->fill->fillRect()->gameObject().GetComponent<engine::Image>()->SetColor({0.2f, 0.8f, 0.3f, 1});
    row->txtDis = OnButton(Place(Label(engine, "TxtDis", go), {440, 0}, {280, 60}));
    return row;
}

// A pause button with its caption; the screen's opening puts it in its slot at the left edge and slides it
// in.
engine::RectTransform* SideButton(engine::Engine& engine, const std::string& name, engine::GameObject* screen,
                                  std::function<void()> action, const std::string& caption) {
    engine::Button* button = ButtonOf(engine, name, screen, std::move(action));
    Caption(engine, &button->gameObject(), caption);
    engine::RectTransform* rect = RectOf(button);
    rect->SetSizeDelta(kSideButton);
    return rect;
}

void BuildPause(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIPause", &root));
    UIPause* pause = go->AddComponent<UIPause>();
    Backdrop(engine, go);
    engine::RichTextLabel* title = OnButton(Place(Label(engine, "TxtTitle", go), {240, 420}, {600, 70}));
    title->SetText("PAUSED");
    // The list under the card; the column puts the rows one under the other.
    engine::GameObject* rows = Place(Ui(engine, "Achievements", go), {240, -110}, {1200, 360});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(15);
    pause->verticalLayout = column;
    for (int i = 0; i < ResultScreens::kAchievementRows; ++i)
        pause->childAchievements.push_back(
            BuildRow(engine, "ChildAchievement" + std::to_string(i + 1), rows));
    // The player's figures down the left edge under the buttons, which keep to that edge too.
    engine::GameObject* figures = Place(Ui(engine, "Figures", go), {260, -270}, {480, 340});
    figures->GetComponent<engine::RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    int line = 0;
    auto figure = [&](const std::string& name) {
        engine::RichTextLabel* label =
            Place(Label(engine, name, figures), {0, 140 - 70.0f * static_cast<float>(line++)}, {480, 56});
        label->SetFontSize(30);
        label->SetRaycastTarget(false);
        return label;
    };
    pause->txtDistance = figure("TxtDistance");
    pause->txtDisProgress = figure("TxtDisProgress");
    pause->txtCarCollection = figure("TxtCarCollection");
    pause->txtgoldCollect = figure("TxtGoldCollect");
    pause->txtChallengesComplete = figure("TxtChallengesComplete");
    engine::Handle<UIPause> self(pause);
    pause->btnSetting = SideButton(
        engine, "BtnSetting", go,
        [self] {
            // The settings take the pause screen's place; their back button brings it again while the game
            // is in play. Left up, the pause screen's buttons would sit over the settings and take their
            // taps.
            if (self) ScreenPanel::Hide(self.get());
            if (UIInstance* root = UIInstance::Instance.get()) ScreenPanel::Show(root->uISetting.get());
        },
        "SETTINGS");
    pause->btnGarage = SideButton(engine, "BtnGarage", go, Call(pause, &UIPause::ClickGara), "GARAGE");
    pause->btnLeaveMission =
        &SideButton(engine, "BtnLeaveMission", go, Call(pause, &UIPause::ClickLeaveMission), "LEAVE MISSION")
             ->gameObject();
    pause->btnContinue = SideButton(
        engine, "BtnContinue", go,
        [self] {
            if (!self) return;
            self->ClickContinue();
            if (UIAnim* panel = self->gameObject().GetComponent<UIAnim>()) panel->Hide();
        },
        "CONTINUE");
    pause->btnContinue->gameObject().AddComponent<BackButton>();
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
    // The card plays over the whole of the screen it is on: the dimming layer covers it, the card sits a
    // little above the middle with its amount under the picture, and the collect button below the card.
    engine::GameObject* go = Stretch(Ui(engine, "AnimCollect", &parent));
    AnimCollect* card = go->AddComponent<AnimCollect>();
    card->bg = Stretch(Picture(engine, "Bg", go));
    card->bg->SetColor(engine::Color(0, 0, 0, 0));
    card->spawPar = Place(Effect(engine, "SpawPar", go), {0, 60}, {520, 520});
    engine::GameObject* face = Place(Ui(engine, "Card", go), {0, 60}, {420, 420});
    card->card = face;
    card->imgCard = Place(Picture(engine, "ImgCard", face), {0, 40}, {256, 256});
    card->iconSmall = Place(Picture(engine, "IconSmall", face), {-90, -150}, {48, 48});
    card->txtPrice = OnButton(Place(Label(engine, "TxtPrice", face), {40, -150}, {200, 60}));
    // The back comes last so it covers the face until the card has turned.
    engine::GameObject* back = Ui(engine, "BackCard", face);
    Mark(back, {0, 0}, {1, 1}, screen_parts::kButtonFace);
    card->backCard = back;
    card->coin = engine::MakeSprite("UI/Reward/Coin", {256, 256});
    card->gem = engine::MakeSprite("UI/Reward/Gem", {256, 256});
    card->smallCoin = engine::MakeSprite("UI/Reward/CoinSmall", {48, 48});
    card->smallGem = engine::MakeSprite("UI/Reward/GemSmall", {48, 48});
    engine::Button* collect =
        Place(ButtonOf(engine, "BtnCollect", go, Call(card, &AnimCollect::Click)), {0, -260}, {320, 100});
    Caption(engine, &collect->gameObject(), "COLLECT");
    go->SetActive(false);
    return card;
}

void ResultScreens::BuildOnRoot(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildWin(engine, root, ui);
    BuildFail(engine, root, ui);
    BuildPause(engine, root, ui);
    BuildOldWin(engine, root);
    BuildWinTalk(engine, root, ui);
}

void ResultScreens::BuildOnHud(engine::Engine& engine, UIGamePlayManager& hud) {
    engine::GameObject& canvas = hud.gameObject();
    hud.animCollect = BuildAnimCollect(engine, canvas);

    // The banner of a distance achievement reached, in the top middle under the counters and clear of the
    // screen's middle, where the story dialogue's tap lands: what it pays over the claim, between two
    // gold bars that slide apart and two arrows that beckon.
    // In the HUD's group, so that it goes with the HUD when a screen opens over the city and takes no taps
    // meant for that screen.
    engine::GameObject* group = hud.gameUi ? &hud.gameUi->gameObject() : &canvas;
    engine::GameObject* go = Place(Ui(engine, "AchievementAnim", group), {0, 250}, {1000, 260});
    AchievementAnim* banner = go->AddComponent<AchievementAnim>();
    banner->car = Place(Picture(engine, "Car", go), {0, 40}, {240, 120});
    banner->coin = Place(Picture(engine, "Coin", go), {0, 40}, {110, 110});
    banner->coin->SetSprite(FlatSprite("UI/Achievement/Coin", {110, 110}, kGold));
    banner->gem = Place(Picture(engine, "Gem", go), {0, 40}, {110, 110});
    banner->gem->SetSprite(FlatSprite("UI/Achievement/Gem", {110, 110}, {0.45f, 0.2f, 0.75f, 1}));
    for (engine::Image* picture : {banner->car.get(), banner->coin.get(), banner->gem.get()})
        picture->SetRaycastTarget(false);
    const engine::SpriteRef bar = FlatSprite("UI/Achievement/Bar", {220, 16}, kGold);
    engine::Image* leftB = Place(Picture(engine, "LeftBA", go), {-130, 1}, {220, 16});
    leftB->SetSprite(bar);
    leftB->SetRaycastTarget(false);
    banner->leftBA = &leftB->rectTransform();
    engine::GameObject* leftArrow = Place(Ui(engine, "LeftA", go), {-190, 1}, {60, 60});
    OnButton(Stretch(Label(engine, "Txt", leftArrow)))->SetText("<");
    banner->leftA = leftArrow->GetComponent<engine::RectTransform>();
    engine::Image* rightB = Place(Picture(engine, "RightBA", go), {130, 1}, {220, 16});
    rightB->SetSprite(bar);
    rightB->SetRaycastTarget(false);
    banner->rightBA = &rightB->rectTransform();
    engine::GameObject* rightArrow = Place(Ui(engine, "RightA", go), {190, 1}, {60, 60});
    OnButton(Stretch(Label(engine, "Txt", rightArrow)))->SetText(">");
    banner->rightA = rightArrow->GetComponent<engine::RectTransform>();
    Caption(engine,
            &Place(ButtonOf(engine, "BtnClaim", go, Call(banner, &AchievementAnim::ClickClaim)), {0, -90},
                   {280, 80})
                 ->gameObject(),
            "CLAIM");
    go->SetActive(false);
    hud.achievementAnim = banner;
}
