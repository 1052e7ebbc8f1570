#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// Where an ad view of a stand-in stands on the device's screen while it shows, as a test ad of the real
// SDKs is drawn on a device: over the whole screen, at one of the screen's anchors, or with its top-left
// corner at a point, all in density-independent units.
struct ShownAdView {
    // Where on the screen an anchored view stands (the ads SDK's anchors).
    enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
    std::string kind;                // what shows: "Banner", "MREC", "Native", "Interstitial", ...
    std::string unitId;              // the ad unit it shows
    bool fullScreen = false;         // covers the whole screen (then the size is unused)
    int widthDp = 0, heightDp = 0;   // its size
    Anchor anchor = Anchor::Center;  // where it stands without a point
    std::optional<std::pair<int, int>> topLeftDp;  // its top-left corner, when moved to a point
};

// The views the SDK stand-ins show at this moment, for the game's desktop build to draw where a device
// would. Views put themselves on the board when they show and take themselves off when they hide, close
// or are destroyed; safe from any thread.
class AdViewBoard {
  public:
    // The board every stand-in of the process writes to.
    static AdViewBoard& Shared();
    // A fresh key for one view.
    std::uint64_t NewKey();
    // Puts the view on the board under its key, or moves it there.
    void Show(std::uint64_t key, ShownAdView view);
    // Takes the view off the board (nothing when it is not on it).
    void Hide(std::uint64_t key);
    // Every view shown now, in the order they came (later ones over earlier ones).
    std::vector<ShownAdView> Shown() const;
    // Empties the board (a new run of the stand-ins).
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::uint64_t nextKey_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::map<std::uint64_t, std::pair<std::uint64_t, ShownAdView>> views_;  // key -> (order, view)
};

}  // namespace engine::sdk
