#pragma once
// Why the current song's score will not be saved.
#include <cstdint>

namespace zanvel {

enum class OverlayIconKind : std::int32_t { None = 0, Modifier = 1, Bot = 2, Pause = 3 };

}  // namespace zanvel
