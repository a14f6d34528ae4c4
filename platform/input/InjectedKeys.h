#pragma once
// Raw keys pressed and let go from outside the keyboard (an input script), as the keyboard's own
// events would: each counts from the next input update, for raw key reads and the keyboard's map alike.
#include "input/Key.h"

namespace engine {

void InjectKey(Key key, bool down);

}  // namespace engine
