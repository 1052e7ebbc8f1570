#pragma once

#include <cstdint>

// Whether a panel is a screen or a popup
enum class NavigationType : std::int32_t {
    a panel of either kind does not start to show while another of its kind is showing. : None = 0,
    Screen = 1,
    Popup = 2
};
