/*
 * Looks inputs up in one map per kind, so one name can hold a colour, a float and a texture at
 * once.
 */
#include "MaterialProperties.h"

namespace engine {

Color MaterialProperties::GetColor(const std::string& name) const {
    // Uses find, since operator[] would add the name and make HasColor true.
    auto it = colors_.find(name);
    return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

float MaterialProperties::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialProperties::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

}  // namespace engine
