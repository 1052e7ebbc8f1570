/*
 * Runs a timed chain of reward slots from two stored values, the number of claims made and the
 * date of the first one. Opening the screen has CheckTime test the date, which either starts the
 * chain over or shows the countdown, and Process then marks slots from the count. ResetChain
 * clears both values together and repaints the slots, so what is stored and what is shown start
 * again at the same moment.
 */
#include "game/screens/UIShop.h"

#include <cmath>
#include <optional>
#include <string>

#include "game/city/UIGamePlayManager.h"
#include "game/data/PlayerPreb.h"
#include "game/screens/ChildShop.h"
#include "platform/app/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/RichTextLabel.h"

namespace {
constexpr double kChainSeconds = 24 * 3600;
}

void UIShop::ShowTime(bool shown) {
    if (txtTime) txtTime->gameObject().SetActive(shown);
}

void UIShop::OnEnable() {
    ShowTime(false);
    if (PlayerPreb::ShopReward() <= 0) {
        if (!childShops.empty() && childShops[0]) childShops[0]->RewardReady();
        return;
    }
    // The reset comes first: marking the slots of a chain that is over would ready a slot that the
    // reset then takes back.
    CheckTime();
    // CheckTime may just have set the count back to 0 and painted the slots itself, so the count
    // is read again here.
    if (PlayerPreb::ShopReward() > 0) Process();
}

void UIShop::Process() {
    // The count doubles as the index of the next slot: after 2 claims slot 1 turns done and slot 2
    // ready. Once it equals the number of slots, only the last one is marked done.
    const int claimed = PlayerPreb::ShopReward();
    const int count = static_cast<int>(childShops.size());
    if (claimed - 1 >= 0 && claimed - 1 < count && childShops[claimed - 1])
        childShops[claimed - 1]->RewardDone();
    if (claimed >= 0 && claimed < count && childShops[claimed]) childShops[claimed]->RewardReady();
}

void UIShop::CheckTime() {
    if (PlayerPreb::ShopReward() <= 0) {
        ShowTime(false);
        return;
    }
    const std::optional<engine::DateTime> first = PlayerPreb::TimeClaimShop();
    if (!first) {
        engine::Log::Warning("UIShop: the chain's first claim has no readable date; the chain starts again");
        ResetChain();
        return;
    }
    // Seconds until the first claim is a day old. A claim at 10:00 seen at 08:30 the next day
    // leaves 5400 s, so 90 minutes, shown as 1H 30M.
    const double left = first->AddSeconds(kChainSeconds).SecondsSince(engine::LocalClock::Now());
    if (left <= 0) {
        ResetChain();
        return;
    }
    // Whole hours, not the hours of the day: a clock set back can leave more than a day to wait.
    const long long minutes = static_cast<long long>(std::floor(left / 60));
    if (txtTime)
        txtTime->SetText("RESET IN " + std::to_string(minutes / 60) + "H " + std::to_string(minutes % 60) +
                         "M");
    ShowTime(true);
}

// Asks the same date question as CheckTime but changes nothing and does not look at the claim
// count.
bool UIShop::ChainDue() {
    const std::optional<engine::DateTime> first = PlayerPreb::TimeClaimShop();
    return !first || first->AddSeconds(kChainSeconds).SecondsSince(engine::LocalClock::Now()) <= 0;
}

void UIShop::ResetChain() {
    PlayerPreb::SetShopReward(0);
    PlayerPreb::SetTimeClaimShop(std::nullopt);
    ShowTime(false);
    for (std::size_t i = 0; i < childShops.size(); ++i) {
        if (!childShops[i]) continue;
        if (i == 0)
            childShops[i]->RewardReady();
        else
            childShops[i]->RewardLock();
    }
}

void UIShop::ClickBack() {
    if (UIGamePlayManager::Instance) UIGamePlayManager::Instance->OnGameUI();
    engine::Time::SetTimeScale(1);
}
