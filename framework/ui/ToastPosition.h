#pragma once

#include <cstdint>

namespace Korvath::Base::UI {

// Where the toast sits on the screen; the values are the layout anchors', so a value is used directly as
// the layout group's child alignment.
enum class ToastPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace Korvath::Base::UI
