#pragma once
// Terminal colour escape sequences (select graphic rendition).
#include <fmt/format.h>

#include <string_view>

namespace StrikeCore {

class AnsiColorCodes {
public:
    static constexpr std::string_view Reset = "\x1b[0m";
    static constexpr std::string_view Black = "\x1b[30m";
    static constexpr std::string_view Red = "\x1b[31m";
    static constexpr std::string_view Green = "\x1b[32m";
    static constexpr std::string_view Yellow = "\x1b[33m";
    static constexpr std::string_view Blue = "\x1b[34m";
    static constexpr std::string_view Magenta = "\x1b[35m";
    static constexpr std::string_view Cyan = "\x1b[36m";
    static constexpr std::string_view White = "\x1b[37m";

    // Appends `color`, then `format` as it stands (it is not formatted), then Reset.
    static void WrapColor(fmt::memory_buffer& builder, std::string_view color, std::string_view format) {
        builder.append(color);
        builder.append(format);
        builder.append(Reset);
    }
};

}  // namespace StrikeCore
