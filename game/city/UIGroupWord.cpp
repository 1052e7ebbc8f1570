/*
 * Sets up one slot per letter of the current word, turns a taken letter into stored progress, and
 * plays the panel that shows it. GetLetter finds a slot, Unlock stores it and may call
 * CompleteWord, and only then does Show start the coroutine. ShowRoutine raises the slots through
 * PlayAnim, which steps along with count as each tween ends, then lowers and hides them. The
 * reward card travels from CompleteWord to the end of ShowRoutine in pendingCard_. Init has to run
 * first, because the slot searches and loops are bounded by length_.
 */
#include "game/city/UIGroupWord.h"

#include <string>

#include "framework/services/FirebaseManager.h"
#include "game/city/ChildLetter.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/AnimCollect.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Null when the catalogue is absent or the stored number is outside the list. CompleteWord steps
// the number past the last word, so with 10 words a stored 10 means the hunt is over. The pointer
// refers into the catalogue's own vector.
const Word* CurrentWord() {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    if (!catalogue) return nullptr;
    const std::vector<Word>& words = catalogue->letterData.words;
    const int number = PlayerPreb::WordNumber();
    if (number < 0 || number >= static_cast<int>(words.size())) return nullptr;
    return &words[number];
}

void SetY(engine::RectTransform& rect, float y) {
    engine::Vector2 at = rect.anchoredPosition();
    at.y = y;
    rect.SetAnchoredPosition(at);
}

}  // namespace

void UIGroupWord::OnDestroy() {
    KillTweens();
}

// Each slot has three tween targets: the rect moves, the letter image fades and the transform
// takes the scale punch. Killing one target leaves the others running.
void UIGroupWord::KillTweens() {
    for (const auto& slot : letters) {
        if (!slot) continue;
        if (slot->rectTransform) engine::Tweens::Kill(slot->rectTransform.get());
        if (slot->letter) engine::Tweens::Kill(slot->letter.get());
        engine::Tweens::Kill(&slot->transform());
    }
}

