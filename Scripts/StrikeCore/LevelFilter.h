#pragma once
// Passes records up to a level: with Warning only Error and Warning pass, with Trace all of them.
#include "StrikeCore/LogHandlerGroup.h"

namespace StrikeCore {

class LevelFilter final : public ILogFilter {
public:
    explicit LevelFilter(LogLevel maxLogLevel) : maxLogLevel_(maxLogLevel) {}
    bool Filter(const LogEntry& entry) override {
        return static_cast<int>(entry.Level) <= static_cast<int>(maxLogLevel_);
    }

private:
    LogLevel maxLogLevel_;
};

}  // namespace StrikeCore
