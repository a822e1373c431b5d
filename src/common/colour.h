#pragma once

#include <cstdint>

// Colours are 0x00BBGGRR, as the platform's drawing takes them; kNoColour
// means none.
using Colour = uint32_t;
constexpr Colour kNoColour = 0xFFFFFFFF;
