#pragma once

#include <functional>

#include "platform/engine/Event.h"

namespace engine {

class Engine;

// A player store's link to the engine: its frame-end hook for writes that are still kept, and its last
// chance to write when the game goes to the background or quits. Both stores keep failed writes the same
// way, so they listen to the engine the same way. Main thread only.
class StoreAttachment {
  public:
    // Called when the store should write what it keeps: on pause and on quit.
    using WriteNow = std::function<void()>;

    StoreAttachment() = default;
    // Stops listening to the engine, if attached.
    ~StoreAttachment() { Detach(); }
    StoreAttachment(const StoreAttachment&) = delete;
    StoreAttachment& operator=(const StoreAttachment&) = delete;

    // Listens to engine (after dropping any earlier engine): frameEnd runs at each frame end, writeNow on
    // pause and quit. The engine must outlive the attachment.
    void Attach(Engine& engine, std::function<void()> frameEnd, WriteNow writeNow);
    // Stops listening to the engine; nothing when not attached.
    void Detach();
    // The engine's real seconds since start, or 0 when not attached.
    double Now() const;

  private:
    Engine* engine_ = nullptr;
    EventToken frameHook_ = 0;
    EventToken pauseToken_ = 0;
    EventToken quitToken_ = 0;
};

}  // namespace engine
