// Reads a screenshot payload from arbitrary pixels: the reader must never crash, hang or allocate
// by a length it found in the picture, whatever the low bits hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/PixelPayloadCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto payload = zanvel::PixelPayloadCodec::Extract(std::span(data, size));
    if (payload && !payload->Verify()) __builtin_trap();
    return 0;
}
