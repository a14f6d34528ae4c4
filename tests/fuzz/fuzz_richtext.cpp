// Song metadata and chat reach labels as rich text: any bytes must parse into bounded runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/RichText.h"
#include "text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const engine::TextRun& run : engine::ParseRichText(text, 36)) {
        if (run.style.size > engine::kMaxTagSize) std::abort();
    }
    engine::StripRichText(text);
    engine::EncodeUtf8(engine::DecodeUtf8(text));
    return 0;
}
