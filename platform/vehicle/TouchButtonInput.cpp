/*
 * Samples the dashboard buttons' current values into one car reading; steering is right minus
 * left, so equal values cancel and left alone steers negative.
 */
#include "platform/vehicle/TouchButtonInput.h"

#include "platform/vehicle/DashboardButton.h"

namespace engine {

CarInputs TouchButtonInput::Read() {
    using B = DashboardButton::ButtonType;
    CarInputs in;
    in.throttle = DashboardButton::Value(B::Gas);
    in.brake = DashboardButton::Value(B::Brake);
    in.steer = DashboardButton::Value(B::Right) - DashboardButton::Value(B::Left);
    in.handbrake = DashboardButton::Value(B::Handbrake);
    in.boost = DashboardButton::Value(B::NOS);
    return in;
}

}  // namespace engine
