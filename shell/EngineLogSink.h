#pragma once
// Log's provider that hands each line to the engine's log, without a stack trace: Error records become
// engine errors, Warning records warnings, everything else plain messages.
#include "StrikeCore/LogHandlerGroup.h"
#include "engine/Debug.h"

namespace zanvel {

class EngineLogSink final : public StrikeCore::ILogProvider {
public:
    void WriteLog(const StrikeCore::LogTextBuilder& builder, const StrikeCore::LogEntry& entry) override;
};

}  // namespace zanvel
