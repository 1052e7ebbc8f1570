#pragma once

#include "MaterialProperties.h"

namespace engine {

// Per-renderer overrides of material inputs that leave the shared material alone (and keep it shared).
class MaterialPropertyBlock {
  public:
    void SetColor(const std::string& name, const Color& c) { props_.SetColor(name, c); }
    Color GetColor(const std::string& name) const { return props_.GetColor(name); }
    void SetFloat(const std::string& name, float v) { props_.SetFloat(name, v); }
    float GetFloat(const std::string& name) const { return props_.GetFloat(name); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
        props_.SetTexture(name, std::move(t));
    }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const { return props_.GetTexture(name); }
    bool HasColor(const std::string& name) const { return props_.HasColor(name); }
    bool isEmpty() const { return props_.empty(); }
    void Clear() { props_.Clear(); }
    // Every override, for renderers.
    const MaterialProperties& properties() const { return props_; }

  private:
    MaterialProperties props_;
};

}  // namespace engine
