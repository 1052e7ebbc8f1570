/*
 * Turns a dot font into letter meshes and assembles them into a pick-up. MakeLetter stacks one
 * cube per set dot, and Mesh keeps the resulting 26 meshes in a static table shared by all
 * pick-ups. BuildInto hangs a trigger, one hidden child per letter and a particle effect on a root
 * object. ItemLetterTemplate wraps that build as a prefab. No letter shows until a caller
 * activates one of the models.
 */
#include "scenes/city/LetterModels.h"

#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/shapes/MeshBuilder.h"
#include "scenes/shapes/ShapeBuilder.h"

namespace {

// Rows top to bottom, five dots each.
constexpr std::array<std::array<const char*, 7>, 26> kFont = {{
    {"01110", "10001", "10001", "11111", "10001", "10001", "10001"},  // A
    {"11110", "10001", "10001", "11110", "10001", "10001", "11110"},  // B
    {"01110", "10001", "10000", "10000", "10000", "10001", "01110"},  // C
    {"11110", "10001", "10001", "10001", "10001", "10001", "11110"},  // D
    {"11111", "10000", "10000", "11110", "10000", "10000", "11111"},  // E
    {"11111", "10000", "10000", "11110", "10000", "10000", "10000"},  // F
    {"01110", "10001", "10000", "10111", "10001", "10001", "01111"},  // G
    {"10001", "10001", "10001", "11111", "10001", "10001", "10001"},  // H
    {"01110", "00100", "00100", "00100", "00100", "00100", "01110"},  // I
    {"00111", "00010", "00010", "00010", "00010", "10010", "01100"},  // J
    {"10001", "10010", "10100", "11000", "10100", "10010", "10001"},  // K
    {"10000", "10000", "10000", "10000", "10000", "10000", "11111"},  // L
    {"10001", "11011", "10101", "10101", "10001", "10001", "10001"},  // M
    {"10001", "10001", "11001", "10101", "10011", "10001", "10001"},  // N
    {"01110", "10001", "10001", "10001", "10001", "10001", "01110"},  // O
    {"11110", "10001", "10001", "11110", "10000", "10000", "10000"},  // P
    {"01110", "10001", "10001", "10001", "10101", "10010", "01101"},  // Q
    {"11110", "10001", "10001", "11110", "10100", "10010", "10001"},  // R
    {"01111", "10000", "10000", "01110", "00001", "00001", "11110"},  // S
    {"11111", "00100", "00100", "00100", "00100", "00100", "00100"},  // T
    {"10001", "10001", "10001", "10001", "10001", "10001", "01110"},  // U
    {"10001", "10001", "10001", "10001", "10001", "01010", "00100"},  // V
    {"10001", "10001", "10001", "10101", "10101", "10101", "01010"},  // W
    {"10001", "10001", "01010", "00100", "01010", "10001", "10001"},  // X
    {"10001", "10001", "01010", "00100", "00100", "00100", "00100"},  // Y
    {"11111", "00001", "00010", "00100", "01000", "10000", "11111"},  // Z
}};

// Edge of one dot cube in metres; seven rows of 0.3 give the letter height of 2.1.
constexpr float kDot = 0.3f;

// The letter must be 0 to 25, since it indexes the font unchecked. Columns are centred on x = 0
// and row 0 is the top: its cubes centre at 6 * 0.3 + 0.15 = 1.95, while row 6 centres at 0.15 and
// so rests on y = 0.
std::shared_ptr<engine::Mesh> MakeLetter(int letter) {
    MeshBuilder m;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (kFont[letter][row][col] == '1')
                m.AddBox({(col - 2) * kDot, (6 - row) * kDot + kDot / 2, 0}, {kDot, kDot, kDot});
    return m.Build(std::string("Letter_") + static_cast<char>('A' + letter));
}

}  // namespace

std::shared_ptr<engine::Mesh> LetterModels::Mesh(int letter) {
    // The first call builds the whole alphabet, whatever letter it asks for; later calls only read
    // the table. The table's shared pointers keep the meshes alive for the rest of the program.
    static const std::array<std::shared_ptr<engine::Mesh>, kLetters> meshes = [] {
        std::array<std::shared_ptr<engine::Mesh>, kLetters> out;
        for (int i = 0; i < kLetters; ++i) out[i] = MakeLetter(i);
        return out;
    }();
    if (letter < 0 || letter >= kLetters) return nullptr;
    return meshes[letter];
}

LetterModels::Parts LetterModels::BuildInto(engine::GameObject& root) {
    ShapeBuilder shapes(root.engine());
    Parts parts;
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetCenter({0, 1, 0});
    trigger->SetRadius(2);
    trigger->SetTrigger(true);
    parts.trigger = trigger;
    // One material serves all 26 models, so a change to it recolours whichever letter is showing.
    auto mat = shapes.Material("Letter", {1.0f, 0.75f, 0.1f});
    for (int i = 0; i < kLetters; ++i) {
        engine::GameObject* go =
            shapes.Empty(std::string("Model_") + static_cast<char>('A' + i), &root.transform());
        ShapeBuilder::Draw(*go, Mesh(i), mat);
        go->SetActive(false);
        // Pushed in loop order, so parts.models[i] is the letter that Mesh(i) draws.
        parts.models.push_back(go);
    }
    engine::GameObject* fx = shapes.Empty("Particle", &root.transform(), {0, 1, 0});
    parts.particle = fx->AddComponent<engine::ParticleSystem>();
    parts.particle->SetBursts({{0, 30, 1, 0.01f}});
    // With no steady rate, the burst above is the only source of particles.
    parts.particle->simulation().rateOverTime = 0;
    return parts;
}

engine::Prefab LetterModels::ItemLetterTemplate() {
    // The returned Parts is dropped here, so code wrapping this template has to find the children
    // by name, such as Model_A or Particle.
    return engine::Prefab("ItemLetter", [](engine::GameObject& root) { BuildInto(root); });
}
