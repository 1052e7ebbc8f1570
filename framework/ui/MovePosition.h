#pragma once

#include <cstdint>

// Where a panel starts its show or ends its hide
enum class MovePosition : std::int32_t {
    in place,
    or just beyond one screen edge. : ParentPosition = 0,
    TopScreenEdge = 1,
    RightScreenEdge = 2,
    BottomScreenEdge = 3,
    LeftScreenEdge = 4
};
