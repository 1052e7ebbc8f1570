/*
 * Each currency change goes out as a standard analytics event, preceded during the early mission
 * starts by a custom event with the same amount and source. Earning and spending take the same
 * path and differ only in the parameter keys handed to the shared helper.
 */
#include "game/data/FirebaseLog.h"

#include <cstdint>

#include "game/data/FirebaseEvent.h"
#include "game/data/PlayerPreb.h"
#include "platform/sdk/analytics/Analytics.h"

namespace {

using engine::sdk::analytics::Analytics;

// The limit is inclusive: a count of 9 still sends the extra event, 10 does not.
bool InFirstSessions() {
    return PlayerPreb::PlayerSession() <= FirebaseLog::kLastSessionWithStartEvents;
}

// The count becomes part of the event name, so a count of 3 logs under "x_play_start_count_3".
void LogInSession(const char* amountKey, const char* sourceKey, int value, const std::string& name) {
    Analytics::LogEvent(
        std::string(FirebaseEvent::PLAY_START_COUNT) + std::to_string(PlayerPreb::PlayerSession()),
        {{amountKey, static_cast<std::int64_t>(value)}, {sourceKey, name}});
}

}  // namespace

void FirebaseLog::LogEarnVirtualCurrency(int value, const std::string& name) {
    if (InFirstSessions()) LogEarnVirtualCurrencyInSession(value, name);
    Analytics::LogEarnVirtualCurrency(value, name);
}

void FirebaseLog::LogSpendVirtualCurrency(int value, const std::string& name) {
    if (InFirstSessions()) LogSpendVirtualCurrencyInSession(value, name);
    Analytics::LogSpendVirtualCurrency(value, name);
}

void FirebaseLog::LogEarnVirtualCurrencyInSession(int value, const std::string& name) {
    LogInSession(FirebaseEvent::PARAM_EARN_MONEY, FirebaseEvent::PARAM_EARN_MONEY_POSITON, value, name);
}

void FirebaseLog::LogSpendVirtualCurrencyInSession(int value, const std::string& name) {
    LogInSession(FirebaseEvent::PARAM_SPEND_MONEY, FirebaseEvent::PARAM_SPEND_MONEY_POSITON, value, name);
}
