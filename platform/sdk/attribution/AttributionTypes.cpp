/*
 * Turns a mediation network into printable text; a value outside the enumerators, such as 7, gives
 * "Custom".
 */
#include "AttributionTypes.h"

namespace engine::sdk::attribution {

const char* MediationNetworkName(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::GoogleAdMob:
            return "GoogleAdMob";
        case MediationNetwork::Custom:
            return "Custom";
    }
    return "Custom";
}

}  // namespace engine::sdk::attribution
