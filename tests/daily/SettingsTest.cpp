// The settings screen in the garage and over the city's pause: what it shows from the stored choices
// (defaults and damaged values), what each control stores and applies, and the steering mode reaching the
// car the city sets up.
#include "framework/GameStateManager.h"
#include "game/city/GameManager.h"
#include "game/city/SoundControl.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/BtnChildControl.h"
#include "game/screens/ChildQuality.h"
#include "game/screens/UIPause.h"
#include "game/screens/UISetting.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Volume.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarSceneManager.h"
#include "tests/daily/ScreensFixture.h"

namespace {

using daily_test::ScreensFixture;
using engine::MobileController;

// Drives the settings screen through its own controls, then compares the boxes and sliders shown,
// the stored preferences and the live engine state (mixer, quality level, steering mode, bloom). A
// test stores a value or clicks a control, and the helpers gather what follows from it. Order
// matters: a preference set directly has to be stored before OpenSetting or StartCity, since the
// tests expect it to be picked up when the screen is shown or the city is set up. The singletons
// read here are reached through their Instance, so they are looked up afresh after a scene load.
class SettingsTest : public ScreensFixture {
  protected:
    // The quality level is static engine state that outlives the fixture; without this reset a
    // level applied in one test would still be in force in the next.
    ~SettingsTest() override { engine::QualitySettings::Reset(); }
    UISetting& Setting() { return *UIInstance::Instance->uISetting; }
    void OpenSetting() {
        ScreenPanel::Show(&Setting());
        world.RunFor(0.5);
    }
    // The quality buttons with their box shown, by level.
    std::vector<int> QualityBoxes() {
        // Gathers every lit box instead of stopping at the first, so two lit boxes or none fail a
        // comparison with a one-element list.
        std::vector<int> on;
        for (auto& q : Setting().childQualities)
            if (q->box->activeSelf()) on.push_back(static_cast<int>(q->qualityType));
        return on;
    }
    std::vector<int> ControlBoxes() {
        std::vector<int> on;
        for (auto& c : Setting().btnChildControls)
            if (c->box->activeSelf()) on.push_back(static_cast<int>(c->mobileController));
        return on;
    }
    // Reads the level the mixer really holds, which can differ from the stored sound value while
    // the game is paused.
    float MixerDecibels() {
        float db = 0;
        EXPECT_TRUE(SoundControl::Instance->audioMixer->GetFloat(SoundControl::kMixerVolume, db));
        return db;
    }
    // Drives off to the city: its first frame sets up the player's car.
    void StartCity() {
        ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kBigCity));
        world.Frame();
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_TRUE(engine::CarSceneManager::PlayerVehicle());
    }
};

TEST_F(SettingsTest, AFirstLaunchShowsTheDefaults) {
    ReturningPlayer();
    Open();
    OpenSetting();
    EXPECT_FLOAT_EQ(Setting().sound->value(), 0.9f);
    EXPECT_FLOAT_EQ(Setting().music->value(), 0.4f);
    EXPECT_EQ(QualityBoxes(), std::vector<int>{2});
    EXPECT_EQ(ControlBoxes(), std::vector<int>{0});
    EXPECT_FALSE(Setting().childBloomOn->box->activeSelf());
    EXPECT_TRUE(Setting().childBloomOff->box->activeSelf());
    // The sliders show 0.9 and 0.4 although nothing is stored, so filling them in must not run the
    // path that saves a player's change.
    EXPECT_FALSE(engine::PlayerPrefs::Current()->HasKey("Sound")) << "showing stores nothing";
}

TEST_F(SettingsTest, ADamagedQualityNamesTheNearestLevelOnScreenAndInTheEngine) {
    const struct {
        int stored;
        // Levels run from 1 to 4 and a stored number outside is pulled to the nearer end: -7 gives
        // 1, 99 gives 4, while 3 stays 3.
        int level;
    } cases[] = {{0, 1}, {-7, 1}, {99, 4}, {3, 3}};
    ReturningPlayer();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPreb::SetQuality(c.stored);
        OpenSetting();
        EXPECT_EQ(QualityBoxes(), std::vector<int>{c.level});
        // The level is applied at each launch by the catalogue holder.
        engine::GameObject& catalogue = GameDataManager::Instance->gameObject();
        // Switching the holder off and on makes it apply the stored level again, standing in for a
        // new launch within one test.
        catalogue.SetActive(false);
        catalogue.SetActive(true);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        // Hidden before the next case so that OpenSetting is a real opening that reads the newly
        // stored number.
        ScreenPanel::Hide(&Setting());
        world.RunFor(0.5);
    }
    // Index 3 is level 4. The last case left level 3 in force, so the click has a change to make
    // in the store, the engine and the boxes.
    Setting().childQualities.at(3)->Click();
    EXPECT_EQ(PlayerPreb::Quality(), 4);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(QualityBoxes(), std::vector<int>{4});
}

