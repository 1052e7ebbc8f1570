#include "scenes/CityHud.h"

#include <string>

#include "game/city/HideSpecificUI.h"
#include "game/city/ScoreChildPos.h"
#include "game/city/ScoreTitleChild.h"
#include "game/city/TouchInput.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIScoreTitle.h"
#include "game/city/UISpeedDetail.h"
#include "game/city/UISuggestCursor.h"
#include "game/city/showFPS.h"
#include "game/ui/BackButton.h"
#include "game/ui/ChangeBtnImage.h"
#include "game/ui/CurrencyManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/DashboardButton.h"
#include "scenes/GameRoot.h"
#include "scenes/ScreenParts.h"
#include "scenes/StoryDialogue.h"

namespace {

using screen_parts::Label;
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::UiObject;

// Makes a gauge that fills sideways and starts empty, so nothing of it shows until its owner sets
// a fill amount. The caller gives it its size and place.
engine::Image* FilledImage(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::Image* image = UiObject(engine, name, parent)->AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(0);
    return image;
}

// A HUD button: a dark face with its caption on it, so a player can tell what it does.
engine::GameObject* Button(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                           const std::string& caption) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->AddComponent<engine::Image>()->SetColor(screen_parts::kButtonFace);
    screen_parts::Caption(engine, go, caption)->SetFontSize(28);
    return go;
}

// A short one-shot burst that comes to rest, so its end can be acted on.
engine::UIParticleEffect* Burst(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                                float seconds) {
    engine::UIParticleEffect* effect =
        UiObject(engine, name, parent)->AddComponent<engine::UIParticleEffect>();
    engine::ParticleSimulation& sim = effect->simulation();
    // A looping simulation would never come to rest, and whoever waits for the end would wait
    // forever.
    sim.loop = false;
    sim.duration = seconds;
    // Lifetime equals duration, so a particle born at the very end lives as long again. With
    // seconds = 1.0 about 40 particles are emitted and the effect rests after about 2 seconds;
    // with 0.5 it is about 20 particles and 1 second.
    sim.startLifetime = seconds;
    sim.rateOverTime = 40;
    return effect;
}

void BuildCurrency(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    // Along the top of the screen.
    engine::GameObject* go = Place(UiObject(engine, "Currency", parent), {0, 480}, {900, 80});
    CurrencyManager* currency = go->AddComponent<CurrencyManager>();
    // The three labels are 260 wide and 300 apart, which leaves 40 between neighbours; together
    // they reach from -430 to 430, inside the 900 wide row.
    currency->txtCoins = Place(Label(engine, "TxtCoins", &go->transform()), {-300, 0}, {260, 70});
    currency->txtGem = Place(Label(engine, "TxtGem", &go->transform()), {0, 0}, {260, 70});
    currency->txtKM = Place(Label(engine, "TxtKM", &go->transform()), {300, 0}, {260, 70});
    // The counters only show numbers: taps go through them to the buttons beneath.
    for (engine::RichTextLabel* label :
         {currency->txtCoins.get(), currency->txtGem.get(), currency->txtKM.get()})
        label->SetRaycastTarget(false);
    // The hub keeps the game object here, not the component, unlike the speedometer and the
    // titles.
    hud.currencyManager = go;
}

void BuildSpeedDetail(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    // The speedometer in the bottom left corner.
    engine::GameObject* go = Place(UiObject(engine, "SpeedDetail", parent), {-700, -390}, {420, 220});
    UISpeedDetail* speed = go->AddComponent<UISpeedDetail>();
    speed->txtSpeed = Place(Label(engine, "TxtSpeed", &go->transform()), {-40, 40}, {200, 90});
    speed->txtGear = Place(Label(engine, "TxtGear", &go->transform()), {120, 40}, {80, 90});
    engine::GameObject* dis = Place(UiObject(engine, "Distance", &go->transform()), {0, -60}, {380, 50});
    speed->gbDis = dis;
    speed->fill = Stretch(FilledImage(engine, "FillNextAchievement", &dis->transform()));
    speed->fill->SetColor({0.15f, 0.5f, 0.3f, 1});  // dark enough for the white distance over it
    speed->txtRecordDis = Stretch(Label(engine, "TxtRecordDis", &dis->transform()));
    // Read-outs: a tap goes through them.
    for (engine::RichTextLabel* label :
         {speed->txtSpeed.get(), speed->txtGear.get(), speed->txtRecordDis.get()})
        label->SetRaycastTarget(false);
    engine::GameObject* wind = engine.CreateGameObject("WindParticles", &go->transform());
    speed->parWind = wind->AddComponent<engine::ParticleSystem>();
    hud.uISpeedDetail = speed;
    hud.uiDis = dis;
}

