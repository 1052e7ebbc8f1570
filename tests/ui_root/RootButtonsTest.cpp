// The root's button components: the picture swap with the nitro hint, and the click sound.
#include <gtest/gtest.h>

#include "game/city/SoundControl.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UISuggestCursor.h"
#include "game/ui/BtnSoundController.h"
#include "game/ui/ChangeBtnImage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "tests/ui_root/RootFixture.h"

namespace {

// These tests move a pointer over a real widget in a loaded scene and watch the button component
// react. Entering the button swaps its picture and, when it is marked as the nitro button, clears
// the root's hint flag and hides the HUD's hint cursor if that flag was set; leaving brings the
// default picture back. The last test calls the sound button directly and looks for the click clip
// on the first source of the sound pool.
class ChangeBtnImageTest : public ui_root_test::RootFixture {
  protected:
    void SetUp() override {
        // The scene has to be loaded first, because the HUD that owns the hint cursor and the
        // event system that moves the pointer are used from here on.
        Start(GameScenes::kBigCity);
        engine::GameObject* go = Widget("BtnNitro");
        button = go->AddComponent<ChangeBtnImage>();
        button->img = go->GetComponent<engine::Image>();
        button->defaultImg = engine::MakeSprite("nitro", {200, 100});
        button->swapImg = engine::MakeSprite("nitro_pressed", {200, 100});
        button->img->SetSprite(button->defaultImg);
        centre = go->GetComponent<engine::RectTransform>()->ScreenCenter();
        cursor = &UIGamePlayManager::Instance->nitroSuggestCursor->gameObject();
        ASSERT_NE(cursor, nullptr);
    }
    // A mouse moving onto the button and off it again.
    void Enter() { engine::EventSystem::current()->PointerMove(-1, centre); }
    // The point {5, 5} lies near a corner of the screen, well outside the 200 by 100 widget in the
    // middle.
    void Leave() { engine::EventSystem::current()->PointerMove(-1, {5, 5}); }

    ChangeBtnImage* button = nullptr;
    engine::GameObject* cursor = nullptr;
    engine::Vector2 centre;
};

TEST_F(ChangeBtnImageTest, ThePictureSwapsWhileThePointerIsOnTheButton) {
    Enter();
    EXPECT_EQ(button->img->sprite(), button->swapImg);
    Leave();
    EXPECT_EQ(button->img->sprite(), button->defaultImg);
}

TEST_F(ChangeBtnImageTest, TheNitroButtonTakesTheAskedForHintAway) {
    struct Case {
        const char* label;
        bool nitro;
        bool hintAsked;
        bool cursorAfter;
        bool askedAfter;
    };
    // Only the first case hides the cursor, as it needs both the nitro mark and the flag. In the
    // second the flag was never set, so the cursor stays; in the third the button is not the nitro
    // one, so cursor and flag both stay.
    for (Case c : {Case{"nitro button, hint asked", true, true, false, false},
                   Case{"nitro button, no hint asked", true, false, true, false},
                   Case{"another button", false, true, true, true}}) {
        SCOPED_TRACE(c.label);
        // The cases share one button, root and cursor, so all three states are set anew before the
        // pointer enters.
        button->nitro = c.nitro;
        UIInstance::Instance->nitroCursor = c.hintAsked;
        cursor->SetActive(true);  // the HUD showing its hint
        Enter();
        EXPECT_EQ(cursor->activeSelf(), c.cursorAfter);
        EXPECT_EQ(UIInstance::Instance->nitroCursor, c.askedAfter);
        // Takes the pointer off again, so that the next case's Enter is once more a move onto the
        // button.
        Leave();
    }
}

TEST_F(ChangeBtnImageTest, OutsideTheCityTheNitroHintFlagIsStillCleared) {
    Loading().LoadScence(GameScenes::kGarage);
    world.Frames(3);
    // With the city gone there is no HUD and no cursor to hide, so the component must get by
    // without them.
    ASSERT_FALSE(UIGamePlayManager::Instance);
    engine::GameObject* go = Widget("BtnNitro");
    auto* garageButton = go->AddComponent<ChangeBtnImage>();
    garageButton->nitro = true;  // no image set: the swap has nothing to change
    UIInstance::Instance->nitroCursor = true;
    engine::EventSystem::current()->PointerMove(-1,
                                                go->GetComponent<engine::RectTransform>()->ScreenCenter());
    EXPECT_FALSE(UIInstance::Instance->nitroCursor);
}

class BtnSoundControllerTest : public ui_root_test::RootFixture {};

TEST_F(BtnSoundControllerTest, AClickSoundsTheClickEffectOnThePool) {
    Start(GameScenes::kGarage);
    SoundControl& sound = *SoundControl::Instance;
    // The test's own clip, so that the comparison at the end can only match the sound's click
    // field.
    sound.click = engine::AudioClip::Create("click", 0.1f);
    auto* btn = Widget("BtnSound")->AddComponent<BtnSoundController>();
    btn->PlaySound();
    // The effect is expected on the first source of the pool, as a one-shot.
    const engine::AudioSource& fx = *sound.sound_sources.front();
    ASSERT_EQ(fx.oneShots().size(), 1u);
    EXPECT_EQ(fx.oneShots().front().clip, sound.click);
}

}  // namespace
