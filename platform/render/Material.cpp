/*
 * Builds and copies materials and answers queries from their property set.
 */
#include "Material.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::InstanceOf(const Material& source) {
    // The copy gets its own input maps but shares the texture objects.
    auto m = std::make_shared<Material>(source);
    m->name_ = source.name_ + " (Instance)";
    return m;
}

Color Material::color() const {
    // GetColor alone would give transparent black for an unset colour.
    return props_.HasColor(kMainColor) ? props_.GetColor(kMainColor) : Color::white();
}

bool Material::HasProperty(const std::string& name) const {
    return props_.HasColor(name) || props_.HasFloat(name) || props_.HasTexture(name);
}

}  // namespace engine
