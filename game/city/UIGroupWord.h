#pragma once

#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/Gift.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

class ChildLetter;

// The HUD's word panel of the letter hunt. It pops up after every letter taken, showing the word with the
// taken letters lit. Each letter is stored as it is taken ("LetterPos" + position), and the last one pays
// the word's gift and moves on to the next word ("WordNumber") at once, before the panel's animation, so
// leaving the city while it plays loses nothing.
class UIGroupWord : public engine::Component {
  public:
    // Seconds the panel stays up.
    static constexpr float kShowSeconds = 2;

    std::vector<engine::Handle<ChildLetter>> letters;  // the slots, one per position
    std::vector<engine::SpriteRef> imgLetters;         // a sprite per letter, indexed by LetterType
    int count = 0;                                     // the slot being animated

    // Sets the slots up for the current word (nothing when every word is done).
    void Init();
    // A letter was taken: the first locked slot of that letter is unlocked.
    void GetLetter(LetterType type);
    // A letter was taken at a word position: that slot is unlocked when it holds the letter, otherwise
    // the first locked slot of the letter.
    void GetLetter(LetterType type, int pos);
    // Pops the panel up.
    void Show();
    // Animates the slots one after the other from count.
    void PlayAnim();
    // Slots in use for the word set up in this visit.
    int wordLength() const { return length_; }

  protected:
    void OnDestroy() override;

  private:
    void Unlock(int slot);
    void CompleteWord();
    void KillTweens();
    engine::Routine ShowRoutine(Gift card);
    int length_ = 0;
    Gift pendingCard_;
    engine::Coroutine show_;
};
