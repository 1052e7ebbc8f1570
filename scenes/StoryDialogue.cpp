#include "scenes/StoryDialogue.h"

#include <string>

#include "framework/ui/UIAnim.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/UIAfterCutScene.h"
#include "game/ui/BackButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"
#include "scenes/ScreenParts.h"

namespace {

engine::GameObject* Ui(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                       bool active = true) {
    engine::GameObject* go = engine.CreateGameObject(name, &parent->transform());
    go->AddComponent<engine::RectTransform>();
    go->SetActive(active);
    return go;
}

// A full-screen tap area that ends the dialogue.
engine::GameObject* TapArea(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                            const engine::Handle<UIAfterCutScene>& dialogue) {
    engine::GameObject* go = Ui(engine, name, parent, false);
    auto* area = go->GetComponent<engine::RectTransform>();
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    go->AddComponent<engine::Image>()->SetAlpha(0);
    go->AddComponent<engine::Button>()->onClick.Add([dialogue] {
        if (dialogue) dialogue->Click();
    });
    go->AddComponent<BackButton>();  // the tap that carries the story on is its continue
    return go;
}

// A camera object of a cut scene, a few metres above and behind a place, looking at it.
void CutCamera(engine::Engine& engine, const char* name, const engine::Transform* place,
               engine::Handle<engine::GameObject>& slot) {
    engine::GameObject* go = engine.CreateGameObject(name);
    go->AddComponent<engine::Camera>();
    if (place) {
        go->transform().SetPosition(place->position() + engine::Vector3{6, 4, -8});
        go->transform().LookAt(place->position());
    }
    go->SetActive(false);
    slot = go;
}

}  // namespace

void StoryDialogue::BuildPanel(engine::Engine& engine, engine::Transform& hudRoot, UIGamePlayManager& hud) {
    engine::GameObject* go = Ui(engine, "UIAfterCutScene", &hudRoot.gameObject());
    // The dialogue covers the screen, so its tap areas do.
    go->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    UIAfterCutScene* dialogue = go->AddComponent<UIAfterCutScene>();
    go->AddComponent<UIAnim>()->navigation = NavigationType::None;
    engine::Handle<UIAfterCutScene> self(dialogue);
    dialogue->newArena = TapArea(engine, "NewArena", go, self);
    dialogue->story = TapArea(engine, "Story", go, self);
    dialogue->miniGame = Ui(engine, "MiniGame", go, false);
    // The message box across the bottom of the screen, clear of the camera's view of the scene: the
    // portrait at its left, the speaker's name over the line beside it.
    using screen_parts::Place;
    engine::GameObject* mess = Place(Ui(engine, "Mess", go), {0, -330}, {1500, 340});
    dialogue->mess = mess;
    engine::Image* box = mess->AddComponent<engine::Image>();
    box->SetColor({0.05f, 0.07f, 0.12f, 0.85f});
    dialogue->avatar =
        Place(Ui(engine, "Avatar", mess)->AddComponent<engine::Image>(), {-600, 0}, {240, 240});
    dialogue->avatar->SetPreserveAspect(true);
    dialogue->txtName =
        Place(Ui(engine, "TxtName", mess)->AddComponent<engine::RichTextLabel>(), {140, 125}, {1140, 60});
    dialogue->txtName->SetBold(true);
    dialogue->txtMess =
        Place(Ui(engine, "TxtMess", mess)->AddComponent<engine::RichTextLabel>(), {140, -35}, {1140, 240});
    // The message box only shows: a tap anywhere, on it too, reaches the tap area beneath.
    box->SetRaycastTarget(false);
    dialogue->avatar->SetRaycastTarget(false);
    dialogue->txtName->SetRaycastTarget(false);
    dialogue->txtMess->SetRaycastTarget(false);
    dialogue->newArenaAvatar = engine::MakeSprite("UI/Story/Eleanor", {256, 256});
    dialogue->storyAvatar = engine::MakeSprite("UI/Story/Miyuki", {256, 256});
    dialogue->policeAvatar = engine::MakeSprite("UI/Story/Veronica", {256, 256});
    hud.uiAfterCutScene = dialogue;
}

void StoryDialogue::BuildCameras(engine::Engine& engine, UIGamePlayManager& hud,
                                 const engine::Transform* dock, const engine::Transform* police) {
    CutCamera(engine, "DockCam", dock, hud.dockCam);
    CutCamera(engine, "PoliceCam", police, hud.policeCam);
}
