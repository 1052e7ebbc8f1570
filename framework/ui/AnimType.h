#pragma once

#include <cstdint>

// How a panel is meant to come in or go out; a fade needs a canvas group on the panel.
enum class AnimType : std::int32_t { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };
