/*
 * Puts the letters still missing from the current word into the city and passes each one to the
 * HUD when the player car touches it. SpawnLetterItem copies the city's letter template once per
 * untaken letter, gives the copy its word position and lets Init switch on the matching model.
 * OnTriggerEnter later reports that type and position to the HUD's word group. Since the position
 * travels with the letter, a letter that occurs twice in a word stays two separate pickups.
 */
#include "game/city/ItemLetter.h"

#include "game/city/CityTrigger.h"
#include "game/city/GameManager.h"
#include "game/city/SpawManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIGroupWord.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleSystem.h"

void ItemLetter::SpawnLetterItem(GameManager& city) {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    SpawManager* spawns = city.spawManager.get();
    if (!catalogue || !spawns || !city.itemLetter) return;
    const std::vector<Word>& words = catalogue->letterData.words;
    const int number = PlayerPreb::WordNumber();
    // A saved word number past the end of the list, as after the last word, spawns nothing.
    if (number < 0 || number >= static_cast<int>(words.size())) return;
    const Word& word = words[number];
    for (std::size_t i = 0; i < word.letter.size(); ++i) {
        // A stored value other than 0 marks the position as taken: with four letters and only
        // position 1 taken, copies appear for 0, 2 and 3.
        if (PlayerPreb::GetLetterPos(static_cast<int>(i)) != 0) continue;
        if (i >= spawns->wordPos.size() || !spawns->wordPos[i]) {
            engine::Log::Warning("ItemLetter: no place for letter " + std::to_string(i) + " of word " +
                                 std::to_string(number));
            continue;
        }
        engine::GameObject* copy =
            city.gameObject().engine().Instantiate(city.itemLetter, &spawns->wordPos[i]->transform());
        if (!copy) continue;
        // Puts the copy exactly on its place, whatever offset the template carries.
        copy->transform().SetLocalPosition({0, 0, 0});
        if (ItemLetter* letter = copy->GetComponent<ItemLetter>()) {
            letter->pos = static_cast<int>(i);
            letter->Init(word.letter[i]);
        }
    }
}

void ItemLetter::Init(LetterType type) {
    letterType = type;
    const auto index = static_cast<std::size_t>(type);
    // A type without a model still keeps its letterType, so the pickup works but shows no letter.
    if (index < model.size() && model[index]) model[index]->SetActive(true);
}

void ItemLetter::OnTriggerEnter(engine::Collider& other) {
    // The active check keeps a second contact from counting a letter that was already taken.
    if (!CityTrigger::IsPlayer(other) || !gameObject().activeSelf()) return;
    if (particle) particle->Play();
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uIGroupWord)
        hud->uIGroupWord->GetLetter(letterType, pos);
    gameObject().SetActive(false);
}
