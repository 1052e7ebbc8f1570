#pragma once

#include <string>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class UIParticleEffect;
}  // namespace engine
class UIWinPhaseOne;
class UIWinPhaseTwo;

// The mission win screen, reached as UIInstance.uiWin. It plays three phases: the title banners and the
// message, the chest towards a locked customisation item (UIWinPhaseOne), and the coin reward
// (UIWinPhaseTwo), after which the player leaves. While it is up the car takes no damage and an MREC ad
// shows beside it. The first result wins: it does not open over the fail screen, nor again while it is up.
class UIWinNew : public engine::Component {
  public:
    engine::Handle<engine::RectTransform> title;        // the first banner; its image fades
    engine::Handle<engine::RectTransform> title2;       // the second banner; its label fades
    engine::Handle<engine::CanvasGroup> mess;           // the message under the banners
    engine::Handle<engine::GameObject> uIWinPhaseZero;  // the banners and the message
    engine::Handle<UIWinPhaseOne> uIWinPhaseOne;        // the chest
    engine::Handle<UIWinPhaseTwo> uIWinPhaseTwo;        // the coins
    engine::Handle<engine::UIParticleEffect> firework;  // driven by the scene
    engine::Handle<engine::UIParticleEffect> parCoin;   // driven by the scene
    int opened = 0;                                     // times the screen opened in this city visit

    // The win event of a challenge ("" for a type that is not one).
    static std::string WinEvent(MissionType type);

    // Opens the win screen: refused while the fail screen or this screen is up.
    void Init();
    // Fades the message in, then starts the chest phase.
    void ShowMess();
    // Takes the screen down at once and forgets its openings (a new city visit starts without a result).
    void Close();

    // Where the banners start, off screen, and where they meet.
    static constexpr float kTitleStartX = 1000;

    // The opening every win screen shares: the game state to complete, the car unbreakable and taken from
    // the player, the running challenge's own business ended.
    static void BeginWin(MissionType mission);
    // Logs the win event of a challenge with its mission level as it stands.
    static void LogWin(MissionType mission);

  private:
    // Takes the car from the player and ends the running challenge's own business.
    static void StopPlay(MissionType mission);
};
