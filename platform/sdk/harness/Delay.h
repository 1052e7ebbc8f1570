#pragma once

#include <string>

namespace engine::sdk {

// How long a stand-in waits before it delivers a result or a user event: at once, a number of frames, real
// milliseconds (the engine's clock, uncapped) or seconds of game time (stand still while the time scale is
// 0).
struct Delay {
    enum class Kind { Now, Frames, Millis, GameSeconds };
    Kind kind = Kind::Now;
    double amount = 0;

    // Delivered inside the call (inline) or handed over at once (main, worker).
    static Delay Now() { return {}; }
    // Delivered in the n-th frame after the call (n >= 1).
    static Delay Frames(int n) { return {Kind::Frames, static_cast<double>(n)}; }
    // Delivered in the first frame at least ms of real time after the call.
    static Delay Millis(double ms) { return {Kind::Millis, ms}; }
    // Delivered in the first frame at least s seconds of game time after the call.
    static Delay GameSeconds(double s) { return {Kind::GameSeconds, s}; }

    bool IsNow() const { return kind == Kind::Now || amount <= 0; }
    // Printable form for journals and messages ("now", "3 frames", "250 ms", "2 s").
    std::string Text() const;
};

// Where a callback runs. AsSdk is what the real SDK does for that callback; the other three force it.
enum class Delivery {
    AsSdk,   // the real SDK's choice for that callback
    Main,    // posted to the engine's main-thread dispatcher
    Worker,  // on the stand-in's own SDK thread
    Inline,  // inside the call when there is no delay, else on the main thread in the frame that is due
};

// Printable name of a delivery ("as-sdk", "main", "worker", "inline").
const char* DeliveryName(Delivery d);
// The delivery of a name as DeliveryName writes it; false when the name is unknown.
bool ParseDelivery(const std::string& name, Delivery& out);

}  // namespace engine::sdk
