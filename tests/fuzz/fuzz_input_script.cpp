// Input scripts are read from a file named in the environment: any bytes must give actions or a clean error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
