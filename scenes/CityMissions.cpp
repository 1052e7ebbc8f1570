#include "scenes/CityMissions.h"

#include <string>
#include <tuple>

#include "framework/ui/UIAnim.h"
#include "game/city/CarComponent.h"
#include "game/city/CheckPoint.h"
#include "game/city/DirectionArrow.h"
#include "game/city/EndShipPoint.h"
#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MegaRampFinnishPoint.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionCall.h"
#include "game/city/MissionCheckPointManager.h"
#include "game/city/MissionMegaRampManager.h"
#include "game/city/MissionPoint.h"
#include "game/city/MissionShipperManager.h"
#include "game/city/MissionZigZagManager.h"
#include "game/city/ShipPoint.h"
#include "game/city/UICarHeal.h"
#include "game/city/UICopChase.h"
#include "game/city/UICrash.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIRadaMission.h"
#include "game/city/UIStartMission.h"
#include "game/data/CarItemData.h"
#include "game/data/GameDataManager.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIWinNew.h"
#include "game/ui/BackButton.h"
#include "game/ui/UIInstance.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/ScreenParts.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityAnchors.h"
#include "scenes/levels/LevelTemplates.h"

namespace {

using screen_parts::Label;
using screen_parts::Place;
using screen_parts::UiObject;

// Returns the rectangle and not the image, because that is what the fields of UIStartMission hold.
engine::RectTransform* Picture(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->AddComponent<engine::Image>();
    return go->GetComponent<engine::RectTransform>();
}

// The game's components on a copy of a level template.
void AddLevelComponents(engine::GameObject& root, const LevelParts& parts) {
    LevelManager* level = root.AddComponent<LevelManager>();
    // The start is dereferenced without a test, so every level design has to supply one. The end
    // and the signals are optional and are tested below.
    level->startPos = &parts.startPos->gameObject();
    level->time = parts.design.time;
    level->endPos = parts.end;
    // shipPos takes the checkpoints in the order of the parts, so reordering them in the template
    // reorders them in the level.
    for (engine::GameObject* cp : parts.checkpoints) {
        cp->AddComponent<ShipPoint>();
        level->shipPos.push_back(cp);
    }
    for (engine::Transform* spot : parts.police) level->spawnAICar.push_back(&spot->gameObject());
    // gates and gateMarkers run in parallel: gate k owns marker k. The marker list must be at
    // least as long as the gate list, or this reads past its end.
    for (std::size_t k = 0; k < parts.gates.size(); ++k)
        parts.gates[k]->AddComponent<CheckPoint>()->item = parts.gateMarkers[k];
    // The end gets exactly one finish component, chosen by the level's kind: the ramp's own for
    // MegaRamp, EndShipPoint for the other kinds. A level without an end gets neither.
    if (parts.end) {
        if (parts.design.kind == LevelKind::MegaRamp)
            parts.end->AddComponent<MegaRampFinnishPoint>();
        else
            parts.end->AddComponent<EndShipPoint>();
    }
    level->timeline = parts.timeline;
    if (parts.signals) {
        // The binding holds a handle and tests it, so a signal that arrives after the level is
        // gone is ignored instead of reaching a destroyed object.
        engine::Handle<LevelManager> handle = level;
        parts.signals->Bind(LevelTemplates::kIntroDone, [handle] {
            if (handle) handle->CutSceneDone();
        });
    }
}

// Creates a challenge manager on an object of its own and returns it for its slot in the
// GameManager. Manager must be a component with a levelTemplates field that accepts a function
// from a level name to a template.
template <class Manager>
Manager* AddManager(engine::Engine& engine, const char* name) {
    engine::GameObject* go = engine.CreateGameObject(name);
    Manager* manager = go->AddComponent<Manager>();
    // Templates are looked up by name when a level is asked for, not here. Passing
    // AddLevelComponents along is what turns the bare scenery into a playable level with a
    // LevelManager.
    manager->levelTemplates = [](const std::string& level) {
        return LevelTemplates::ByResourceName(level, AddLevelComponents);
    };
    go->SetActive(false);  // the city controller activates the running challenge's manager
    return manager;
}

// The bank chase's police car, with the stats of the catalogue's first police record when there is one.
engine::Prefab PoliceChaseTemplate() {
    return engine::Prefab("PoliceChase", [](engine::GameObject& root) {
        // The lookup sits inside the build function, so it uses the catalogue as it stands when
        // that function runs, not when the prefab object is created. With no catalogue, or an
        // empty police list, the car is built from a default record.
        CarItemData record;
        if (GameDataManager* catalogue = GameDataManager::Instance.get();
            catalogue && !catalogue->carGameData.policeCar.empty())
            record = catalogue->carGameData.policeCar.front();
        CarTemplates::PoliceChaseCar(record).Build(root);
    });
}

// The offer popup: a dark veil, and on a dark panel in the middle the question and the seconds left over
// its two buttons, each at a place of its own (built at one spot, the last would take every tap).
void BuildOffer(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    engine::GameObject* go = screen_parts::Stretch(UiObject(engine, "MissionCall", parent));
    MissionCall* call = go->AddComponent<MissionCall>();
    engine::GameObject* bg = screen_parts::Stretch(UiObject(engine, "Bg", &go->transform()));
    bg->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    bg->SetActive(false);
    call->bg = bg;
    engine::GameObject* main = Place(UiObject(engine, "Main", &go->transform()), {0, 0}, {720, 400});
    main->AddComponent<engine::Image>()->SetColor({0.06f, 0.08f, 0.14f, 0.95f});
    call->main = main->AddComponent<UIAnim>();
    call->txtChallenge = screen_parts::OnButton(Label(engine, "TxtChallenge", &main->transform()));
    Place(&call->txtChallenge->gameObject(), {0, 110}, {680, 100});
    call->txtTime = screen_parts::OnButton(Label(engine, "TxtTime", &main->transform()));
    Place(&call->txtTime->gameObject(), {0, 20}, {200, 60});
    call->txtTime->SetText("5");
    engine::Handle<MissionCall> self(call);
    auto button = [&](const char* name, float x, const char* caption, void (MissionCall::*handler)()) {
        engine::Button* b = screen_parts::ButtonOf(engine, name, main, [self, handler] {
            if (self) (self.get()->*handler)();
        });
        screen_parts::Caption(engine, &Place(b, {x, -120}, {280, 100})->gameObject(), caption);
        return b;
    };
    button("BtnAccept", -170, "PLAY", &MissionCall::ClickAccept);
    // Turning the offer down is its "no thanks".
    button("BtnGiveUp", 170, "LATER", &MissionCall::ClickGiveUp)->gameObject().AddComponent<BackButton>();
    hud.missionCall = call;
}

void BuildStartMission(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "UIStartMission", parent);
    UIStartMission* start = go->AddComponent<UIStartMission>();
    // The 3-2-1-GO over the car, each a dark tile with its word on it, one at a time.
    screen_parts::Stretch(go);
    const engine::SpriteRef tile =
        screen_parts::FlatSprite("count_tile", {260, 260}, screen_parts::kButtonFace);
    auto count = [&](const char* name, const char* text) {
        engine::RectTransform* rect = Picture(engine, name, &go->transform());
        screen_parts::Place(&rect->gameObject(), {0, 200}, {260, 260});
        engine::Image* image = rect->gameObject().GetComponent<engine::Image>();
        image->SetSprite(tile);
        image->SetRaycastTarget(false);
        screen_parts::Caption(engine, &rect->gameObject(), text)->SetFontSize(120);
        return rect;
    };
    start->img3 = count("Img3", "3");
    start->img2 = count("Img2", "2");
    start->img1 = count("Img1", "1");
    start->imgGO = count("ImgGO", "GO");
    go->AddComponent<BackButton>();  // the 3-2-1-GO has no way back
    go->SetActive(false);            // activated by the challenge intros
    hud.uIStartMission = start;
}

