/*
 * Runs the chest step of a win: it advances a stored progress value, animates the chest to match
 * and grants the drawn item when a rewarded ad pays out. Init draws the item and starts a chain of
 * tweens, each step starting the next from its completion callback. A full chest is opened by Init
 * itself, a half chest by Rewarded. Declining, a finished reward and an empty pool all leave
 * through ToPhaseTwo. The callbacks hold a handle and test it, since the screen may be gone when
 * they run.
 */
#include "game/screens/UIWinPhaseOne.h"

#include <cmath>
#include "game/ui/SetShown.h"

#include "ads/AdsManager.h"
#include "game/city/SoundControl.h"
#include "game/data/DailyProgress.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/UIWinNew.h"
#include "game/screens/UIWinPhaseTwo.h"
#include "game/ui/UIInstance.h"
#include "platform/app/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"

namespace {
template <class Item>
void AddLocked(std::vector<BaseItemData>& pool, const std::vector<Item>& items, const UserDataManager& data) {
    // Each list has its own item type; only the BaseItemData part is copied, which is enough to
    // unlock and picture the item later.
    for (const BaseItemData& entry : items)
        if (!data.IsItemUnlocked(entry.itemType, entry.id)) pool.push_back(entry);
}
void PlayClaim() {
    if (SoundControl* sound = SoundControl::Instance.get()) sound->PlayShot(sound->claim);
}
engine::CanvasGroup* GroupOf(const engine::Handle<engine::RectTransform>& r) {
    return r ? r->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}
}  // namespace

std::vector<BaseItemData> UIWinPhaseOne::LockedItems() {
    std::vector<BaseItemData> pool;
    // A missing manager gives an empty pool, which Init treats like a player who owns everything:
    // it skips the chest.
    const UserDataManager* data = UserDataManager::Instance.get();
    if (!GameDataManager::Instance || !data) return pool;
    const GaraCustomData& custom = GameDataManager::Instance->garaCustomData;
    AddLocked(pool, custom.tire, *data);
    AddLocked(pool, custom.rim, *data);
    AddLocked(pool, custom.color, *data);
    AddLocked(pool, custom.skin, *data);
    AddLocked(pool, custom.smoke, *data);
    AddLocked(pool, custom.dishBrake, *data);
    return pool;
}

void UIWinPhaseOne::Init() {
    itemPaid_ = false;
    SetShown(btnAds, true);
    if (item) item->gameObject().SetActive(false);
    SetShown(btnNoThanks, false);
    if (txtPercent) txtPercent->SetColor(engine::Color(1, 1, 1, 0));
    // Reveal leaves the chest faded to 0 and scaled to 1.2, so both are put back before the next
    // win shows it.
    if (engine::CanvasGroup* group = GroupOf(chest)) group->SetAlpha(1);
    if (chest) chest->transform().SetLocalScale(engine::Vector3::one());
    if (fill) fill->SetFillAmount(0);
    gameObject().SetActive(true);

    // The stored value steps 1, 2, 1, 2 from win to win: 0 becomes 1 (half), 1 becomes 2 (full),
    // and 2 is first reset to 0 and becomes 1 of a new chest. It is saved before the pool is
    // checked, so a win with nothing left to unlock still advances it.
    float progress = PlayerPreb::UnlockItemPercent();
    if (progress >= 2) progress = 0;
    progress += 1;
    PlayerPreb::SetUnlockItemPercent(progress);

    const std::vector<BaseItemData> pool = LockedItems();
    const bool full = progress == 2;
    SetShown(getmore, !full);
    SetShown(claim, full);
    if (pool.empty()) {
        ToPhaseTwo();
        return;
    }
    // The index relies on Range leaving out its upper bound; the pool is not empty here.
    currentItem =
        pool[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())))];

    engine::Handle<UIWinPhaseOne> self(this);
    auto afterPercent = [self, full] {
        if (!self) return;
        if (full) self->Reveal({});
        // This tween serves as a one second timer, so the decline button appears later than the ad
        // button.
        engine::Tweens::Scale(self->transform(), 1.0f, 1)->OnComplete([self] {
            if (self) SetShown(self->btnNoThanks, true);
        });
    };
    if (!fill) {
        ShowPercent(afterPercent);
        return;
    }
    // Progress 1 fills to 0.5 and progress 2 to 1. Without a fill image the chain goes straight to
    // the label.
    engine::Tweens::Fill(*fill, progress * 0.5f, 1)->OnComplete([self, afterPercent] {
        if (self) self->ShowPercent(afterPercent);
    });
}

