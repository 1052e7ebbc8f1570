#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

// Makes the flat-coloured shapes that scene content is built from: drawn boxes, cylinders, quads and
// meshes, optionally solid. Materials are made once per builder by name, so everything one builder
// makes in one colour shares one material (a scene's build, or one car copy: a copy's own materials
// can be recoloured without touching any other copy).
class ShapeBuilder {
  public:
    explicit ShapeBuilder(engine::Engine& engine) : engine_(engine) {}

    engine::Engine& engine() const { return engine_; }

    // The flat-colour material of that name, made with color on first ask.
    std::shared_ptr<engine::Material> Material(const std::string& name, const engine::Color& color);

    // An empty object at a local position.
    engine::GameObject* Empty(const std::string& name, engine::Transform* parent,
                              const engine::Vector3& localPosition = {});
    // A box drawn at a local centre with a full size; solid adds a box collider of the same size.
    engine::GameObject* Box(const std::string& name, engine::Transform* parent, const engine::Vector3& center,
                            const engine::Vector3& size, const std::shared_ptr<engine::Material>& material,
                            bool solid = false);
    // A cylinder along the local x axis (a wheel), of a diameter and a width, drawn only.
    engine::GameObject* Cylinder(const std::string& name, engine::Transform* parent,
                                 const engine::Vector3& center, float diameter, float width,
                                 const std::shared_ptr<engine::Material>& material);
    // A flat quad on the ground (markings, pads), sized along x and z and turned by yaw degrees; drawn only.
    engine::GameObject* Quad(const std::string& name, engine::Transform* parent,
                             const engine::Vector3& center, float sizeX, float sizeZ, float yawDegrees,
                             const std::shared_ptr<engine::Material>& material);
    // Draws a mesh on an object (a filter and a renderer with the material).
    static void Draw(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh,
                     const std::shared_ptr<engine::Material>& material);

  private:
    engine::Engine& engine_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};
