#pragma once
#include <cstdint>

namespace zanvel {

// The images a package can hold; the same values serve as the header's flag bits.
enum class PackageImageKind : std::uint8_t { NONE = 0, BACKGROUND = 1, ALBUM_ART = 2 };

}  // namespace zanvel
