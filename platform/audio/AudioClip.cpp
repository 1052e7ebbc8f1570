/*
 * Builds clips from a name and format; a negative or not-a-number length fails the comparison and
 * is stored as 0.
 */
#include "AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int frequency, int channels) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->length_ = length > 0 ? length : 0;
    c->frequency_ = frequency;
    c->channels_ = channels;
    return c;
}

}  // namespace engine