void BuildCrash(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    // A dark panel in the middle: the repair's price over its three buttons, each at a place of its own and
    // wired to its handler (built at one spot, the last would take every tap).
    engine::GameObject* go = UiObject(engine, "UICrash", parent);
    go->AddComponent<engine::Image>()->SetColor({0.06f, 0.08f, 0.14f, 0.95f});
    go->AddComponent<UIAnim>();
    UICrash* crash = go->AddComponent<UICrash>();
    engine::RichTextLabel* price = screen_parts::OnButton(Label(engine, "TxtPrice", &go->transform()));
    price->SetText("REPAIR {0}", crash->coin);
    Place(go, {0, 0}, {760, 420});
    Place(&price->gameObject(), {0, 100}, {600, 80});
    engine::Handle<UICrash> self(crash);
    const std::tuple<const char*, void (UICrash::*)(), const char*> buttons[] = {
        {"BtnCoin", &UICrash::ClickCoin, "PAY"},
        {"BtnAds", &UICrash::ClickAds, "WATCH AD"},
        {"BtnX", &UICrash::ClickX, "CLOSE"}};
    float x = -240;
    for (const auto& [name, handler, caption] : buttons) {
        engine::Button* button = screen_parts::ButtonOf(engine, name, go, [self, handler = handler] {
            if (self) (self.get()->*handler)();
        });
        screen_parts::Caption(engine, &Place(button, {x, -110}, {220, 90})->gameObject(), caption);
        if (handler == &UICrash::ClickX) button->gameObject().AddComponent<BackButton>();
        x += 240;
    }
    hud.uICrash = crash;
}

