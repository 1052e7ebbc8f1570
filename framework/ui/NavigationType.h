#pragma once

#include <cstdint>

// Whether a panel is a screen or a popup; a panel of either kind does not start to show while another of
// its kind is showing.
enum class NavigationType : std::int32_t { None = 0, Screen = 1, Popup = 2 };
