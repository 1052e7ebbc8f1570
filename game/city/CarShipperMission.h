#pragma once

#include "platform/engine/Component.h"

// Marks the passenger car of a delivery level; it carries no behaviour.
class CarShipperMission : public engine::Component {};
