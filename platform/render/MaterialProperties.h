#pragma once

#include <map>
#include <memory>
#include <string>

#include "Texture.h"
#include "platform/engine/Color.h"

namespace engine {

// A set of named shader inputs: colours, floats and textures. Materials and property blocks both hold one.
class MaterialProperties {
  public:
    void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
    // The colour, or black when it was never set.
    Color GetColor(const std::string& name) const;
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    // The float, or 0 when it was never set.
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
    // The texture, or nullptr when none was set.
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }

    // True when nothing is set.
    bool empty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    void Clear();

    // Everything set, for renderers.
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

  private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
