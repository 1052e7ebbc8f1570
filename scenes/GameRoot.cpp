#include "scenes/GameRoot.h"

#include <memory>

#include "framework/GameStateManager.h"
#include "framework/ui/UIAnimManager.h"
#include "framework/ui/UIToatsController.h"
#include "game/city/SoundControl.h"
#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/SaveFailureNotice.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/GarageScreens.h"
#include "scenes/HuntScreens.h"
#include "scenes/ResultScreens.h"
#include "scenes/RewardScreens.h"
#include "scenes/ScreenParts.h"
#include "scenes/WardrobeScreens.h"
#include "startup/AdStandInViews.h"

namespace {

// The layer of UI objects drawn by the UI camera.
constexpr int kUiLayer = 5;

// The framework's toast over every screen, at the bottom of the screen: a line in a box that fades in and
// out and takes no taps. The notice of failing saves uses it.
void BuildToast(engine::Engine& engine, engine::GameObject* root) {
    engine::GameObject* area = screen_parts::Stretch(screen_parts::Ui(engine, "Toasts", root));
    auto* layout = area->AddComponent<engine::VerticalLayoutGroup>();
    engine::GameObject* box = screen_parts::Place(screen_parts::Ui(engine, "Box", area), {0, 0}, {900, 90});
    auto* group = box->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    engine::RichTextLabel* text = screen_parts::Caption(engine, box, "", "Text");
    area->SetActive(false);  // the controller's Awake hides the box once its parts are set
    auto* toasts = area->AddComponent<Korvath::Base::UI::UIToatsController>();
    toasts->_uiContentVerticalLayoutGroup = layout;
    toasts->_canvasGroup = group;
    toasts->_toastText = text;
    area->SetActive(true);
    root->AddComponent<SaveFailureNotice>();
}

void BuildUiRoot(engine::Engine& engine) {
    engine::GameObject* root = engine.CreateGameObject("UIInstance");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    // The screens are laid out on a 1920 x 1080 screen and scaled to the one in use.
    GameRoot::ScaleToScreen(*root);
    // The rectangle the animated panels come in from and go out to: the whole screen, centred where the
    // screens are, so a panel that fades in place (placed at the rectangle's own position) stays on it.
    engine::GameObject* panelArea = screen_parts::Stretch(screen_parts::Ui(engine, "PanelArea", root));
    panelArea->AddComponent<UIAnimManager>();
    UIInstance* ui = root->AddComponent<UIInstance>();

    engine::GameObject* cam = engine.CreateGameObject("UICamera", &root->transform());
    ui->uiCam = cam->AddComponent<engine::Camera>();
    // Drawn only in the stack of a scene's camera, over its picture: it keeps that picture (clears depth
    // only) and sees only the UI layer, so the scene is not drawn twice.
    ui->uiCam->SetRenderType(engine::CameraRenderType::Overlay);
    ui->uiCam->SetClearFlags(engine::CameraClearFlags::Depth);
    ui->uiCam->SetCullingMask(1 << kUiLayer);

    engine::GameObject* black = engine.CreateGameObject("LayerBlack", &root->transform());
    black->AddComponent<engine::RectTransform>();
    // The fades to black: black over the whole screen, clear until a fade runs, and no taker of taps (it
    // stays up, clear, after its fade).
    screen_parts::Stretch(black);
    ui->layerBlack = black->AddComponent<engine::Image>();
    ui->layerBlack->SetColor({0, 0, 0, 0});
    ui->layerBlack->SetRaycastTarget(false);
    black->SetActive(false);

    // The loading screen: dark over the whole screen, with a word that says what is going on.
    engine::GameObject* loading = screen_parts::Stretch(screen_parts::Ui(engine, "UILoading", root));
    loading->AddComponent<engine::Image>()->SetColor({0.05f, 0.07f, 0.12f, 1});
    ui->uiLoading = loading->AddComponent<UILoading>();
    screen_parts::OnButton(
        screen_parts::Place(screen_parts::Label(engine, "TxtLoading", loading), {0, -300}, {800, 80}))
        ->SetText("LOADING...");
    loading->SetActive(false);  // shown only while a load runs

    GarageScreens::Build(engine, *root, *ui);
    RewardScreens::Build(engine, *root, *ui);
    WardrobeScreens::Build(engine, *root, *ui);
    ResultScreens::BuildOnRoot(engine, *root, *ui);
    HuntScreens::BuildOnRoot(engine, *root, *ui);
    loading->transform().SetAsLastSibling();  // over every screen while a load runs
    BuildToast(engine, root);

    engine::GameObject* input = engine.CreateGameObject("EventSystem", &root->transform());
    input->AddComponent<engine::EventSystem>();
}

void BuildSoundPlayer(engine::Engine& engine) {
    engine::GameObject* go = engine.CreateGameObject("SoundControl");
    SoundControl* sound = go->AddComponent<SoundControl>();

    auto mixer = std::make_shared<engine::AudioMixer>("GameMixer");
    auto effects = mixer->AddGroup("Effects");
    mixer->ExposeVolume(SoundControl::kMixerVolume, effects);
    sound->audioMixer = mixer;

    engine::GameObject* music = engine.CreateGameObject("Music", &go->transform());
    engine::AudioSource* musicSource = music->AddComponent<engine::AudioSource>();
    musicSource->SetLoop(true);
    sound->music_source = musicSource;
    for (int i = 0; i < GameRoot::kEffectSources; ++i) {
        engine::GameObject* fx = engine.CreateGameObject("Effect" + std::to_string(i + 1), &go->transform());
        engine::AudioSource* source = fx->AddComponent<engine::AudioSource>();
        source->SetOutputAudioMixerGroup(effects);
        sound->sound_sources.push_back(source);
    }
}

}  // namespace

void GameRoot::ScaleToScreen(engine::GameObject& canvas) {
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(0.5f);  // a wider or taller screen than the layout's keeps it all on screen
}

void GameRoot::EnsureBuilt(engine::Engine& engine) {
    // The shared UI input belongs to the root: a second root, even one on its way out, would take the
    // place of the live input, so the root is built only once. The game state comes with it.
    if (!UIInstance::Instance) {
        engine.CreateGameObject("GameStateManager")->AddComponent<GameStateManager>();
        BuildUiRoot(engine);
    }
    if (!SoundControl::Instance) BuildSoundPlayer(engine);
    if (!UserDataManager::Instance)
        engine.CreateGameObject("UserDataManager")->AddComponent<UserDataManager>();
    if (!GameDataManager::Instance)
        engine.CreateGameObject("GameDataManager")->AddComponent<GameDataManager>();
    // The ad views of the SDK stand-ins, drawn over the game where a phone would show them.
    AdStandInViews::EnsureBuilt(engine);
}
