#pragma once
#include <string>

namespace engine {

// A random (version 4) UUID in lower-case hex: "1b4e28ba-2fa1-4d2b-883f-0016d3cca427".
std::string NewGuid();

}  // namespace engine
