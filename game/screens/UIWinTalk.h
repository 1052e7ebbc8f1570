#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class RichTextLabel;
class UIParticleEffect;
}  // namespace engine
class UIWinPhaseOne;
class UIWinPhaseTwo;

// The older win screen with the coach's message: a progress sweep, the title and a coach line, then the
// chest, which goes on into the coins of the win screen on the UI root. Nothing in the game opens it; it
// stays built beside the newer win screen.
class UIWinTalk : public engine::Component {
  public:
    engine::Handle<engine::RectTransform> title;        // the title, lifted when the sweep ends
    engine::Handle<engine::Image> fill;                 // the sweep, filled from 0 to 1
    engine::Handle<engine::RectTransform> talk;         // the coach's bubble
    engine::Handle<engine::RectTransform> vfx;          // the sweep's effect; a particle effect sits on it
    engine::Handle<engine::RichTextLabel> txtMess;      // the coach's line
    engine::Handle<engine::UIParticleEffect> firework;  // played when the sweep ends
    engine::Handle<engine::GameObject> uIWinPhaseZero;  // the sweep, the title and the bubble
    engine::Handle<UIWinPhaseOne> uIWinPhaseOne;        // the chest
    engine::Handle<UIWinPhaseTwo> uIWinPhaseTwo;        // the coins (the chest goes on to the root's)

    // The coach's lines, one drawn at random per win.
    static constexpr std::array<const char*, 4> kCoachLines = {
        "Incredible work, rookie!", "Phenomenal performance! Come take your price.",
        "Fascinating drive, rookie! We have many thing to discuss.", "Wonderful skill! We can use that."};

    // Opens the screen and plays the sweep, the title and the coach's line, then the chest.
    void Init();
    // Brings the coach's bubble in with a line; after it the chest starts.
    void ShowMess();

  protected:
    void OnDisable() override;
};
