/*
 * Keeps one piece per slot showing by remembering it in a handle such as hairOn: a change hides
 * the remembered piece, looks up the new one by idPos, restyles it and shows it. Init replays the
 * saved choices through CustomCharacter, which finds the catalogue entry by id and hands it to
 * OnOffItem, where the rules on what hides what live. Putting on hair leads back into
 * CustomCharacter to fetch the colour. The two animation methods stand apart from the wardrobe.
 */
#include "game/screens/Character.h"

#include <string>
#include "game/ui/SetShown.h"

#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tweens.h"

namespace {

// A texture standing for the resource of that name (the renderer resolves it by name).
std::shared_ptr<engine::Texture> TextureNamed(const std::string& name) {
    // The size is only a placeholder; the name is what counts.
    auto texture = std::make_shared<engine::Texture>(1, 1);
    texture->SetName(name);
    return texture;
}

}  // namespace

void Character::Start() {
    Init();
}

void Character::Init() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    auto wear = [&](ItemType type) { CustomCharacter(type, data->GetCurrentItemUserUse(type)); };
    // Hair goes before its colour because HairColor acts only on the style held in hairOn. Shoes
    // go before the outfit: a set hides them again, while Shirt and Pants show the remembered
    // pair.
    wear(ItemType::Hair);
    wear(ItemType::Shoes);
    wear(ItemType::HairColor);
    if (PlayerPreb::UsingSet() == 1) {
        wear(ItemType::Set);
    } else {
        wear(ItemType::Shirt);
        wear(ItemType::Pants);
    }
    // Glasses and mask hide each other, so just one of them is put on; any stored value but 1
    // means the mask.
    wear(PlayerPreb::UsingGlass() == 1 ? ItemType::Glasses : ItemType::Mask);
}

void Character::CustomCharacter(ItemType itemType, int id) {
    if (!GameDataManager::Instance) return;
    const std::vector<CharacterItem>* items = GameDataManager::Instance->GetCharItemArray(itemType);
    if (!items) return;
    // A copy: showing hair looks up the hair colour in the catalogue while this list is walked.
    const std::vector<CharacterItem> list = *items;
    for (const CharacterItem& item : list)
        if (item.id == id) OnOffItem(item);
}

engine::GameObject* Character::PieceAt(const std::vector<engine::Handle<engine::GameObject>>& pieces,
                                       const CharacterItem& item) const {
    // idPos is catalogue data and may not fit this figure's list: with 3 pieces, 0 to 2 pass,
    // while 3 or -1 logs a warning and gives null.
    if (item.idPos < 0 || item.idPos >= static_cast<int>(pieces.size())) {
        engine::Log::Warning("Character: no " + std::string(EnumName(item.itemType)) + " piece at " +
                             std::to_string(item.idPos) + " for item " + std::to_string(item.id));
        return nullptr;
    }
    return pieces[static_cast<std::size_t>(item.idPos)].get();
}

void Character::ShowIn(engine::Handle<engine::GameObject>& slot, engine::GameObject* piece,
                       const CharacterItem& item) {
    // A null piece leaves the slot holding its earlier piece, which OnOffItem has already hidden.
    if (!piece) return;
    slot = piece;
    // Restyled before it is shown, so it does not appear in its old look first.
    ChangeTexColor(*piece, item);
    piece->SetActive(true);
}

