#pragma once

#include "JavaObjectRef.h"

namespace engine::sdk::java {

// What the engine's Android player offers Java-side code: the host activity, and the mobile-ads SDK's Java
// request builder that plug-ins take their requests from.
class AndroidPlayer {
  public:
    // The player class whose static field holds the host activity.
    static constexpr const char* kPlayerClass = "sim.player.GamePlayerActivity";
    static constexpr const char* kActivityField = "currentActivity";
    static constexpr const char* kActivityClass = "android.app.Activity";
    // The mobile-ads SDK's Java request builder ("new", then "build") and the request it builds.
    static constexpr const char* kAdRequestBuilderClass = "sim.ads.AdRequest$Builder";
    static constexpr const char* kAdRequestClass = "sim.ads.AdRequest";

    // The host activity; throws JavaException where there is none.
    static JavaObjectRef CurrentActivity();
    // A new, empty ad request: a new builder, then "build" with no settings.
    static JavaObjectRef NewEmptyAdRequest();
};

}  // namespace engine::sdk::java
