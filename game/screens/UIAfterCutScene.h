#pragma once

#include <string_view>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
}  // namespace engine

// The story dialogue after a city cut scene: a speaker's portrait, name and one line over the cut scene's
// camera; the player's tap fades to black and back into play, where the mission offer's timer starts.
// After a challenge's mini-game cut scene there is no text: the car's win camera runs for a while, then
// the challenge's start countdown follows.
class UIAfterCutScene : public engine::Component {
  public:
    // One speaker's line.
    struct Line {
        std::string_view name, text;
    };
    // The line of a story cut scene; empty for the mini-game.
    static Line LineFor(CutSceneType type);
    // Real seconds of the mini-game's win camera, and game seconds of the fades.
    static constexpr float kMiniGameSeconds = 7, kMiniGameFadeIn = 2, kTapFadeIn = 2.1f, kFadeOut = 0.2f;

    engine::Handle<engine::Image> avatar;           // the speaker's portrait
    engine::Handle<engine::RichTextLabel> txtName;  // the speaker's name
    engine::Handle<engine::RichTextLabel> txtMess;  // the line
    engine::Handle<engine::GameObject> newArena;    // the dock dialogue's variant, with its button
    engine::Handle<engine::GameObject> story;       // the first-open and police variant, with its button
    engine::Handle<engine::GameObject> miniGame;    // shown for the police dialogue and the mini-game
    engine::Handle<engine::GameObject> mess;        // the message box
    engine::SpriteRef newArenaAvatar;               // the dock speaker's portrait
    engine::SpriteRef storyAvatar;                  // the first-open speaker's portrait
    engine::SpriteRef policeAvatar;                 // the police speaker's portrait

    // Opens the dialogue of a cut scene.
    void Init(CutSceneType cutSceneType);
    // Ends a dialogue (the tap on its button); later taps of the same dialogue do nothing.
    void Click();

  private:
    // Writes the speaker and line and shows the portrait.
    void Write(CutSceneType type, const engine::SpriteRef& portrait);
    // Shows the panel.
    void ShowPanel();
    // Hides the panel.
    void HidePanel();
    // The mini-game's win camera, the fade and the start countdown.
    engine::Routine MiniGameRoutine();
    // The fade out of the black layer (switched off at its end).
    static void FadeBlackOut();

    bool ending_ = false;  // the tap of the open dialogue has been taken
    engine::Coroutine miniGame_;
};
