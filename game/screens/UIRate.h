#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// The review prompt, offered once per installation in the city. Rating starts the store's in-app review;
// when that cannot be completed the app's page in the store opens instead. Only the close button closes
// the prompt, and closing it gives play back.
class UIRate : public engine::Component {
  public:
    // The store address set for the build (BIGCITY_STORE_HOST), which the app's page path follows.
    static std::string DefaultStoreHost();

    std::string iphoneAppId;  // set in the scene; nothing reads it
    // The store's web address the fallback opens pages on.
    std::string storeHost = DefaultStoreHost();

    // The application identifier of the running app.
    static std::string androidAppId();
    // The rate button: runs the review flow, with the store page as the fallback when it fails.
    void SubmitRate();
    // Drives the store's review service: waits a frame, asks for a flow and launches it; onDone learns
    // whether the flow completed. The answers are followed outside the routine, so a prompt closed while
    // they are pending still hears them.
    engine::Routine RequestReview(std::function<void(bool)> onDone);
    // The close button: the prompt put away, time running again and the HUD back.
    void CloseRateButton();
    // The store page of this app.
    std::string StorePage() const;
};
