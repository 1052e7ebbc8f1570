#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/harness/Delay.h"

namespace engine::sdk::attribution {

// Text keys and values in the order they were added.
using StringMap = std::vector<std::pair<std::string, std::string>>;

// The mediation network that served a paid ad (the SDK's 64-bit enumeration; the values the game uses).
enum class MediationNetwork : std::int64_t {
    GoogleAdMob = 1,
    Custom = 2,
};
// Printable name of a mediation network ("GoogleAdMob", "Custom", ...).
const char* MediationNetworkName(MediationNetwork network);

// One paid ad impression as the SDK records it.
struct AdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

// What the simulated attribution server tells a conversion-data listener after the start.
struct ConversionScript {
    enum class Kind { Success, Failure, AppOpen, AppOpenFailure, Nothing };
    Kind kind = Kind::Success;
    std::string text = R"({"install_status":"organic","is_first_launch":true})";
    Delay delay = Delay::Millis(500);
};

}  // namespace engine::sdk::attribution
