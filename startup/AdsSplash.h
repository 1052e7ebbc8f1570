#pragma once

#include "startup/AdsSplashController.h"

namespace Korvath::Base::Ads {

// The game's splash: the framework's sequence (AdsSplashController) that also feeds the game's seven
// ad-pacing preferences from the remote configuration, and can show the plug-in native banner for scene
// bindings.
class AdsSplash : public AdsSplashController {
  public:
    // Shows the plug-in native banner (order Two, layout "native_banner"); its actions only log.
    void ShowNativeBanner();

  protected:
    void AddGameRemoteDefaults(Firebase::ValueMap& defaults) override;
    void UpdateGameRemoteConfigs() override;
};

}  // namespace Korvath::Base::Ads