void BuildHealth(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    // Near the top left corner, beside the wanted meter: the icon, the health beside it.
    engine::GameObject* go =
        screen_parts::Place(UiObject(engine, "UICarHeal", parent), {-540, 430}, {220, 70});
    UICarHeal* heal = go->AddComponent<UICarHeal>();
    // The label spans -30 to 110 and the icon below spans -105 to -45, so they stand 15 apart and
    // fit the 220 wide block.
    heal->hp = screen_parts::Place(Label(engine, "TxtHP", &go->transform()), {40, 0}, {140, 60});
    heal->hp->SetRaycastTarget(false);  // a read-out: taps go through
    engine::GameObject* icon =
        screen_parts::Place(UiObject(engine, "ImgHP", &go->transform()), {-75, 0}, {60, 60});
    heal->imghp = icon->AddComponent<engine::Image>();
    heal->imghp->SetRaycastTarget(false);  // a read-out: taps go through
    icon->AddComponent<engine::CanvasGroup>();
    // The component keeps all three colours, so the icon can change without new sprites being
    // made. It starts on green.
    heal->hpGreen = screen_parts::FlatSprite("HpGreen", {64, 64}, {0.2f, 0.8f, 0.3f, 1});
    heal->hpYellow = screen_parts::FlatSprite("HpYellow", {64, 64}, {0.95f, 0.8f, 0.15f, 1});
    heal->hpRed = screen_parts::FlatSprite("HpRed", {64, 64}, {0.9f, 0.15f, 0.1f, 1});
    heal->imghp->SetSprite(heal->hpGreen);
    hud.uICarHeal = heal;
}

void BuildCopChase(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "UICopChase", parent);
    UICopChase* cop = go->AddComponent<UICopChase>();
    engine::GameObject* lights = UiObject(engine, "CopeChase", &go->transform());
    cop->copeChase = lights;
    // The lights and the low-health glow are effects over the play: taps go through them to the HUD.
    // The lights glow along the screen's two side edges, the low-health glow over all of it.
    auto edge = [](engine::GameObject* go, float from, float to) {
        auto* rect = go->GetComponent<engine::RectTransform>();
        rect->SetAnchors({from, 0}, {to, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        return go;
    };
    screen_parts::Stretch(go);
    screen_parts::Stretch(lights);
    engine::GameObject* left = edge(UiObject(engine, "Left", &lights->transform()), 0, 0.12f);
    engine::Image* leftLight = left->AddComponent<engine::Image>();
    leftLight->SetColor({1, 0, 0, 0.35f});
    leftLight->SetRaycastTarget(false);
    engine::GameObject* right = edge(UiObject(engine, "Right", &lights->transform()), 0.88f, 1);
    engine::Image* rightLight = right->AddComponent<engine::Image>();
    rightLight->SetColor({0, 0.3f, 1, 0.35f});
    rightLight->SetRaycastTarget(false);
    cop->left = left;
    cop->right = right;
    lights->SetActive(false);
    engine::GameObject* low = screen_parts::Stretch(UiObject(engine, "LowHP", &go->transform()));
    engine::Image* glow = low->AddComponent<engine::Image>();
    glow->SetColor({1, 0, 0, 0.4f});
    glow->SetRaycastTarget(false);
    cop->lowHp = low->AddComponent<engine::CanvasGroup>();
    low->SetActive(false);
    hud.uiCopChase = cop;
}

void BuildRadaScore(engine::Engine& engine, engine::Transform* parent, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "UIRadaMission", parent);
    UIRadaMission* rada = go->AddComponent<UIRadaMission>();
    // The distance scored in the top middle, under the counters, and each gain under it, where it rests
    // (the gain drops from its rest at the widget's middle and comes back to it).
    screen_parts::Place(go, {0, 320}, {500, 200});
    // The score stands on a dark plate: the challenge's guide arrow over the car reaches up behind it.
    engine::Image* plate =
        screen_parts::Place(screen_parts::Picture(engine, "ScorePlate", go), {0, 60}, {360, 70});
    plate->SetColor({0.05f, 0.07f, 0.12f, 0.75f});
    plate->SetRaycastTarget(false);
    rada->txtScore = screen_parts::OnButton(
        screen_parts::Place(Label(engine, "TxtScore", &go->transform()), {0, 60}, {500, 70}));
    rada->txtScore->SetText("0KM");
    rada->txtScore->SetRaycastTarget(false);  // a read-out: taps go through to the HUD's buttons
    engine::GameObject* plus =
        screen_parts::Place(UiObject(engine, "Plus", &go->transform()), {0, 0}, {400, 60});
    rada->gbPlus = plus;
    rada->txtPlus =
        screen_parts::OnButton(screen_parts::Stretch(Label(engine, "TxtPlus", &plus->transform())));
    rada->txtPlus->SetRaycastTarget(false);
    go->SetActive(false);  // the time trial shows it
    hud.uiRadaMission = rada;
}

