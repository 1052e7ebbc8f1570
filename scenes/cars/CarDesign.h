#pragma once

#include <string>

#include "platform/engine/Color.h"

// The body shapes the car templates are drawn in.
enum class CarStyle {
    Hatch,     // short, tall cabin
    Sedan,     // three boxes
    Coupe,     // low, cabin set back
    Pickup,    // cabin forward, open bed
    Suv,       // tall body, long cabin, high ride
    Muscle,    // long nose, short cabin
    Supercar,  // wide and very low, cabin forward
    Van,       // one tall box
};

// One car's look and chassis: what the catalogue leaves to the template. Lengths in metres, the car's
// origin on the ground line under its centre, forward along +z.
struct CarDesign {
    std::string name;  // object name of the copies
    CarStyle style = CarStyle::Sedan;
    engine::Color color;       // the body's flat colour
    float length = 4.4f;       // body length
    float width = 1.8f;        // body width
    float bodyHeight = 0.55f;  // height of the lower body box
    float cabinLength = 2.0f;  // roof box length
    float cabinHeight = 0.5f;
    float cabinOffset = -0.2f;  // cabin centre along z from the body's centre
    float wheelRadius = 0.34f;
    float wheelWidth = 0.26f;
    float wheelBase = 2.6f;   // front to rear axle
    float track = 1.56f;      // left to right wheel centres
    float clearance = 0.16f;  // gap from the tyre's top half to the body's floor
    float mass = 1400;        // kg
    // Package tuning the catalogue does not give.
    float brakeTorque = 3800;
    float steerAngle = 35;
    float highSpeedSteerAngle = 10;
    float suspensionStiffness = 35;
    float grip = 1.6f;
    float downforce = 0.4f;
    float NoSConsumption = 25;
    bool spoiler = false;  // a rear wing
    bool roofBar = false;  // a light bar or rack on the roof
};
