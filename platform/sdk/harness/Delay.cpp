/*
 * Turns delays and deliveries into text, and delivery names back into values.
 */
#include "Delay.h"

#include <sstream>

namespace engine::sdk {

std::string Delay::Text() const {
    // Goes by IsNow, not by kind alone, so Frames(0) also reads "now" while Frames(3) reads "3
    // frames".
    if (IsNow()) return "now";
    std::ostringstream out;
    out << amount;
    switch (kind) {
        case Kind::Frames:
            out << (amount == 1 ? " frame" : " frames");
            break;
        case Kind::Millis:
            out << " ms";
            break;
        case Kind::GameSeconds:
            out << " s";
            break;
        case Kind::Now:
            break;
    }
    return out.str();
}

const char* DeliveryName(Delivery d) {
    switch (d) {
        case Delivery::AsSdk:
            return "as-sdk";
        case Delivery::Main:
            return "main";
        case Delivery::Worker:
            return "worker";
        case Delivery::Inline:
            return "inline";
    }
    return "as-sdk";
}

bool ParseDelivery(const std::string& name, Delivery& out) {
    // Compares with DeliveryName's own output, so the two cannot drift apart; a new enumerator
    // must be added to this list too. The match is case-sensitive, and out is untouched on
    // failure.
    for (Delivery d : {Delivery::AsSdk, Delivery::Main, Delivery::Worker, Delivery::Inline}) {
        if (name == DeliveryName(d)) {
            out = d;
            return true;
        }
    }
    return false;
}

}  // namespace engine::sdk
