#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Draws the ad views the SDK stand-ins show as a device draws the SDKs' test ads: a grey placeholder of the
// view's size at its place on the screen, saying "TEST AD" and what it is (a banner, an MREC, a native ad,
// a full-screen ad), over everything the game draws, so a player sees where an ad stands and what it
// covers. The placeholders take taps, as the views do. It also keeps the stand-ins' screen facts those of
// the game's screen, so the views stand where they would on a phone of that screen.
class AdStandInViews : public engine::Component {
  public:
    // The canvas's sorting order: over every canvas of the game.
    static constexpr int kSortingOrder = 1000;
    // Density-independent units of a phone's short side: the stand-ins' device scale is the screen's
    // short side over this.
    static constexpr float kShortSideDp = 360;
    // The drawer, built once for the run on its own canvas.
    static engine::Handle<AdStandInViews> Instance;

    // Builds the drawer's canvas unless it is built.
    static void EnsureBuilt(engine::Engine& engine);

  protected:
    void LateUpdate() override;

  private:
    // Keeps the ads stand-in's screen facts those of the game's screen.
    void FollowScreen();
    std::vector<engine::Handle<engine::GameObject>> placeholders_;
    std::vector<std::string> drawn_;  // what each placeholder shows, to rebuild only on a change
};
