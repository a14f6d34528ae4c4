#pragma once
// The standard one-line text of a record:
//   [2024-03-05T14:07:09.042+01:00] [Assets\Example:88:Open] [Info] [Net] connected
// local time with its offset from UTC, the source path (from the Assets or ZvServer folder on, when the
// path holds one), line and member, the level word, the tag when there is one, then the message.
#include <string_view>

#include "StrikeCore/LogHandlerGroup.h"

namespace StrikeCore {

class DefaultLogFormatter final : public ILogFormatter {
public:
    static constexpr std::string_view topLevelPath1 = "\\Assets\\";
    static constexpr std::string_view topLevelPath2 = "\\ZvServer\\";

    // Appends the line, without a line end.
    void FormatLog(LogTextBuilder& builder, const LogEntry& entry) override;
    // The part of a source path the line shows.
    static std::string_view ShownPath(std::string_view filename);
};

}  // namespace StrikeCore