void UIWinPhaseOne::ShowPercent(std::function<void()> onShown) {
    const float amount = fill ? fill->fillAmount() : 0;
    // Without a label the next step still has to run, or the chest would stop here.
    if (!txtPercent) {
        onShown();
        return;
    }
    txtPercent->SetText("{0}%", static_cast<int>(std::lround(amount * 100)));
    engine::Tweens::Fade(*txtPercent, 1, 0.3f)->OnComplete(std::move(onShown));
}

void UIWinPhaseOne::Reveal(std::function<void()> onShown) {
    if (item) item->SetSprite(engine::MakeSprite(currentItem.itemAvatar, {128, 128}));
    engine::Handle<UIWinPhaseOne> self(this);
    auto show = [self, onShown] {
        if (!self) return;
        if (self->item) self->item->gameObject().SetActive(true);
        if (self->shiny) self->shiny->Play();
        if (onShown) onShown();
    };
    // The chest grows for 1 second while it fades for 1.2; the item appears when the fade ends, or
    // at once when there is no canvas group to fade.
    if (chest) engine::Tweens::Scale(chest->transform(), 1.2f, 1);
    engine::CanvasGroup* group = GroupOf(chest);
    if (group)
        engine::Tweens::Fade(*group, 0, 1.2f)->OnComplete(show);
    else
        show();
}

void UIWinPhaseOne::ToPhaseTwo() {
    // Hiding comes first because both click handlers refuse once the panel is inactive. The coins
    // are found through the UI root, so a chest placed on another win screen ends there too.
    gameObject().SetActive(false);
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->uiWin && root->uiWin->uIWinPhaseTwo) root->uiWin->uIWinPhaseTwo->Init();
}

void UIWinPhaseOne::Click_Ads() {
    if (!gameObject().activeInHierarchy() || itemPaid_) return;
    // Read at the tap, so the reward follows the chest the player saw when starting the ad.
    const float progress = PlayerPreb::UnlockItemPercent();
    engine::Handle<UIWinPhaseOne> self(this);
    Korvath::Base::Ads::AdsManager::Instance()->ShowRewarded(Korvath::Base::Ads::PlacementOrder::One,
                                                             "WIN_REWARD_CLAIM_ITEM", [self, progress] {
                                                                 if (self) self->Rewarded(progress);
                                                             });
}

void UIWinPhaseOne::Rewarded(float progress) {
    // One item per chest, however many ads were started from it or their callbacks came in.
    if (itemPaid_) return;
    itemPaid_ = true;
    PlayClaim();
    if (UserDataManager* data = UserDataManager::Instance.get())
        data->UnlockItem(currentItem.itemType, currentItem.id);
    DailyProgress::CountWatchedAd();
    // A reward arriving after the player went on to the coins grants the item and nothing more.
    if (!gameObject().activeInHierarchy()) return;
    SetShown(btnAds, false);
    // Init has already opened a full chest, so only the coins remain.
    if (progress == 2) {
        ToPhaseTwo();
        return;
    }
    if (txtPercent) txtPercent->SetAlpha(0);
    // A half chest goes from 1 to 2 and is saved as full, so the next win starts a new one. The
    // old label is cleared first so that it can fade in again at 100%, and the decline button is
    // hidden while the item is shown for 2 seconds.
    const float full = progress + 1;
    PlayerPreb::SetUnlockItemPercent(full);
    SetShown(btnNoThanks, false);
    engine::Handle<UIWinPhaseOne> self(this);
    auto reveal = [self] {
        if (!self) return;
        self->Reveal([self] {
            if (!self) return;
            engine::Tweens::Scale(self->transform(), 1.0f, 2)->OnComplete([self] {
                if (self) self->ToPhaseTwo();
            });
        });
    };
    auto percent = [self, reveal] {
        if (self) self->ShowPercent(reveal);
    };
    if (fill)
        engine::Tweens::Fill(*fill, full * 0.5f, 1)->OnComplete(percent);
    else
        percent();
}

void UIWinPhaseOne::Click_Nothank() {
    if (!gameObject().activeInHierarchy()) return;
    ToPhaseTwo();
}
