/*
 * Turns the bare objects listed in the city's anchors into working pick-ups and knock-over props
 * by adding game components and copying the anchors' references into them. Coins, gems, nitros and
 * repair points share one filling step and differ in component, type and cool-down. Each listed
 * pick-up must have its object set, since the component is added to it directly.
 */
#include "scenes/CityPickups.h"

#include "game/city/FixPoint.h"
#include "game/city/GameManager.h"
#include "game/city/GroupActiveRigid.h"
#include "game/city/ItemLetter.h"
#include "game/city/Money.h"
#include "game/city/NitroItem.h"
#include "game/city/TriggerActiveRigid.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "scenes/city/GoldPickups.h"
#include "scenes/city/LetterModels.h"

namespace {

// Fills the shared fields of a pick-up and gives its time holder a label.
void Wire(CollectItem& item, const CityAnchors::PickUp& p, CollectItemType type, int seconds) {
    item.collectItemType = type;
    item.id = p.id;
    item.item = p.item;
    item.particle = p.particle;
    item.itemCol = p.itemCol;
    item.gbTime = p.gbTime;
    item.coutDownTime = seconds;
    if (p.gbTime) {
        // The holder is optional; without one txtTime is left as it was. GetOrAdd reuses a
        // transform or label already present.
        p.gbTime->GetOrAddComponent<engine::RectTransform>();
        item.txtTime = p.gbTime->GetOrAddComponent<engine::RichTextLabel>();
    }
}

void WireMoney(const std::vector<CityAnchors::PickUp>& list, CollectItemType type, int seconds) {
    for (const CityAnchors::PickUp& p : list) {
        Money* money = p.object->AddComponent<Money>();
        Wire(*money, p, type, seconds);
        // Wire does not fill the glow, so nitros and repair points get none from here.
        money->cirlceGlow = p.glow;
    }
}

void WireProps(const std::vector<CityAnchors::Prop>& props) {
    engine::GameObject* group = nullptr;
    for (const CityAnchors::Prop& prop : props) {
        // A prop needs both ends: the trigger carries the component and the target is what it acts
        // on. One lacking either stays plain scenery.
        if (!prop.trigger || !prop.target) continue;
        TriggerActiveRigid* rigid = prop.trigger->AddComponent<TriggerActiveRigid>();
        rigid->target = prop.target;
        rigid->mass = prop.mass;
        rigid->activeCollider = prop.activeCollider;
        rigid->interactiveCollider = prop.interactiveCollider;
        for (engine::GameObject* piece : prop.pieces) rigid->interactiveGameOjects.emplace_back(piece);
        for (engine::MeshRenderer* light : prop.lights) rigid->lights.emplace_back(light);
        // Called by hand once the fields and both lists are filled, so it works on the complete
        // set.
        rigid->OnValidate();
        // Overwritten on each pass: the parent of the last wired prop that has one receives the
        // single GroupActiveRigid below.
        if (engine::Transform* parent = prop.target->transform().parent()) group = &parent->gameObject();
    }
    if (group) group->AddComponent<GroupActiveRigid>();
}

}  // namespace

engine::Prefab CityPickups::ItemLetterTemplate() {
    return engine::Prefab("ItemLetter", [](engine::GameObject& root) {
        LetterModels::Parts parts = LetterModels::BuildInto(root);
        ItemLetter* letter = root.AddComponent<ItemLetter>();
        for (engine::GameObject* model : parts.models) letter->model.emplace_back(model);
        letter->particle = parts.particle;
    });
}

void CityPickups::Build(engine::Engine& engine, CityAnchors& city, GameManager& controller) {
    // Must run before the wiring: gold added to the lists afterwards would get no Money component.
    GoldPickups::Fill(engine, city);
    WireMoney(city.coins, CollectItemType::MoutainMoney, kCoinSeconds);
    WireMoney(city.gems, CollectItemType::Gem, kGemSeconds);
    for (const CityAnchors::PickUp& p : city.nitros)
        Wire(*p.object->AddComponent<NitroItem>(), p, CollectItemType::Nitro, kNitroSeconds);
    for (const CityAnchors::PickUp& p : city.fixPoints)
        Wire(*p.object->AddComponent<FixPoint>(), p, CollectItemType::FixCar, kFixSeconds);

    controller.itemLetter = ItemLetterTemplate();
    WireProps(city.props);
}
