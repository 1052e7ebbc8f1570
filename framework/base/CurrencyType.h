#pragma once

#include <cstdint>

// How an item is unlocked or paid for. The item list queries read Soft as "any kind".
enum class CurrencyType : std::int32_t { Level = 0, Ad = 1, Soft = 2, Hard = 3, VIP = 4, Other = 5 };
