/*
 * Puts the game's Character component on the driver figure and hands it the figure's pieces,
 * sorted by wardrobe slot. Template passes Attach to the figure's own template as a callback, so
 * copies are wired by the same code as a figure attached directly.
 */
#include "scenes/DriverCharacter.h"

#include "game/screens/Character.h"
#include "platform/engine/GameObject.h"

namespace {
// Converts plain pointers to handles one by one, keeping order and length; an empty slot gives an
// empty list.
std::vector<engine::Handle<engine::GameObject>> Handles(const std::vector<engine::GameObject*>& pieces) {
    return {pieces.begin(), pieces.end()};
}
}  // namespace

Character* DriverCharacter::Attach(engine::GameObject& figure, const DriverFigure::Parts& parts) {
    Character* character = figure.AddComponent<Character>();
    character->glasses = Handles(parts.glasses);
    character->hair = Handles(parts.hair);
    character->set = Handles(parts.set);
    character->shirt = Handles(parts.shirt);
    character->mask = Handles(parts.mask);
    character->pants = Handles(parts.pants);
    character->shoes = Handles(parts.shoes);
    character->body = parts.body;
    character->head = parts.head;
    return character;
}

engine::Prefab DriverCharacter::Template() {
    return DriverFigure::Template(
        [](engine::GameObject& figure, const DriverFigure::Parts& parts) { Attach(figure, parts); });
}
