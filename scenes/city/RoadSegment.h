#pragma once

#include "platform/engine/Vector3.h"

// A straight stretch of two-way road between two road-graph nodes, centre line from a to b.
struct RoadSegment {
    int from = -1, to = -1;  // road-graph nodes at its ends
    engine::Vector3 a, b;    // centre-line ends
    float width = 10;        // kerb to kerb
};
