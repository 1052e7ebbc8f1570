/*
 * Registers a render-phase hook that gathers the enabled, playing sources afresh on each run and
 * passes them to the back end, or to a silent one when none was given.
 */
#include "AudioOutput.h"

#include <vector>

#include "AudioSource.h"
#include "NullAudioBackend.h"
#include "platform/engine/Engine.h"

namespace engine {

AudioOutput::AudioOutput(Engine& engine, std::shared_ptr<AudioBackend> backend)
    : engine_(&engine), backend_(backend ? std::move(backend) : std::make_shared<NullAudioBackend>()) {
    hook_ = engine_->AddHook(FramePhase::Render, [this] {
        std::vector<const AudioSource*> playing;
        for (AudioSource* s : engine_->FindObjectsOfType<AudioSource>())
            if (s->isActiveAndEnabled() && s->isPlaying()) playing.push_back(s);
        backend_->Mix(playing);
    });
}

AudioOutput::~AudioOutput() {
    // The hook captures this, so it must go before the members do; the engine has to outlive this
    // object.
    engine_->RemoveHook(FramePhase::Render, hook_);
}

}  // namespace engine
