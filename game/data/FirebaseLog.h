#pragma once

#include <string>

// The earned and spent virtual-currency events. They go straight to the analytics SDK's standard events,
// not through the analytics service: they are sent even before the service has started, and their names
// and keys are neither cut nor lower-cased. Over the first ten mission starts each one is preceded by an
// event named after the start count. Callers pass the positive amount and one of FirebaseEvent's currency
// sources; coins and gems are told apart only by the source.
class FirebaseLog {
  public:
    FirebaseLog() = delete;

    // Reports value earned from the source name.
    static void LogEarnVirtualCurrency(int value, const std::string& name);
    // Reports value spent on the source name.
    static void LogSpendVirtualCurrency(int value, const std::string& name);
    // The per-start event of an earning: "x_play_start_count_<starts>" with "earn_money" and
    // "earn_money_possition".
    static void LogEarnVirtualCurrencyInSession(int value, const std::string& name);
    // The per-start event of a spending: the same name with "spend_money" and "spend_money_possition".
    static void LogSpendVirtualCurrencyInSession(int value, const std::string& name);

    // The mission starts up to which the per-start event is sent.
    static constexpr int kLastSessionWithStartEvents = 9;
};
