/*
 * Creates engine objects for simple shapes by placing an empty object, scaling a shared unit mesh
 * and attaching the components that draw it. Box, Cylinder and Quad all go through Empty and then
 * Draw, so size lives in the object's scale and the meshes stay untouched. The engine creates the
 * objects; the builder hands back plain pointers and keeps only its map of materials.
 */
#include "scenes/shapes/ShapeBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/shapes/MeshLibrary.h"

// The name alone is the key: asking again for a known name with another colour returns the first
// material, its colour unchanged.
std::shared_ptr<engine::Material> ShapeBuilder::Material(const std::string& name,
                                                         const engine::Color& color) {
    // Indexing the map inserts a null pointer for a new name; being a reference, the slot then
    // stores the new material in the map.
    auto& slot = materials_[name];
    if (!slot) {
        slot = std::make_shared<engine::Material>(name, "Lit");
        slot->SetColor(color);
    }
    return slot;
}

engine::GameObject* ShapeBuilder::Empty(const std::string& name, engine::Transform* parent,
                                        const engine::Vector3& localPosition) {
    engine::GameObject* go = engine_.CreateGameObject(name, parent);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

// Adds a new filter and renderer at each call, so it is meant to run once per object.
void ShapeBuilder::Draw(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh,
                        const std::shared_ptr<engine::Material>& material) {
    go.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    go.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

engine::GameObject* ShapeBuilder::Box(const std::string& name, engine::Transform* parent,
                                      const engine::Vector3& center, const engine::Vector3& size,
                                      const std::shared_ptr<engine::Material>& material, bool solid) {
    engine::GameObject* go = Empty(name, parent, center);
    go->transform().SetLocalScale(size);
    Draw(*go, MeshLibrary::Box(), material);
    // The unit collider takes the object's scale.
    if (solid) go->AddComponent<engine::BoxCollider>();
    return go;
}

engine::GameObject* ShapeBuilder::Cylinder(const std::string& name, engine::Transform* parent,
                                           const engine::Vector3& center, float diameter, float width,
                                           const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = Empty(name, parent, center);
    // The mesh's axis is x, so width goes there and the diameter on the other two: diameter 0.6
    // and width 0.2 give a scale of (0.2, 0.6, 0.6).
    go->transform().SetLocalScale({width, diameter, diameter});
    Draw(*go, MeshLibrary::Cylinder(), material);
    return go;
}

engine::GameObject* ShapeBuilder::Quad(const std::string& name, engine::Transform* parent,
                                       const engine::Vector3& center, float sizeX, float sizeZ,
                                       float yawDegrees, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = Empty(name, parent, center);
    go->transform().SetLocalRotation(engine::Quaternion::Euler(0, yawDegrees, 0));
    // The mesh has no thickness, so y keeps a scale of 1.
    go->transform().SetLocalScale({sizeX, 1, sizeZ});
    Draw(*go, MeshLibrary::Quad(), material);
    return go;
}
