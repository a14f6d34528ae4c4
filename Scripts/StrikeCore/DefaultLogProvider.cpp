/*
 * Writes the formatted text to stdout by its length, then adds the line end.
 */
#include "StrikeCore/DefaultLogProvider.h"

#include <cstdio>

namespace StrikeCore {

void DefaultLogProvider::WriteLog(const LogTextBuilder& builder, const LogEntry&) {
    std::fwrite(builder.data(), 1, builder.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace StrikeCore
