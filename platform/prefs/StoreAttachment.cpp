/*
 * Ties a store's two callbacks to one engine at a time and keeps the tokens needed to undo that;
 * engine_ doubles as the attached flag.
 */
#include "StoreAttachment.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

void StoreAttachment::Attach(Engine& engine, std::function<void()> frameEnd, WriteNow writeNow) {
    // Must run before the tokens are overwritten, or the earlier registrations could no longer be
    // removed.
    Detach();
    engine_ = &engine;
    frameHook_ = engine.AddHook(FramePhase::FrameEnd, std::move(frameEnd));
    // Going to the background is the last moment a phone reliably lets the game write.
    pauseToken_ = engine.applicationPauseChanged.Add([writeNow](bool paused) {
        if (paused) writeNow();
    });
    quitToken_ = engine.applicationQuitting.Add(std::move(writeNow));
}

void StoreAttachment::Detach() {
    if (!engine_) return;
    engine_->RemoveHook(FramePhase::FrameEnd, frameHook_);
    engine_->applicationPauseChanged.Remove(pauseToken_);
    engine_->applicationQuitting.Remove(quitToken_);
    // Makes a second Detach do nothing and Now() return 0.
    engine_ = nullptr;
}

double StoreAttachment::Now() const {
    return engine_ ? engine_->time().realtimeSinceStartup : 0.0;
}

}  // namespace engine
