#pragma once

#include <functional>
#include <optional>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class RichTextLabel;
class UIParticleEffect;
}  // namespace engine

// The win screen's coins: the reward by challenge and level, paid plainly or tripled by a rewarded ad,
// once. Its start raises the mission level and counts the win for the daily hunt; then the player goes
// back to free roam (or the garage) or on to the next level.
class UIWinPhaseTwo : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtX3;       // the tripled amount
    engine::Handle<engine::GameObject> claim;          // the claim controls, shown after the coin run
    engine::Handle<engine::Image> btnClaimX3;          // the triple button; its fill runs 0 to 1
    engine::Handle<engine::RectTransform> parSpawn;    // where the coin run starts; an effect sits on it
    engine::Handle<engine::UIParticleEffect> parCoin;  // played when coins are paid
    int reward = 0;                                    // base coins of this win
    int bonus = 0;                                     // ten per hundred of reward
    bool isClaimed = false;                            // true once a claim has paid

    // The base reward of a challenge; nothing for a type that is not one.
    static std::optional<int> BaseReward(MissionType type);

    // Computes and shows the reward, raises the mission level and counts the win; once per win.
    void Init();
    // Pays reward + bonus.
    void ClickClaim();
    // Pays three times that after a rewarded ad (at once when ads are removed).
    void ClickClaimX3();
    // Hides the win screen and goes back.
    void MoveScene();
    // Back to free roam, or to the garage while the first trial car is in use.
    static void LoadScene();
    // The same challenge again at its next level.
    void ClickNext();

    // Where the coin run ends.
    static constexpr float kParSpawnEndX = 794;

    // The bonus of a reward: ten coins per whole hundred.
    static int Bonus(int reward) { return (reward / 100) * 10; }
    // Raises the challenge's level and counts the win for the daily hunt.
    static void CountWin(MissionType mission);
    // Pays an amount with its source unless the screen's claim has paid already; true when it paid.
    static bool Pay(bool& claimed, int amount, const char* source, engine::UIParticleEffect* effect);
    // The tripled claim of a win screen: pay runs after a rewarded ad (at once with ads removed) and counts
    // the watched ad when it has paid.
    static void OfferX3(int amount, std::function<bool(int amount)> pay);
    // Loads the same challenge again, the clock running.
    static void LoadNext();
    // True while the player car is broken, when no next level can start.
    static bool CarBroken();

  private:
    // Hides the win screen's panel and its MREC.
    static void HideScreen();
};
