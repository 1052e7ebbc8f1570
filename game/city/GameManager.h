#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/ui/ScreenRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Camera;
class CarController;
class ChromaticAberration;
class CityTraffic;
class ColorAdjustments;
class GameObject;
class LensDistortion;
class Material;
class MiniMapView;
class PlayableDirector;
class TimelineAsset;
class Volume;
class VolumeProfile;
}  // namespace engine

struct CarItemData;
class SpawManager;
class MissionBankManager;
class MissionCheckPointManager;
class MissionShipperManager;
class MissionMegaRampManager;
class MissionZigZagManager;
class PoliceCarAI;

// The controller of the city scene. Its first frame decides what the visit is (free roam, or the challenge
// in UIInstance.currentMission) and sets it up; it respawns the player car on demand, plays the city's cut
// scenes, runs the real-time countdown to the in-city ad break and stores the player record when the scene
// ends or the application pauses. Its public fields are read and written by the city's other parts and by
// the result, pause and dialogue screens, so their names stay as they are. The first controller records
// itself; a later one removes its own object.
class GameManager : public engine::Component {
  public:
    // The city's controller; empty once its scene has gone.
    static engine::Handle<GameManager> Instance;

    engine::Handle<engine::CityTraffic> trafficComponent;  // the traffic; its player is the player car
    engine::Handle<SpawManager> spawManager;               // the city's spawn points
    ScreenRef<MissionBankManager> missionBankManager;      // the bank chase, inactive until chosen
    ScreenRef<MissionCheckPointManager> missionCheckPointManager;  // the time trial
    ScreenRef<MissionShipperManager> missionShipperManager;        // the delivery run
    ScreenRef<MissionMegaRampManager> missionMegaRampManager;      // the mega ramp course
    ScreenRef<MissionZigZagManager> missionZigZagManager;          // the zig-zag course
    engine::Handle<engine::GameObject> collectItems;         // the city pick-ups, removed for a mission car
    engine::Handle<engine::Camera> camGame;                  // the game camera
    int coinCollected = 0;                                   // coin pick-ups taken
    int missionCollected = 0;                                // mission markers taken
    engine::Handle<engine::Volume> volume;                   // the post-processing volume
    bool isCarBreak = false;                                 // the player car has broken down
    engine::Handle<engine::MiniMapView> miniMap;             // the mini-map; its m_Target is the player car
    engine::Handle<engine::GameObject> virtualCamera;        // camera of mission intros and the win view
    CutSceneType cutSceneType = CutSceneType::Dock;          // the cut scene playing or played last
    engine::Prefab character;                                // the driver template
    engine::Handle<engine::GameObject> curCharacter;         // the driver seated in the current car
    engine::WaitForSecondsRealtime oneSecondtimeReal{1};     // the ad-break countdown's step, made once
    engine::Coroutine countDown;                             // the running ad-break countdown
    engine::Handle<engine::PlayableDirector> timeline;       // the cut-scene player
    std::shared_ptr<engine::TimelineAsset> playableDemoCar;  // the first visit's cut scene
    std::shared_ptr<engine::TimelineAsset> playableDock;     // the dock cut scene
    std::shared_ptr<engine::TimelineAsset> playableWanted;   // the police cut scene
    std::vector<engine::Handle<engine::GameObject>> suggestMission;  // markers by MissionType number
    engine::LensDistortion* lensDistortion = nullptr;                // from the profile; may be absent
    engine::ChromaticAberration* chromaticAberration = nullptr;      // from the profile; may be absent
    engine::ColorAdjustments* colorAdjustments = nullptr;            // from the profile; may be absent
    engine::Prefab itemLetter;                                       // template of a letter pick-up
    engine::Coroutine countDownWanted;                               // the police delay routine
    engine::Handle<engine::GameObject> policeCutscene;  // the police of the wanted cut scene (then its copy)
    engine::Prefab policeCutscenePrefab;                // what the police cut scene copies
    int numberPoliceOn = 0;                             // police cars chasing now
    bool isPoliceStarChase = false;                     // a police chase runs
    // The city's police cars, in the order they woke (see PoliceCarAI::All).
    std::vector<engine::Handle<PoliceCarAI>> policeCars;
    std::shared_ptr<engine::Material> offLightMat;  // the switched-off lights of police cars
    engine::Handle<engine::Volume> bloom;           // the bloom volume
    // The scene's template of a catalogue car (looked up at spawn, when the catalogue is loaded).
    std::function<engine::Prefab(const CarItemData& record)> carTemplates;

    // The signal of the cut-scene timelines that ends a city cut scene.
    static constexpr const char* kCutSceneDoneSignal = "CutSceneDone";
    // Height above the old car at which a respawned car appears.
    static constexpr float kRespawnLift = 3;

    // Hides the HUD, opens the review prompt, stops time and notes that it was offered.
    void ShowUIRate();
    // Starts the countdown to the in-city ad break.
    void StartCountTime();
    // Places the player's current car at the garage point in free roam.
    void SpawnCar();
    // Replaces the player car by a fresh copy: at the garage point, or 3 units above the old one.
    void TurnCar(bool isGara);
    // Places the player's car at the start of the running challenge.
    void SpawnCarInMission();
    // Places the letters of the current word.
    void SpawnLetterItem();
    // Starts the police delay routine of the wanted meter.
    void StartCountWanted();
    // Plays a city cut scene.
    void PlayCutScene(CutSceneType type);
    // Ends a city cut scene (the timelines' end signal).
    void CutSceneDone();
    // Shows the city camera for seconds of real time (the end of a car's win view).
    void ShowVirtualCamera(float realSeconds);
    // The template of car id with the game's components added to each copy: the scene's template of the
    // catalogue entry. An empty template when there is none.
    engine::Prefab CarTemplate(int id) const;
    // A rotation from pitch and yaw in radians, no roll (how a respawned car is turned).
    static engine::Quaternion RotationFromRadians(float pitch, float yaw);

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    // Spawns the player's current car as the player vehicle and hands it to the HUD, the mini-map and the
    // traffic.
    engine::CarController* SpawnPlayerCar(const engine::Vector3& position, const engine::Quaternion& rotation,
                                          bool controllable);
    void GaragePoint(engine::Vector3& position, engine::Quaternion& rotation) const;
    void AdoptCar(engine::CarController& car);
    engine::Routine CountDownRoutine();
    engine::Routine VirtualCameraRoutine(float realSeconds);
    void ShowPanel(engine::GameObject* screen);
    std::shared_ptr<engine::VolumeProfile> profile_;  // keeps the effects above alive
};
