/*
 * Holds the looks and chassis numbers of the cars as three tables built in code. A row starts from
 * the CarDesign defaults, takes the proportions of its body style, then gets its own name, colour,
 * mass and add-ons; the police cars and the last player cars are adjusted once more after that.
 * Callers pick rows by index and may keep pointers to them, so the order of the rows matters and a
 * table stays unchanged once built.
 */
#include "scenes/cars/CarDesigns.h"

#include <string>

namespace {

// The base proportions and chassis of a style; each car then takes its colour and a few changes.
CarDesign Base(CarStyle style) {
    CarDesign d;
    d.style = style;
    switch (style) {
        case CarStyle::Hatch:
            d.length = 3.9f, d.width = 1.72f, d.bodyHeight = 0.6f, d.cabinLength = 2.0f, d.cabinHeight = 0.6f;
            d.cabinOffset = -0.35f, d.wheelRadius = 0.31f, d.wheelBase = 2.45f, d.track = 1.48f,
            d.mass = 1150;
            d.steerAngle = 38;
            break;
        // The sedan is the CarDesign defaults as they stand. Changing a default there changes the
        // sedans and also the styles that leave that field alone, such as the hatch with its brake
        // torque of 3800.
        case CarStyle::Sedan:
            break;
        case CarStyle::Coupe:
            d.length = 4.3f, d.width = 1.82f, d.bodyHeight = 0.5f, d.cabinLength = 1.7f,
            d.cabinHeight = 0.45f;
            d.cabinOffset = -0.4f, d.wheelRadius = 0.33f, d.wheelBase = 2.55f, d.track = 1.58f, d.mass = 1350;
            break;
        case CarStyle::Pickup:
            d.length = 5.1f, d.width = 1.95f, d.bodyHeight = 0.7f, d.cabinLength = 1.6f, d.cabinHeight = 0.7f;
            // Offset 0.45 with a 1.6 m cabin spans z from -0.35 to 1.25. The body reaches back to
            // -2.55, which leaves 2.2 m of flat top behind the cabin as the bed.
            d.cabinOffset = 0.45f, d.wheelRadius = 0.4f, d.wheelWidth = 0.3f, d.wheelBase = 3.1f,
            d.track = 1.7f;
            d.clearance = 0.24f, d.mass = 1900, d.suspensionStiffness = 30, d.grip = 1.5f, d.steerAngle = 33;
            break;
        case CarStyle::Suv:
            d.length = 4.7f, d.width = 1.92f, d.bodyHeight = 0.75f, d.cabinLength = 2.8f,
            d.cabinHeight = 0.65f;
            d.cabinOffset = -0.3f, d.wheelRadius = 0.38f, d.wheelWidth = 0.29f, d.wheelBase = 2.8f,
            d.track = 1.66f;
            d.clearance = 0.22f, d.mass = 1850, d.suspensionStiffness = 32, d.grip = 1.55f;
            break;
        case CarStyle::Muscle:
            d.length = 4.8f, d.width = 1.9f, d.bodyHeight = 0.55f, d.cabinLength = 1.6f,
            d.cabinHeight = 0.48f;
            d.cabinOffset = -0.6f, d.wheelRadius = 0.35f, d.wheelWidth = 0.3f, d.wheelBase = 2.8f,
            d.track = 1.62f;
            d.mass = 1600, d.brakeTorque = 4200;
            break;
        case CarStyle::Supercar:
            d.length = 4.5f, d.width = 2.0f, d.bodyHeight = 0.42f, d.cabinLength = 1.5f, d.cabinHeight = 0.4f;
            d.cabinOffset = 0.1f, d.wheelRadius = 0.34f, d.wheelWidth = 0.32f, d.wheelBase = 2.65f,
            d.track = 1.72f;
            // This puts the floor at 0.34 + 0.1 = 0.44 m and the roof at 0.44 + 0.42 + 0.4 = 1.26
            // m, against 1.55 m for the sedan.
            d.clearance = 0.1f, d.mass = 1400, d.brakeTorque = 4800, d.suspensionStiffness = 45,
            d.grip = 1.8f;
            d.downforce = 0.9f, d.highSpeedSteerAngle = 8;
            break;
        case CarStyle::Van:
            // A cabin length and height of 0 mean that the body box is the whole car: DrawBody
            // then puts the window band on that box and CabinCollider adds nothing.
            d.length = 5.0f, d.width = 1.95f, d.bodyHeight = 1.3f, d.cabinLength = 0, d.cabinHeight = 0;
            d.wheelRadius = 0.36f, d.wheelWidth = 0.28f, d.wheelBase = 3.2f, d.track = 1.7f,
            d.clearance = 0.2f;
            d.mass = 2000, d.suspensionStiffness = 30, d.grip = 1.45f, d.steerAngle = 33;
            break;
    }
    return d;
}

CarDesign Car(const char* name, CarStyle style, engine::Color color, float mass = 0, bool spoiler = false,
              bool roofBar = false) {
    CarDesign d = Base(style);
    d.name = name;
    d.color = color;
    // Zero keeps the style's own mass: Sparrow passes none and stays at the hatch's 1150, while
    // Marlin's 1380 replaces the sedan's 1400.
    if (mass > 0) d.mass = mass;
    d.spoiler = spoiler;
    d.roofBar = roofBar;
    return d;
}

std::vector<CarDesign> MakePlayerCars() {
    using S = CarStyle;
    using C = engine::Color;
    // PlayerDesign finds a car by its position here, so a row put in or taken out in the middle
    // gives the ids after it another car's look. It also shifts which rows the loop below adjusts.
    std::vector<CarDesign> cars = {
        Car("Car_00_Sparrow", S::Hatch, C(0.95f, 0.85f, 0.2f)),                          // sunflower
        Car("Car_01_Marlin", S::Sedan, C(0.2f, 0.55f, 0.85f), 1380),                     // sea blue
        Car("Car_02_Cobalt", S::Coupe, C(0.1f, 0.25f, 0.75f), 1320),                     // cobalt
        Car("Car_03_DuneRunner", S::Pickup, C(0.82f, 0.62f, 0.38f), 1850, false, true),  // sand
        Car("Car_04_Vesper", S::Sedan, C(0.55f, 0.1f, 0.2f), 1420, true),                // wine
        Car("Car_05_Kestrel", S::Coupe, C(0.9f, 0.45f, 0.1f), 1300, true),               // orange
        Car("Car_06_Ironhide", S::Suv, C(0.3f, 0.33f, 0.3f), 2100, false, true),         // gunmetal
        Car("Car_07_Nomad", S::Suv, C(0.35f, 0.55f, 0.3f), 1800),                        // olive
        Car("Car_08_Quartz", S::Coupe, C(0.92f, 0.9f, 0.95f), 1330, true),               // pearl
        Car("Car_09_FalconRS", S::Muscle, C(0.1f, 0.5f, 0.3f), 1550, true),              // racing green
        Car("Car_10_Tempest", S::Sedan, C(0.85f, 0.12f, 0.12f), 1450, true),             // red
        Car("Car_11_ViperX", S::Muscle, C(0.45f, 0.85f, 0.15f), 1580, true),             // lime
        Car("Car_12_Monsoon", S::Supercar, C(0.15f, 0.7f, 0.75f)),                       // teal
        Car("Car_13_Phantom", S::Supercar, C(0.12f, 0.12f, 0.14f), 1420, true),          // black
        Car("Car_14_Raptor", S::Pickup, C(0.95f, 0.3f, 0.05f), 1950, true, true),        // flame
        Car("Car_15_Zenith", S::Supercar, C(0.98f, 0.98f, 0.98f), 1380, true),           // white
        Car("Car_16_Cyclone", S::Muscle, C(0.3f, 0.2f, 0.7f), 1600, true, true),         // violet
        Car("Car_17_Eclipse", S::Supercar, C(0.55f, 0.05f, 0.5f), 1400),                 // magenta
        Car("Car_18_Aurora", S::Supercar, C(0.4f, 0.95f, 0.7f), 1390, true),             // mint
        Car("Car_19_Titan", S::Suv, C(0.6f, 0.45f, 0.15f), 2200, true, true),            // bronze
        Car("Car_20_Nebula", S::Supercar, C(0.25f, 0.35f, 0.95f), 1380, true, true),     // electric blue
        Car("Car_21_Inferno", S::Supercar, C(1.0f, 0.55f, 0.0f), 1360, true),            // amber
        Car("Car_22_Spectre", S::Supercar, C(0.6f, 0.62f, 0.66f), 1350, true, true),     // silver
        Car("Car_23_Apex", S::Supercar, C(0.95f, 0.1f, 0.45f), 1340, true),              // hot pink
    };
    // The fastest cars sit a little lower and grip a little harder.
    for (std::size_t i = 20; i < cars.size(); ++i) {
        // Rows 20 to 23 are supercars, so these lines replace a clearance of 0.1, a grip of 1.8
        // and a downforce of 0.9. The floor drops from 0.44 to 0.42 m.
        cars[i].clearance = 0.08f;
        cars[i].grip = 1.9f;
        cars[i].downforce = 1.1f;
    }
    return cars;
}

// Rows 1 and 3 also lend their colour to the police-flagged traffic cars, and the number of rows
// sets the share of police in the traffic pool.
std::vector<CarDesign> MakeTrafficCars() {
    using S = CarStyle;
    using C = engine::Color;
    // Muted colours, so the player's car and the police stand out.
    return {
        Car("Traffic_Hatch_Beige", S::Hatch, C(0.8f, 0.75f, 0.62f)),
        Car("Traffic_Sedan_Grey", S::Sedan, C(0.55f, 0.56f, 0.58f)),
        Car("Traffic_Sedan_Navy", S::Sedan, C(0.15f, 0.2f, 0.35f)),
        Car("Traffic_Suv_Brown", S::Suv, C(0.4f, 0.28f, 0.2f)),
        Car("Traffic_Pickup_White", S::Pickup, C(0.88f, 0.88f, 0.86f)),
        Car("Traffic_Van_Cream", S::Van, C(0.92f, 0.88f, 0.72f)),
        Car("Traffic_Coupe_Maroon", S::Coupe, C(0.45f, 0.15f, 0.15f)),
        Car("Traffic_Hatch_Sky", S::Hatch, C(0.55f, 0.72f, 0.85f)),
    };
}

std::vector<CarDesign> MakePoliceCars() {
    using S = CarStyle;
    using C = engine::Color;
    CarDesign cruiser = Car("Police_PatrolCruiser", S::Sedan, C(0.08f, 0.1f, 0.2f), 1600, false, true);
    CarDesign suv = Car("Police_PursuitSUV", S::Suv, C(0.95f, 0.95f, 0.95f), 2000, false, true);
    CarDesign interceptor = Car("Police_Interceptor", S::Muscle, C(0.1f, 0.1f, 0.12f), 1650, true, true);
    // The loop goes over pointers so that the local designs themselves change before the return
    // copies them. Brake torque rises from 3800 for the cruiser and the SUV, and from 4200 for the
    // interceptor.
    for (CarDesign* d : {&cruiser, &suv, &interceptor}) {
        d->brakeTorque = 4500;
        d->grip = 1.75f;
    }
    return {cruiser, suv, interceptor};
}

}  // namespace

const std::vector<CarDesign>& CarDesigns::PlayerCars() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. Its elements keep their addresses until the program shuts down, which the car
    // templates need because they hold pointers to designs.
    static const std::vector<CarDesign> cars = MakePlayerCars();
    return cars;
}

const std::vector<CarDesign>& CarDesigns::TrafficCars() {
    static const std::vector<CarDesign> cars = MakeTrafficCars();
    return cars;
}

const std::vector<CarDesign>& CarDesigns::PoliceCars() {
    static const std::vector<CarDesign> cars = MakePoliceCars();
    return cars;
}
