// The built city holds every anchor the city's game components look up, where the layout puts it, with
// the shape those components expect.
#include <cmath>
#include <set>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/physics/Collider.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Volume.h"
#include "platform/render/VolumeProfile.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/cars/DriverFigure.h"
#include "scenes/cars/TrafficCarRig.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/LetterModels.h"
#include "tests/city_world/CityFixture.h"

using namespace engine;

namespace {

using CityAnchorsTest = city_test::CityFixture;

// Passes when at least one collider on the object itself is both a trigger and enabled. A solid
// collider beside it does no harm, while a trigger that is switched off does not count. Colliders
// on child objects are not asked for, and go must not be null.
bool IsTrigger(GameObject* go) {
    for (Collider* c : go->GetComponents<Collider>())
        if (c->isTrigger() && c->enabled()) return true;
    return false;
}

TEST_F(CityAnchorsTest, SpawnPointsStandOnTheRoadAtEveryGarageAndLetterPlace) {
    ASSERT_EQ(city.garaPos.size(), static_cast<std::size_t>(CityLayout::kGarages));
    // The loop uses one index for both lists, so their sizes have to match before it starts; entry
    // i of each belongs to garage i.
    ASSERT_EQ(city.garageEntrances.size(), city.garaPos.size());
    for (std::size_t i = 0; i < city.garaPos.size(); ++i) {
        // GroundBelow casts down from 50 above the point, ignores triggers and returns the height
        // of the surface it hits, not the distance to the point. A spot under a 20 m high roof
        // would give 20 and fail, and one with nothing solid beneath gives -1000.
        const Vector3 p = city.garaPos[i]->position();
        // On the ground (not on a roof), facing along the street.
        EXPECT_NEAR(GroundBelow(p), 0, 0.01f) << "garage " << i;
        const Vector3 f = city.garaPos[i]->forward();
        // For a level unit vector this sum is 1 only along the x or z axis: facing 45 degrees
        // between them gives about 0.71 + 0.71 = 1.41. A car pitched up or down along a street
        // would fall below 1.
        EXPECT_NEAR(std::fabs(f.x) + std::fabs(f.z), 1, 1e-3) << "garage " << i;
        EXPECT_TRUE(IsTrigger(city.garageEntrances[i])) << "garage " << i;
    }
    ASSERT_EQ(city.wordPos.size(), static_cast<std::size_t>(CityLayout::kLetterPlaces));
    for (Transform* t : city.wordPos) EXPECT_NEAR(GroundBelow(t->position()), 0, 0.01f);
}

TEST_F(CityAnchorsTest, MissionMarkersAreIndexedByMissionTypeInsideTheCityPickUps) {
    ASSERT_EQ(city.suggestMission.size(), 7u);  // None .. ZigZag
    // A layout constructed here with no arguments has to give the same marker positions as the one
    // the city was built from, so the layout must stay deterministic.
    CityLayout layout;
    for (std::size_t k = 0; k < city.suggestMission.size(); ++k) {
        GameObject* m = city.suggestMission[k];
        // suggestMission and missionPoints are parallel lists over the same objects: index k means
        // the same mission in both, and in the layout's missionMarkers too.
        EXPECT_EQ(m, city.missionPoints[k].object);
        EXPECT_TRUE(m->transform().IsChildOf(city.collectItems->transform()));
        EXPECT_NEAR(Vector3::Distance(m->transform().position(), layout.missionMarkers()[k]), 0, 1e-3);
        EXPECT_TRUE(city.missionPoints[k].itemCol->isTrigger());
        EXPECT_FALSE(city.missionPoints[k].gbTime->activeSelf());
    }
    // Each pick-up's model has a material of its own, so greying one out leaves the rest.
    std::set<Material*> mats;
    // insert reports false when the pointer is already in the set, and the one set spans the five
    // lists, so a coin sharing a material with a gem fails as well. Pointers are compared, so two
    // separate materials that look alike pass.
    for (const auto* list : {&city.missionPoints, &city.coins, &city.gems, &city.nitros, &city.fixPoints})
        for (const auto& p : *list)
            EXPECT_TRUE(mats.insert(p.item->sharedMaterial().get()).second) << p.object->name();
    // An empty list would go through the loop above with nothing checked, so each pick-up list
    // must hold something for that result to count.
    EXPECT_FALSE(city.coins.empty());
    EXPECT_FALSE(city.gems.empty());
    EXPECT_FALSE(city.nitros.empty());
    EXPECT_FALSE(city.fixPoints.empty());
}

TEST_F(CityAnchorsTest, AnchorsStandAtThePlacesTheSceneNotesGive) {
    // The places scenes/README.md gives, which level and screen authors rely on.
    const struct {
        // Printed when a row fails, since the rows share one expectation and would otherwise look
        // alike. Index 2, the robber marker, has no row because it is checked against the bank's
        // block further down.
        const char* what;
        Vector3 at;
        Vector3 expected;
    } places[] = {
        {"marker None", city.suggestMission[0]->transform().position(), {0, 0, 30}},
        {"marker CatchRob", city.suggestMission[1]->transform().position(), {-330, 0, -60}},
        {"marker Shipper", city.suggestMission[3]->transform().position(), {60, 0, 90}},
        {"marker Rada", city.suggestMission[4]->transform().position(), {330, 0, -60}},
        {"marker MegaRamp", city.suggestMission[5]->transform().position(), {150, 0, 120}},
        {"marker ZigZag", city.suggestMission[6]->transform().position(), {-180, 0, -30}},
        {"dock zone", city.dockZone->transform().position(), {0, 2, -368}},
        {"police cut scene", city.policeCutscenePos->position(), {2, 0, -20}},
    };
    for (const auto& p : places) EXPECT_LT(Vector3::Distance(p.at, p.expected), 0.01f) << p.what;
    // The bank's block holds the robber marker's street on its south side.
    const Vector3 bank = CityLayout::BlockCentre(CityLayout::kBankX, CityLayout::kBankZ);
    const Vector3 robber = city.suggestMission[2]->transform().position();
    // Half a pitch from the block's centre towards lower z is the street line on its south side.
    // The x check then lets the marker stand anywhere along that side of the block.
    EXPECT_NEAR(robber.z, bank.z - CityLayout::kPitch / 2, 0.01f);
    EXPECT_NEAR(robber.x, bank.x, CityLayout::kPitch / 2);
}

TEST_F(CityAnchorsTest, WorldTriggersAreTriggersWithTheirTags) {
    EXPECT_TRUE(IsTrigger(city.dockZone));
    ASSERT_EQ(city.deathZones.size(), 2u);
    for (GameObject* z : city.deathZones) {
        EXPECT_TRUE(IsTrigger(z));
        EXPECT_LT(z->transform().position().y, CityLayout::kWaterLevel);
    }
    ASSERT_GE(city.speedPads.size(), 4u);
    for (GameObject* pad : city.speedPads) {
        EXPECT_EQ(pad->tag(), "ArrowSpeed");
        EXPECT_TRUE(IsTrigger(pad));
    }
    ASSERT_GE(city.doors.size(), 2u);
    for (const auto& d : city.doors) {
        EXPECT_TRUE(IsTrigger(d.trigger));
        // The door starts at the height stored in moveY. The check after this one takes the y
        // scale as the door's full height, so the lower edge of a lifted door is at 10 minus half
        // of it: a 6 m door leaves 7 m, and heights from 15 m up fail.
        EXPECT_FLOAT_EQ(d.door->transform().position().y, d.moveY);
        // Opened to the height the door component lifts it to (10), the doorway is clear for a car.
        EXPECT_GT(10 - d.door->transform().localScale().y / 2, 2.5f);
    }
}

TEST_F(CityAnchorsTest, PropsAreStaticObstaclesUntilWoken) {
    ASSERT_GE(city.props.size(), 50u);
    int lamps = 0;
    for (const auto& p : city.props) {
        EXPECT_EQ(p.target->tag(), "Obstacle");
        // A prop carries two colliders in opposite states. The solid one is switched off and the
        // trigger is on, so a prop at rest can notice a car without blocking it.
        EXPECT_FALSE(p.interactiveCollider->enabled());
        EXPECT_FALSE(p.interactiveCollider->isTrigger());
        EXPECT_TRUE(p.activeCollider->isTrigger());
        EXPECT_TRUE(p.activeCollider->enabled());
        EXPECT_EQ(&p.trigger->transform().parent()->gameObject(), p.target);
        for (GameObject* piece : p.pieces) EXPECT_FALSE(piece->activeSelf());
        // Only props with lights count as lamps. The count is checked after the loop, because
        // without a single lamp the glow checks would never run.
        if (!p.lights.empty()) {
            ++lamps;
            // A lit lamp glows; the switched-off material does not.
            const auto& lit = p.lights[0]->sharedMaterial();
            ASSERT_TRUE(lit->HasProperty("_EmissionColor"));
            EXPECT_GT(lit->GetColor("_EmissionColor").r, 0.5f);
        }
    }
    EXPECT_GT(lamps, 0);
    ASSERT_NE(city.offLightMat, nullptr);
    EXPECT_FALSE(city.offLightMat->HasProperty("_EmissionColor"));
}

TEST_F(CityAnchorsTest, TrafficWaitsOffWithFortyCarsOfCiviliansAndPoliceInTwoLooks) {
    ASSERT_NE(city.traffic, nullptr);
    EXPECT_FALSE(city.traffic->gameObject().activeSelf());
    EXPECT_GE(city.traffic->maxVehicles, 40);
    EXPECT_NE(city.traffic->laneGraph, nullptr);
    // The traffic and the road network must hold the very same graph object, not equal copies.
    EXPECT_EQ(city.traffic->laneGraph, city.roads->graph);
    // Build one copy of each template to read it.
    std::set<std::string> policeLooks;
    int civilians = 0;
    for (const Prefab& p : city.traffic->trafficCars) {
        // The list holds prefabs, so a template's parts can be read only from an instance. It is
        // built 500 below the origin, away from the streets, and destroyed before the next one,
        // with no frame run in between.
        GameObject* go = world.engine().Instantiate(p, Vector3(0, -500, 0), Quaternion::identity());
        auto* rig = TrafficCarRig::Of(*go);
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(go->tag(), "Traffic");
        if (rig->parts.traffic->isPolice) {
            // The set keeps distinct prefab names, so listing one police template twice still
            // counts as one look. Civilians are counted per list entry instead, so a repeated
            // template adds to their number.
            policeLooks.insert(p.name());
            // A police car carries the parts for being driven as well as its traffic form, and
            // those parts must start switched off.
            EXPECT_FALSE(rig->parts.policeModel->activeSelf());
            EXPECT_FALSE(rig->parts.wheelDriven->activeSelf());
            EXPECT_FALSE(rig->parts.carController->enabled());
            EXPECT_EQ(rig->parts.sirens.size(), 2u);
        } else {
            ++civilians;
        }
        world.engine().Destroy(go);
    }
    EXPECT_EQ(policeLooks.size(), 2u);
    EXPECT_GE(civilians, 4);
}

TEST_F(CityAnchorsTest, CutSceneTimelinesEndWithTheSignalTheControllerBindsTo) {
    ASSERT_NE(city.timeline, nullptr);
    EXPECT_FALSE(city.timeline->gameObject().activeSelf());
    EXPECT_EQ(&city.timelineSignals->gameObject(), &city.timeline->gameObject());
    int done = 0;
    // Bound once for the three assets, so done keeps growing from one run to the next; each pass
    // therefore compares with the count taken just before it plays.
    city.timelineSignals->Bind(CityAnchors::kCutSceneDone, [&] { ++done; });
    for (const auto& asset : {city.playableDemoCar, city.playableDock, city.playableWanted}) {
        ASSERT_NE(asset, nullptr);
        // back() on an empty list is undefined, so this has to stop the test before the last
        // signal is read.
        ASSERT_FALSE(asset->signals().empty());
        EXPECT_EQ(asset->signals().back().name, CityAnchors::kCutSceneDone);
        EXPECT_FLOAT_EQ(asset->signals().back().time, asset->duration());
        // Played through, the end signal reaches the bound reaction once.
        const int before = done;
        // The director's object starts inactive, so it is switched on before the asset is set and
        // played.
        city.timeline->gameObject().SetActive(true);
        city.timeline->SetPlayableAsset(asset);
        city.timeline->Play();
        // The signal sits exactly at the duration, so the run goes half a second further to be
        // sure of passing it. The extra time would also show a signal that fires twice.
        world.RunFor(asset->duration() + 0.5, 0.05);
        EXPECT_EQ(done, before + 1) << asset->name();
        // Stopping and switching off again gives the next asset the same starting state as the
        // first.
        city.timeline->Stop();
        city.timeline->gameObject().SetActive(false);
    }
}

TEST_F(CityAnchorsTest, CamerasEffectsAndTemplatesAreReady) {
    EXPECT_EQ(city.camGame->gameObject().tag(), "MainCamera");
    EXPECT_EQ(Camera::main(), city.camGame);
    EXPECT_EQ(CarSceneManager::Instance()->activePlayerCamera.get(), city.playerCamera);
    EXPECT_FALSE(city.virtualCamera->activeSelf());
    // The profile has the three effects the city drives; the two switched ones start off.
    const auto& profile = city.volume->profile();
    ASSERT_NE(profile, nullptr);
    // Get returns null for an effect the profile lacks, so these asserts come before the calls
    // that read the effects' state.
    ASSERT_NE(profile->Get<LensDistortion>(), nullptr);
    ASSERT_NE(profile->Get<ChromaticAberration>(), nullptr);
    ASSERT_NE(profile->Get<ColorAdjustments>(), nullptr);
    EXPECT_FALSE(profile->Get<ChromaticAberration>()->active());
    EXPECT_FALSE(profile->Get<ColorAdjustments>()->active());
    // Bloom has a volume and profile of its own. The component starts disabled while its intensity
    // is already above zero, so enabling it is enough to make the effect show.
    EXPECT_FALSE(city.bloom->enabled());
    ASSERT_NE(city.bloom->profile()->Get<Bloom>(), nullptr);
    EXPECT_GT(city.bloom->profile()->Get<Bloom>()->intensity(), 0);
    // Templates: the police of the cut scene, the driver with a piece per wardrobe id, the letter.
    GameObject* police = world.engine().Instantiate(city.policeCutscene, city.policeCutscenePos);
    EXPECT_NE(police, nullptr);
    GameObject* driver = world.engine().CreateGameObject("Driver");
    DriverFigure::Parts parts = DriverFigure::BuildInto(*driver);
    // These are exact counts, so adding or removing a wardrobe piece in DriverFigure means
    // changing the number here too.
    EXPECT_EQ(parts.hair.size(), 16u);
    EXPECT_EQ(parts.shirt.size(), 30u);
    EXPECT_EQ(parts.pants.size(), 29u);
    EXPECT_EQ(parts.shoes.size(), 28u);
    EXPECT_EQ(parts.glasses.size(), 11u);
    EXPECT_EQ(parts.mask.size(), 17u);
    EXPECT_EQ(parts.set.size(), 6u);
    GameObject* letter = world.engine().CreateGameObject("Letter");
    LetterModels::Parts letterParts = LetterModels::BuildInto(*letter);
    ASSERT_EQ(letterParts.models.size(), 26u);
    // With each model inactive, a newly built letter shows nothing until one of the 26 is switched
    // on.
    for (GameObject* m : letterParts.models) EXPECT_FALSE(m->activeSelf());
}

TEST(CitySceneTest, LoadingBigCityBuildsTheCity) {
    testing_support::TestWorld world;
    // Runs without the fixture, so the city comes from the registered scene and not from a direct
    // Build call. Registering has to precede the load, which asks for the scene by its key.
    GameScenes::Register(world.engine());
    ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kBigCity));
    world.Frame();
    GameObject* city = GameObject::Find("City");
    ASSERT_NE(city, nullptr);
    // The path is followed child by child from City, so the spelling SpawPoints must match the
    // object's name exactly.
    EXPECT_NE(city->transform().Find("SpawPoints/GaraPos0"), nullptr);
    EXPECT_NE(city->transform().Find("Traffic"), nullptr);
}

}  // namespace
