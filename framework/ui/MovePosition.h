#pragma once

#include <cstdint>

// Where a panel starts its show or ends its hide: in place, or just beyond one screen edge.
enum class MovePosition : std::int32_t {
    ParentPosition = 0,
    TopScreenEdge = 1,
    RightScreenEdge = 2,
    BottomScreenEdge = 3,
    LeftScreenEdge = 4,
};
