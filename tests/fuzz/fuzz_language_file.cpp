// Language files in the persistent folder are written by users; reading one may fail, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/YamlLanguageFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool nested : {false, true}) {
        try {
            zanvel::YamlLanguageFileReader().Read(text, std::nullopt, nested);
        } catch (const zanvel::LanguageFileError&) {
        }
    }
    try {
        const auto credits = zanvel::ResourcePath::Of(zanvel::ResourcePathSegment(std::string("CREDITS")));
        zanvel::YamlLanguageFileReader().Read(text, credits.Append(zanvel::ResourcePathSegment(0)), false);
    } catch (const zanvel::LanguageFileError&) {
    }
    return 0;
}