TEST_F(SettingsTest, TheJoystickIsStoredButLeavesTheCarsSteeringAsItWas) {
    ReturningPlayer();
    Open();
    OpenSetting();
    // Gyro is picked first to give the joystick a known mode to leave in place; the stored choice
    // then moves from 1 to 3 while the steering stays Gyro.
    Setting().btnChildControls.at(1)->Click();
    EXPECT_EQ(PlayerPreb::CarControl(), 1);
    EXPECT_EQ(engine::CarSceneManager::Instance()->mobileController(), MobileController::Gyro);
    Setting().btnChildControls.at(3)->Click();
    EXPECT_EQ(PlayerPreb::CarControl(), 3);
    EXPECT_EQ(ControlBoxes(), std::vector<int>{3});
    EXPECT_EQ(engine::CarSceneManager::Instance()->mobileController(), MobileController::Gyro);

    // A stored mode that is no mode shows none and breaks nothing.
    ScreenPanel::Hide(&Setting());
    world.RunFor(0.5);
    PlayerPreb::SetCarControl(7);
    OpenSetting();
    EXPECT_TRUE(ControlBoxes().empty());
    // The log entry has to name both the key and the bad value.
    EXPECT_TRUE(world.log().ContainsFragment("\"CarControl\" holds 7"));
}

TEST_F(SettingsTest, TheStoredSteeringModeSteersTheCarTheCitySetsUp) {
    // The order of the rows counts: the joystick row expects Gyro because the row before it set
    // Gyro. Directly after the steering wheel row it would have to expect SteeringWheel.
    const struct {
        int stored;
        MobileController mode;
    } cases[] = {{2, MobileController::SteeringWheel},
                 {1, MobileController::Gyro},
                 {3, MobileController::Gyro}};  // the joystick leaves the mode as it was
    ReturningPlayer();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPreb::SetCarControl(c.stored);
        StartCity();
        EXPECT_EQ(engine::CarSceneManager::Instance()->mobileController(), c.mode);
        // Going back to the garage makes the next StartCity set up a car anew, under the next
        // stored mode.
        ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kGarage));
        world.Frame();
    }
}

TEST_F(SettingsTest, TheSoundSliderOverThePauseKeepsTheCarSoundsMutedUntilPlayGoesOn) {
    ReturningPlayer();
    Open();
    StartCity();
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
    UIGamePlayManager::Instance->ClickPause();
    EXPECT_FLOAT_EQ(MixerDecibels(), SoundControl::kMutedDecibels);
    OpenSetting();
    // While paused, the new sound value is stored but the mixer stays at the muted level; music is
    // checked on its own source, whose volume is the slider's value.
    Setting().sound->SetValue(0.5f);
    Setting().music->SetValue(0.25f);
    EXPECT_FLOAT_EQ(PlayerPreb::Sound(), 0.5f);
    EXPECT_FLOAT_EQ(SoundControl::Instance->music_source->volume(), 0.25f) << "music follows at once";
    EXPECT_FLOAT_EQ(MixerDecibels(), SoundControl::kMutedDecibels);

    // Resuming lifts the mute to the value chosen during the pause, 0.5 converted to decibels, not
    // to the one in force before it.
    UIGamePlayManager::Instance->OnGameUI();
    EXPECT_FLOAT_EQ(MixerDecibels(), SoundControl::EffectDecibels(0.5f));
}

TEST_F(SettingsTest, InTheGarageTheSliderAppliesAtOnceAndBackReturnsToTheGarageScreen) {
    ReturningPlayer();
    Open();
    // The garage screen is hidden first, so finding it shown at the end proves that Back brought
    // it up.
    ScreenPanel::Hide(&Gara());
    OpenSetting();
    Setting().sound->SetValue(0.1f);
    // No pause holds the mute here, so the mixer follows the slider without a further step.
    EXPECT_FLOAT_EQ(MixerDecibels(), SoundControl::EffectDecibels(0.1f));
    Setting().ClickBack();
    world.RunFor(0.5);
    EXPECT_TRUE(Shown(Gara()));
}

TEST_F(SettingsTest, BloomChosenInTheGarageIsOnWhenTheCityStarts) {
    ReturningPlayer();
    Open();
    OpenSetting();
    Setting().ClickBloomOn();
    EXPECT_EQ(PlayerPreb::BloomEffect(), 1);
    EXPECT_TRUE(Setting().childBloomOn->box->activeSelf());
    EXPECT_FALSE(Setting().childBloomOff->box->activeSelf());
    StartCity();
    ASSERT_TRUE(GameManager::Instance->bloom);
    EXPECT_TRUE(GameManager::Instance->bloom->enabled());

    // Over the pause: bloom goes off at once, and Back returns to the pause screen.
    UIGamePlayManager::Instance->ClickPause();
    world.RunFor(0.5);
    UIPause* pause = UIInstance::Instance->uIPause.get();
    ASSERT_TRUE(pause && Shown(*pause));
    // Hidden for the same reason as the garage screen above: only then does its return show where
    // Back leads from the city.
    ScreenPanel::Hide(pause);
    world.RunFor(0.5);
    OpenSetting();
    Setting().ClickBloomOff();
    // Checked on the running city's effect before leaving the screen, so neither Back nor a scene
    // load can be what switched it off.
    EXPECT_FALSE(GameManager::Instance->bloom->enabled());
    EXPECT_EQ(PlayerPreb::BloomEffect(), 0);
    Setting().ClickBack();
    world.RunFor(0.5);
    EXPECT_TRUE(Shown(*pause)) << "back to the pause screen";
}

}  // namespace
