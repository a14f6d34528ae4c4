// Parses arbitrary text as a key-value file and reads every entry back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/KeyValueFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zanvel::KeyValueFile file([](const std::string&) {});
    file.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : file.Entries)
        if (!key.empty() && file.GetValue(key) != value) std::abort();
    return 0;
}