void BuildScoreTitles(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    // The stunt titles down the left side.
    engine::GameObject* go = Place(UiObject(engine, "ScoreTitles", parent), {-650, 200}, {400, 60});
    UIScoreTitle* column = go->AddComponent<UIScoreTitle>();
    for (int i = 0; i < CityHud::kTitlePlaces; ++i) {
        engine::GameObject* place = UiObject(engine, "Place" + std::to_string(i + 1), &go->transform());
        // Rows go downwards in steps of 60, the height of the column object: Place1 at 0, Place2
        // at -60, Place3 at -120. The list keeps that top-to-bottom order.
        place->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -60.0f * i});
        column->scoreChildPos.push_back(place->AddComponent<ScoreChildPos>());
    }
    // Makes one title and returns it for its slot in the column. Four titles are made for three
    // places, so a title has no row of its own here.
    auto title = [&](const char* name) {
        engine::GameObject* t = UiObject(engine, name, &go->transform());
        ScoreTitleChild* child = t->AddComponent<ScoreTitleChild>();
        child->rectTransform = t->GetComponent<engine::RectTransform>();
        child->canvasGroup = t->AddComponent<engine::CanvasGroup>();
        // The title is hidden twice, by zero alpha and by being inactive. To show it, code must
        // both activate the object and raise the alpha.
        child->canvasGroup->SetAlpha(0);
        child->txtTitle = Label(engine, "TxtTitle", &t->transform());
        t->SetActive(false);  // a title shows only while its count runs
        return child;
    };
    column->scoreAirTime = title("AirTime");
    column->scoreNitroTime = title("NitroTime");
    column->scoreDriftDis = title("DriftDistance");
    column->scoreObstacleCount = title("ObstacleCount");
    hud.uIScoreTitle = column;
}

}  // namespace

