#pragma once
// Appends each line to a file, opened on the first write and kept open; existing content is kept. A
// failed opening is tried again on the next write.
#include <filesystem>

#include "StrikeCore/LogFile.h"
#include "StrikeCore/LogHandlerGroup.h"

namespace StrikeCore {

class FileLogProvider final : public ILogProvider {
public:
    explicit FileLogProvider(std::filesystem::path logName) : logName_(std::move(logName)) {}
    // Throws std::system_error when the file cannot be opened or written.
    void WriteLog(const LogTextBuilder& builder, const LogEntry& entry) override;

private:
    LogFile file_;
    std::filesystem::path logName_;
};

}  // namespace StrikeCore
