#pragma once

#include <string>

#include "ads/AdsEnums.h"
#include "ads/Vector2Int.h"
#include "framework/services/FirebaseManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Korvath::Base::Ads {

class BrandScreenController;

// The ads framework's splash sequence: behind the loading bar it starts attribution, analytics with the
// remote defaults and the ads manager, asks for fresh remote values without waiting, loads the start-up ads,
// loads the next scene while preloading the ordinary placements, and hands over to the brand screen or
// straight to the game. The game's own splash (AdsSplash) is this sequence plus the game's ad-pacing
// preferences; both share the stored confirmation "canShowSelectBrand". Its object must outlive the load
// of the next scene (the splash scene marks it so). Main thread only.
class AdsSplashController : public engine::Component {
  public:
    // The stored int that says the brand screen may still be shown (1) or was confirmed once (0).
    static constexpr const char* kCanShowSelectBrandKey = "canShowSelectBrand";

    AdsSplashController();
    ~AdsSplashController() override;

    // The brand option: load the opening ads, show the brand screen until it is confirmed, run the bar to 1.
    bool isUseSelectBrand = true;
    // Load and show the network's opening MREC (MrecOpen, order One).
    bool isUseNormalMrecOpen = false;
    // Load and show the plug-in native opening rectangle (NativePlatform, order Three).
    bool isUseNativeMrecOpen = false;
    // Screen anchor of the opening MREC.
    AdsPos mrecOpenPos = AdsPos::CenterLeft;
    // Offset of the opening MREC from its anchor.
    Vector2Int mrecOpenOffset{0, 0};
    // The brand-selection screen of the splash scene.
    engine::Handle<BrandScreenController> brandScreen;
    // The scene loaded once the services and start-up ads are done (the boot scene).
    std::string sceneName;
    // Load and show the opening interstitial; the remote "isUseAdInterOpen" overwrites it with the brand
    // option on.
    bool isUseAdInterOpen = true;
    // Raised right after the remote values have been asked for.
    engine::Event<> OnInitFirebaseDone;
    // Raised when the bar has run to its end.
    engine::Event<> OnInitAdsDone;
    // Raised once per launch when the splash is over.
    engine::Event<> OnCompleteSplash;

    // True while the brand screen has never been confirmed; read afresh from the store at each call.
    bool canShowSelectBrand() const;
    // Ends the splash: hides the opening ads, leaves the brand screen's close list, raises OnCompleteSplash.
    void CompleteSplash();
    // Ends the splash when the brand screen was confirmed earlier; for scene bindings.
    void CheckCompleteSplash();
    // True once OnCompleteSplash was raised.
    bool splashCompleted() const { return completed_; }

  protected:
    void Start() override;

    // The keys this sequence adds to the remote defaults after the ads configuration's; none here.
    virtual void AddGameRemoteDefaults(Firebase::ValueMap& defaults) {}
    // Reads those keys back after a successful fetch; nothing here.
    virtual void UpdateGameRemoteConfigs() {}

  private:
    // The whole start-up, step by step.
    engine::Routine IELoad();
    // Starts analytics with the defaults map and waits for it.
    engine::Routine InitializeFirebase();
    // The defaults map: every remote key with its target's current value.
    Firebase::ValueMap CreateDefaultRemoteConfig();
    // Asks for fresh remote values; they are applied whenever they arrive.
    void FetchAndUpdateRemoteConfigs();
    // The ads configuration (and the keys of AddGameRemoteDefaults) from the remote values.
    void UpdateCommonConfigs();
    // The start-up switch from the remote values, with the brand option on.
    void UpdateBrandSpecificConfigs();
    // Loads the opening MREC, native rectangle and interstitial, waiting for each.
    engine::Routine LoadInitialAds();
    // The last run of the bar, ending in the hand-over.
    void CompleteInitialization();
    // Hides the bar, shows the opening interstitial and, until confirmed, the brand screen.
    void HandleBrandSelectionFlow();
    // Shows an opening ad and the brand screen over it, or ends the splash when no opening ad is loaded.
    void ShowBrandScreen();
    // Loads the next scene and preloads the placements; ends when the load is done.
    engine::Routine IELoadScene();
    // Asks for the ordinary placements, waiting for none.
    void PreloadAds();

    engine::EventToken brandCloseToken_ = 0;
    bool completed_ = false;
};

}  // namespace Korvath::Base::Ads
