// Controller map files are read back from the data folder, where anything may have been written.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "input/ControllerMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    try {
        engine::ControllerMap map = engine::ControllerMap::FromJson(doc);
        // What was read writes back as the same map.
        if (!(engine::ControllerMap::FromJson(map.ToJson()) == map)) __builtin_trap();
    } catch (const std::exception&) {
    }
    return 0;
}
