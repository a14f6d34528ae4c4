#pragma once
// Writes each line to standard output.
#include "StrikeCore/LogHandlerGroup.h"

namespace StrikeCore {

class DefaultLogProvider final : public ILogProvider {
public:
    void WriteLog(const LogTextBuilder& builder, const LogEntry& entry) override;
};

}  // namespace StrikeCore