void UIGroupWord::Init() {
    const Word* word = CurrentWord();
    if (!word) return;
    length_ = 0;
    for (std::size_t i = 0; i < word->letter.size() && i < letters.size(); ++i) {
        if (!letters[i]) continue;
        const LetterType type = word->letter[i];
        const auto index = static_cast<std::size_t>(type);
        // A letter type beyond the sprite list gives a null sprite instead of an out-of-range
        // read.
        engine::SpriteRef sprite = index < imgLetters.size() ? imgLetters[index] : nullptr;
        letters[i]->Init(type, sprite, PlayerPreb::GetLetterPos(static_cast<int>(i)) == 1);
        length_ = static_cast<int>(i) + 1;
    }
    // A word whose letters are all stored as taken but that was never paid (the city left mid-way before
    // completions were recorded at once) is completed now, so the hunt goes on.
    int unlocked = 0;
    for (int i = 0; i < length_; ++i)
        if (letters[i] && letters[i]->unlock) ++unlocked;
    if (length_ > 0 && unlocked == length_ && length_ == static_cast<int>(word->letter.size()))
        CompleteWord();
    // The slots keep their laid-out places while they move.
    if (auto* layout = gameObject().GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
}

void UIGroupWord::GetLetter(LetterType type) {
    GetLetter(type, -1);
}

// A pos of -1 fails the first test and falls through to the search. If a letter sits at positions
// 1 and 3, both locked, pos 3 unlocks slot 3, while -1 unlocks slot 1.
void UIGroupWord::GetLetter(LetterType type, int pos) {
    int slot = -1;
    // The place taken is the position stored, so a word with a letter twice never shows a taken copy again
    // after a reload.
    if (pos >= 0 && pos < length_ && letters[pos] && letters[pos]->letterType == type &&
        !letters[pos]->unlock)
        slot = pos;
    for (int i = 0; slot < 0 && i < length_; ++i)
        if (letters[i] && letters[i]->letterType == type && !letters[i]->unlock) slot = i;
    // With no locked slot of this letter nothing is stored, but the panel still pops up.
    if (slot >= 0) Unlock(slot);
    Show();
}

// The caller passes an index below length_ whose handle is set and whose slot is still locked.
void UIGroupWord::Unlock(int slot) {
    letters[slot]->unlock = true;
    // Must come before CompleteWord, which clears the stored positions. Written afterwards, the
    // flag would mark this position as taken in the next word.
    PlayerPreb::SetLetterPos(slot, 1);
    int unlocked = 0;
    for (int i = 0; i < length_; ++i)
        if (letters[i] && letters[i]->unlock) ++unlocked;
    if (length_ > 0 && unlocked == length_) CompleteWord();
}

void UIGroupWord::CompleteWord() {
    const Word* word = CurrentWord();
    if (!word) return;
    const Gift gift = word->gift;
    UserDataManager* data = UserDataManager::Instance.get();
    if (gift.rewardType == RewardType::Gem && data) data->SetUserGem(gift.reward);
    if (gift.rewardType == RewardType::Coin && data) data->SetUserCoin(gift.reward);
    // The card is only kept here, since the payment is already made. It waits until Show hands it
    // to the animation.
    if (gift.rewardType == RewardType::Gem || gift.rewardType == RewardType::Coin) pendingCard_ = gift;
    const int number = PlayerPreb::WordNumber();
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent("x_complete_alphabet",
                                                                   {{"level", std::to_string(number)}});
    // Positions are stored without the word they belong to, so they go back to 0 before the number
    // advances and the next word starts locked.
    for (int i = 0; i < static_cast<int>(word->letter.size()); ++i) PlayerPreb::SetLetterPos(i, 0);
    PlayerPreb::SetWordNumber(number + 1);
}

void UIGroupWord::Show() {
    // Leaving here keeps pendingCard_, so a later Show on an active panel can still present the
    // card.
    if (!gameObject().activeInHierarchy()) return;
    StopCoroutine(show_);
    // A tween left from the previous run would call PlayAnim on completion and advance count in
    // the middle of the new run.
    KillTweens();
    count = 0;
    // The routine gets its own copy and the field is emptied, so the next pop-up does not show the
    // same card again.
    const Gift card = pendingCard_;
    pendingCard_ = {};
    show_ = StartCoroutine(ShowRoutine(card));
}

engine::Routine UIGroupWord::ShowRoutine(Gift card) {
    for (int i = 0; i < length_; ++i) {
        ChildLetter* slot = letters[i].get();
        if (!slot) continue;
        if (slot->rectTransform) SetY(*slot->rectTransform, ChildLetter::kRestY);
        slot->gameObject().SetActive(true);
        if (slot->letter) slot->letter->SetAlpha(0);
    }
    // The waits run on game time while the tweens are unscaled, so slowing the game stretches the
    // pauses but not the movements.
    co_await engine::WaitForSeconds{0.1f};
    PlayAnim();
    co_await engine::WaitForSeconds{kShowSeconds};
    for (int i = 0; i < length_; ++i) {
        ChildLetter* slot = letters[i].get();
        if (!slot) continue;
        if (slot->letter) engine::Tweens::Fade(*slot->letter, 0, 0.2f)->SetUnscaled();
        if (slot->rectTransform)
            engine::Tweens::AnchorPosY(*slot->rectTransform, ChildLetter::kRestY, 0.3f)
                ->SetEase(engine::Ease::OutBack)
                .SetUnscaled();
    }
    // Outlasts the 0.2 s fade and the 0.3 s drop at normal game speed, so the slots are switched
    // off after both have finished.
    co_await engine::WaitForSeconds{0.5f};
    for (int i = 0; i < length_; ++i)
        if (letters[i]) letters[i]->gameObject().SetActive(false);
    count = 0;
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (card.rewardType != RewardType::None && hud && hud->animCollect)
        hud->animCollect->Init(card.rewardType, card.reward);
}

void UIGroupWord::PlayAnim() {
    if (count >= length_) return;
    ChildLetter* slot = letters[count].get();
    // An incomplete slot has no tween to continue the chain, so it is stepped over directly.
    if (!slot || !slot->rectTransform || !slot->letter) {
        ++count;
        PlayAnim();
        return;
    }
    // The callbacks hold handles rather than raw pointers and test them first, because the panel
    // or slot may be gone when a tween ends.
    engine::Handle<UIGroupWord> self = this;
    engine::Handle<ChildLetter> held = slot;
    auto next = [self] {
        if (!self) return;
        ++self->count;
        self->PlayAnim();
    };
    engine::TweenRef rise = engine::Tweens::AnchorPosY(*slot->rectTransform, ChildLetter::kRiseY, 0.3f);
    rise->SetEase(engine::Ease::OutBack).SetUnscaled();
    if (!slot->unlock) {
        engine::Tweens::Fade(*slot->letter, 0.4f, 0.2f)->SetUnscaled();
        rise->OnComplete(next);
        return;
    }
    // Whitens the letter but keeps its present alpha, so the fade to full starts from where it
    // stands.
    slot->letter->SetColor(engine::Color(1, 1, 1, slot->letter->color().a));
    engine::Tweens::Fade(*slot->letter, 1, 0.2f)->SetUnscaled();
    rise->OnComplete([held, next] {
        if (!held) return;
        engine::Tweens::PunchScale(held->transform(), {0.1f, 0.1f, 0.1f}, 0.3f, 1, 1)
            ->SetUnscaled()
            .OnComplete(next);
    });
}
