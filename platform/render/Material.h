#pragma once

#include <memory>
#include <string>

#include "MaterialProperties.h"

namespace engine {

// A shader and its named inputs. Materials are shared assets: every renderer holding the same material
// sees a change to it. A renderer that needs its own look asks for an instance copy (Renderer::material).
class Material {
  public:
    // The colour and texture that color() and mainTexture() stand for.
    static constexpr const char* kMainColor = "_BaseColor";
    static constexpr const char* kMainTexture = "_BaseMap";

    explicit Material(std::string name = "Material", std::string shader = "Lit");
    // A copy of another material's shader and inputs, named after it with " (Instance)".
    static std::shared_ptr<Material> InstanceOf(const Material& source);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // The main colour (white until set).
    Color color() const;
    void SetColor(const Color& c) { props_.SetColor(kMainColor, c); }
    // The main texture.
    std::shared_ptr<Texture> mainTexture() const { return props_.GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> t) { props_.SetTexture(kMainTexture, std::move(t)); }

    void SetColor(const std::string& name, const Color& c) { props_.SetColor(name, c); }
    Color GetColor(const std::string& name) const { return props_.GetColor(name); }
    void SetFloat(const std::string& name, float v) { props_.SetFloat(name, v); }
    float GetFloat(const std::string& name) const { return props_.GetFloat(name); }
    // Integers are stored as floats, as shaders read them.
    void SetInt(const std::string& name, int v) { props_.SetFloat(name, static_cast<float>(v)); }
    int GetInt(const std::string& name) const { return static_cast<int>(props_.GetFloat(name)); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
        props_.SetTexture(name, std::move(t));
    }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const { return props_.GetTexture(name); }
    // True when the input has been given a value of any kind.
    bool HasProperty(const std::string& name) const;

    // Every input, for renderers.
    const MaterialProperties& properties() const { return props_; }

  private:
    std::string name_;
    std::string shader_;
    MaterialProperties props_;
};

}  // namespace engine
