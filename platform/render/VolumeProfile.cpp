/*
 * Lists the effects as raw pointers; the profile keeps ownership of them.
 */
#include "VolumeProfile.h"

namespace engine {

std::vector<VolumeComponent*> VolumeProfile::components() const {
    std::vector<VolumeComponent*> out;
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

}  // namespace engine
