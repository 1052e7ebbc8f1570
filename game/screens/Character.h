#pragma once

#include <memory>
#include <vector>

#include "game/data/CharacterItem.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

// The driver figure of the garage and of the city's cut scenes: it shows the equipped wardrobe pieces,
// one piece of each kind at a time, with the outfit rules (a full set replaces shirt and pants and shows
// its own head over the bare body; glasses and a mask exclude each other), tints or retextures pieces,
// and plays the figure's open-car walk and its dance. Every change of a piece goes through OnOffItem.
class Character : public engine::Component {
  public:
    // The figure's pieces of each kind, indexed by the catalogue's idPos.
    std::vector<engine::Handle<engine::GameObject>> glasses;
    std::vector<engine::Handle<engine::GameObject>> hair;
    std::vector<engine::Handle<engine::GameObject>> set;
    std::vector<engine::Handle<engine::GameObject>> shirt;
    std::vector<engine::Handle<engine::GameObject>> mask;
    std::vector<engine::Handle<engine::GameObject>> pants;
    std::vector<engine::Handle<engine::GameObject>> shoes;
    engine::Handle<engine::GameObject> body;  // the bare body, worn under shirt and pants (with its head)
    engine::Handle<engine::GameObject> head;  // the head shown above a full set
    // The piece of each kind shown now; empty at first.
    engine::Handle<engine::GameObject> glassesOn;
    engine::Handle<engine::GameObject> hairOn;
    engine::Handle<engine::GameObject> setOn;
    engine::Handle<engine::GameObject> shirtOn;
    engine::Handle<engine::GameObject> maskOn;
    engine::Handle<engine::GameObject> pantsOn;
    engine::Handle<engine::GameObject> shoesOn;

    // Seconds of the open-car walk's turn and move, and of its cross-fades.
    static constexpr float kTurnSeconds = 0.5f, kWalkSeconds = 1.0f, kWalkDistance = 0.7f,
                           kBlendSeconds = 0.4f;

    // Dresses the figure in the equipped pieces: hair, shoes, hair colour, then the set or shirt and pants,
    // then the glasses or the mask, as the stored "UsingSet" and "UsingGlasses" say.
    void Init();
    // Shows the catalogue piece of a kind with that id (with its exclusions).
    void CustomCharacter(ItemType itemType, int id);
    // Shows one piece, hiding what it excludes.
    void OnOffItem(const CharacterItem& item);
    // Restyles a piece's shared material by the item: its texture for Texture, its colour for Color.
    static void ChangeTexColor(engine::GameObject& piece, const CharacterItem& item);
    // Retextures the shared skin of the body and head.
    void ChangeCharacterSkin(std::shared_ptr<engine::Texture> skin);
    // The walk to the car's door: turn and step forward, then a wave.
    void AnimOpenCar();
    // The dance.
    void AnimDance();

  protected:
    void Start() override;

  private:
    // The piece at idPos of a kind, or nullptr (a position the figure lacks is reported once per call).
    engine::GameObject* PieceAt(const std::vector<engine::Handle<engine::GameObject>>& pieces,
                                const CharacterItem& item) const;
    // Makes a piece the shown one of its slot, restyles and shows it; nothing for a missing piece.
    void ShowIn(engine::Handle<engine::GameObject>& slot, engine::GameObject* piece,
                const CharacterItem& item);
};