void Character::OnOffItem(const CharacterItem& item) {
    switch (item.itemType) {
        case ItemType::Glasses:
            SetShown(glassesOn, false);
            // An idPos of -1 stands for wearing none: the old glasses are hidden by now, and a
            // mask stays on because it is hidden only after this test.
            if (item.idPos == -1) return;
            SetShown(maskOn, false);
            ShowIn(glassesOn, PieceAt(glasses, item), item);
            break;
        case ItemType::Mask:
            SetShown(maskOn, false);
            if (item.idPos == -1) return;
            SetShown(glassesOn, false);
            ShowIn(maskOn, PieceAt(mask, item), item);
            break;
        case ItemType::Hair: {
            SetShown(hairOn, false);
            if (item.idPos == -1) return;
            engine::GameObject* piece = PieceAt(hair, item);
            if (!piece) return;
            // Must be set before the colour lookup, since the nested HairColor case paints
            // whatever hairOn holds and would otherwise restyle the old style.
            hairOn = piece;
            // The style takes the equipped colour, not a look of its own.
            if (UserDataManager::Instance)
                CustomCharacter(ItemType::HairColor,
                                UserDataManager::Instance->GetCurrentItemUserUse(ItemType::HairColor));
            piece->SetActive(true);
            break;
        }
        case ItemType::HairColor:
            // The style being put on is not shown yet when it takes the colour.
            if (item.idPos != -1 && hairOn) ChangeTexColor(*hairOn, item);
            break;
        case ItemType::Set:
            // The set replaces the separate clothes and the bare body. Their handles keep the
            // hidden pieces, so a later Shirt, Pants or Shoes change can bring the others back.
            SetShown(pantsOn, false);
            SetShown(shirtOn, false);
            SetShown(setOn, false);
            SetShown(shoesOn, false);
            SetShown(body, false);
            SetShown(head, true);
            ShowIn(setOn, PieceAt(set, item), item);
            break;
        case ItemType::Shirt:
            // Undoes a set as well: the body returns with the remembered pants and shoes. The old
            // shirt is hidden before the new one is shown, so choosing the same shirt again still
            // leaves it visible.
            SetShown(body, true);
            SetShown(head, false);
            SetShown(pantsOn, true);
            SetShown(shoesOn, true);
            SetShown(setOn, false);
            SetShown(shirtOn, false);
            ShowIn(shirtOn, PieceAt(shirt, item), item);
            break;
        case ItemType::Pants:
            // Works like Shirt with the roles swapped: the remembered shirt and shoes return and
            // only the pants change.
            SetShown(setOn, false);
            SetShown(pantsOn, false);
            SetShown(shirtOn, true);
            SetShown(shoesOn, true);
            SetShown(body, true);
            SetShown(head, false);
            ShowIn(pantsOn, PieceAt(pants, item), item);
            break;
        case ItemType::Shoes:
            // Shoes end a set too, so the figure goes back to the remembered shirt and pants.
            SetShown(setOn, false);
            SetShown(shirtOn, true);
            SetShown(pantsOn, true);
            SetShown(shoesOn, false);
            SetShown(body, true);
            SetShown(head, false);
            ShowIn(shoesOn, PieceAt(shoes, item), item);
            break;
        default:
            break;
    }
}

void Character::ChangeTexColor(engine::GameObject& piece, const CharacterItem& item) {
    auto* renderer = piece.GetComponent<engine::SkinnedMeshRenderer>();
    std::shared_ptr<engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    // The material is shared, so a restyle lasts until the next one; an item of kind None keeps
    // whatever look the material last had.
    if (!material) return;
    switch (item.cusItemType) {
        case CusItemType::Texture:
            material->SetTexture(engine::Material::kMainTexture, TextureNamed(item.texture));
            break;
        case CusItemType::Color:
            material->SetColor(item.color);
            break;
        case CusItemType::None:
            break;
    }
}

void Character::ChangeCharacterSkin(std::shared_ptr<engine::Texture> skin) {
    // Head and body take the same texture, so the skin matches whether a set or separate clothes
    // are worn. A missing part or material is skipped and the other is still done.
    for (const auto& part : {head, body}) {
        auto* renderer = part ? part->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        if (auto material = renderer ? renderer->sharedMaterial() : nullptr)
            material->SetTexture(engine::Material::kMainTexture, skin);
    }
}

void Character::AnimOpenCar() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->Play("Walk3");
    engine::Transform& t = transform();
    // Turn and step start together, so the 0.5 s turn is over halfway through the 1 s step.
    engine::Tweens::Rotate(t, {0, -50, 0}, kTurnSeconds)->SetEase(engine::Ease::Linear);
    engine::Handle<engine::Animator> anim(animator);
    // MoveZ takes a target rather than an offset, so the start is added in: from z = 2 the figure
    // walks to 2.7.
    engine::Tweens::MoveZ(t, t.position().z + kWalkDistance, kWalkSeconds)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([anim] {
            // The animator may be gone, or may never have existed, by the time the walk ends.
            if (anim) anim->CrossFade("Idle1ShakeHand", kBlendSeconds);
        });
}

void Character::AnimDance() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->CrossFade("Gangnam Style", kBlendSeconds);
}