// The mission markers of the five challenges (the markers of the other types only mark their places).
void WireMarkers(const CityAnchors& city) {
    for (const CityAnchors::PickUp& p : city.missionPoints) {
        // Keeps only ids from RopeBank to ZigZag, both included. This relies on the five
        // challenges being consecutive in MissionType and on the anchors' ids being its numeric
        // values, which the cast below uses too. An entry with no object is skipped as well.
        if (!p.object || p.id < static_cast<int>(MissionType::RopeBank) ||
            p.id > static_cast<int>(MissionType::ZigZag))
            continue;
        // Added without checking for an earlier one, so running this twice over the same anchors
        // would give each marker object two MissionPoints.
        MissionPoint* marker = p.object->AddComponent<MissionPoint>();
        marker->collectItemType = CollectItemType::Mission;
        marker->id = p.id;
        marker->missionType = static_cast<MissionType>(p.id);
        marker->isSuggestMission = true;
        marker->coutDownTime = CityMissions::kMarkerSeconds;
        marker->item = p.item;
        marker->itemCol = p.itemCol;
        marker->cirlceGlow = p.glow;
        marker->gbTime = p.gbTime;
        if (p.gbTime) {
            // The label needs a rectangle to be laid out in, so that comes first. Either component
            // is reused if the object already has it. Without a gbTime object, txtTime stays
            // empty.
            p.gbTime->GetOrAddComponent<engine::RectTransform>();
            marker->txtTime = p.gbTime->GetOrAddComponent<engine::RichTextLabel>();
        }
    }
}

}  // namespace

void CityMissions::Build(engine::Engine& engine, const CityAnchors& city, GameManager& gm,
                         UIGamePlayManager& hud) {
    WireMarkers(city);
    MissionBankManager* bank = AddManager<MissionBankManager>(engine, "MissionBankManager");
    bank->policeAICar = PoliceChaseTemplate();
    gm.missionBankManager = bank;
    gm.missionShipperManager = AddManager<MissionShipperManager>(engine, "MissionShipperManager");
    gm.missionCheckPointManager = AddManager<MissionCheckPointManager>(engine, "MissionCheckPointManager");
    gm.missionMegaRampManager = AddManager<MissionMegaRampManager>(engine, "MissionMegaRampManager");
    gm.missionZigZagManager = AddManager<MissionZigZagManager>(engine, "MissionZigZagManager");

    // A result screen of an earlier visit does not carry over into this one.
    if (UIInstance* ui = UIInstance::Instance.get()) {
        if (ui->uiWin) ui->uiWin->Close();
        if (ui->uiFail) ui->uiFail->Close();
    }
    // The mission clock shows only once a countdown starts (the ramp course never starts one).
    if (hud.time) hud.time->SetActive(false);
    // The clock is a read-out: taps go through it to the HUD's buttons it may lie over (the pause button).
    if (hud.txtTime) hud.txtTime->SetRaycastTarget(false);
    engine::Transform* root = &hud.transform();
    engine::Transform* group = hud.gameUi ? &hud.gameUi->transform() : root;
    BuildHealth(engine, group, hud);
    BuildRadaScore(engine, group, hud);
    BuildCopChase(engine, root, hud);
    BuildStartMission(engine, root, hud);
    BuildCrash(engine, root, hud);
    BuildOffer(engine, root, hud);
}
