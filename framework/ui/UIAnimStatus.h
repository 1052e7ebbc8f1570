#pragma once

#include <cstdint>

// What an animated panel is doing; the numbers are stable for scene data.
enum class UIAnimStatus : std::int32_t { IsHide = 0, IsShowing = 1, IsHiding = 2, IsShow = 3 };

// The status's name as log lines print it ("IsShow").
constexpr const char* UIAnimStatusName(UIAnimStatus status) {
    switch (status) {
        case UIAnimStatus::IsHide:
            return "IsHide";
        case UIAnimStatus::IsShowing:
            return "IsShowing";
        case UIAnimStatus::IsHiding:
            return "IsHiding";
        case UIAnimStatus::IsShow:
            return "IsShow";
    }
    return "Unknown";
}