UIGamePlayManager* CityHud::Build(engine::Engine& engine) {
    engine::GameObject* canvas = UiObject(engine, "GamePlayCanvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameRoot::ScaleToScreen(*canvas);  // laid out, as the screens are, on a 1920 x 1080 screen
    UIGamePlayManager* hud = canvas->AddComponent<UIGamePlayManager>();
    engine::Transform* root = &canvas->transform();

    // The steering drag area lies under the HUD, so the HUD's buttons take their own taps.
    engine::GameObject* steering = Stretch(UiObject(engine, "MobileDrag", root));
    steering->AddComponent<engine::Image>()->SetAlpha(0);
    steering->AddComponent<engine::CanvasGroup>();
    steering->AddComponent<TouchInput>();
    hud->mobileDrag = steering;

    // The HUD group covers the screen, so the buttons placed in its corners are in the screen's corners.
    engine::GameObject* gameUi = screen_parts::Stretch(UiObject(engine, "GameUi", root));
    hud->gameUi = gameUi->AddComponent<engine::CanvasGroup>();
    engine::Transform* group = &gameUi->transform();
    BuildCurrency(engine, group, *hud);
    BuildSpeedDetail(engine, group, *hud);
    BuildScoreTitles(engine, group, *hud);

    // The driving buttons in the bottom right corner, the nitro gauge over them.
    hud->imgNos = Place(FilledImage(engine, "ImgNos", group), {780, -270}, {220, 30});
    hud->imgNos->SetColor({0.2f, 0.7f, 1, 1});
    engine::GameObject* nitro = Place(Button(engine, "BtnNitro", group, "NITRO"), {780, -390}, {170, 170});
    nitro->AddComponent<engine::DashboardButton>()->buttonType = engine::DashboardButton::ButtonType::NOS;
    ChangeBtnImage* nitroImage = nitro->AddComponent<ChangeBtnImage>();
    nitroImage->img = nitro->GetComponent<engine::Image>();
    nitroImage->nitro = true;
    engine::GameObject* cursor = UiObject(engine, "NitroSuggestCursor", &nitro->transform());
    UISuggestCursor* hint = cursor->AddComponent<UISuggestCursor>();
    hint->cursor = cursor->GetComponent<engine::RectTransform>();
    hint->target = nitro->GetComponent<engine::RectTransform>();
    cursor->SetActive(false);  // shown by the HUD when a hint is asked for
    hud->nitroSuggestCursor = hint;

    engine::GameObject* headlight =
        Place(Button(engine, "BtnHeadlight", group, "LIGHT"), {570, -430}, {120, 120});
    engine::DashboardButton* light = headlight->AddComponent<engine::DashboardButton>();
    light->buttonType = engine::DashboardButton::ButtonType::HeadLight;
    hud->btnHeadlight = light;
    hud->btnReSpawn = Place(Button(engine, "BtnReSpawn", group, "RESPAWN"), {-860, 320}, {130, 110});
    hud->btnPause = Button(engine, "BtnPause", group, "II");
    // The pause button sits in the top right corner; it pauses the city and opens the pause screen.
    engine::RectTransform* pausePlace = hud->btnPause->GetComponent<engine::RectTransform>();
    pausePlace->SetAnchors({1, 1}, {1, 1});
    pausePlace->SetSizeDelta({90, 90});
    pausePlace->SetAnchoredPosition({-70, -70});
    hud->btnPause->AddComponent<engine::Button>()->onClick.Add([hud] { hud->ClickPause(); });
    hud->btnPause->AddComponent<BackButton>()->lastResort = true;  // the city's own way back is the pause
    hud->btnDailyhunt = Button(engine, "BtnDailyHunt", group, "HUNT");
    engine::RectTransform* huntPlace = hud->btnDailyhunt->GetComponent<engine::RectTransform>();
    huntPlace->SetAnchors({1, 1}, {1, 1});
    huntPlace->SetSizeDelta({90, 90});
    huntPlace->SetAnchoredPosition({-70, -170});
    // The shop's button below them: it pauses the city behind the shop.
    engine::GameObject* shop = Button(engine, "BtnShop", group, "SHOP");
    engine::RectTransform* shopPlace = shop->GetComponent<engine::RectTransform>();
    shopPlace->SetAnchors({1, 1}, {1, 1});
    shopPlace->SetSizeDelta({90, 90});
    shopPlace->SetAnchoredPosition({-70, -270});
    shop->AddComponent<engine::Button>()->onClick.Add([hud] { hud->ClickShop(); });
    engine::GameObject* time = Place(UiObject(engine, "Time", group), {0, 390}, {320, 80});
    hud->time = time;
    hud->txtTime = Stretch(Label(engine, "TxtTime", &time->transform()));
    hud->txtTime->SetRaycastTarget(false);

    engine::GameObject* hideArea = Stretch(UiObject(engine, "HideControls", group));
    hideArea->AddComponent<engine::Image>()->SetAlpha(0);
    hideArea->transform().SetAsFirstSibling();  // a tap on the empty screen, under the HUD's buttons
    hideArea->AddComponent<HideSpecificUI>()->imgUi = {nitro->GetComponent<engine::Image>(),
                                                       headlight->GetComponent<engine::Image>()};

    // The speed camera's flash over the whole screen: light, and thin enough that the play shows through.
    engine::GameObject* flash = screen_parts::Stretch(UiObject(engine, "Flash", root));
    engine::Image* flashLight = flash->AddComponent<engine::Image>();
    flashLight->SetColor({1, 1, 1, 0.45f});
    flashLight->SetRaycastTarget(false);
    flash->SetActive(false);
    hud->flash = flash;
    hud->parCoin = Burst(engine, "ParCoin", root, 1.0f);
    hud->speedEffect = Burst(engine, "SpeedEffect", root, 0.5f);
    engine::GameObject* notice = Place(UiObject(engine, "NotiDestroyCar", root), {0, 250}, {900, 100});
    hud->notiDestroyCar = notice->AddComponent<engine::CanvasGroup>();
    hud->notiDestroyCar->SetAlpha(0);
    engine::RichTextLabel* noticeText =
        screen_parts::OnButton(screen_parts::Stretch(Label(engine, "TxtNoti", &notice->transform())));
    noticeText->SetText("DESTROY CAR");
    noticeText->SetRaycastTarget(false);  // a read-out: taps go through
    engine::GameObject* cutScene = UiObject(engine, "UICutScene", root);
    cutScene->SetActive(false);
    hud->uiCutScene = cutScene;

    // Wide enough for a three-figure rate.
    engine::GameObject* fps = Place(UiObject(engine, "FPS", root), {-840, -520}, {220, 40});
    fps->AddComponent<showFPS>()->txtFPS = fps->AddComponent<engine::RichTextLabel>();
    fps->GetComponent<engine::RichTextLabel>()->SetFontSize(28);
    fps->GetComponent<engine::RichTextLabel>()->SetRaycastTarget(false);  // a read-out: taps go through
    StoryDialogue::BuildPanel(engine, *root, *hud);
    return hud;
}
