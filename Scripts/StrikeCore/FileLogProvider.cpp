#include "StrikeCore/FileLogProvider.h"

#include <string_view>

namespace StrikeCore {

void FileLogProvider::WriteLog(const LogTextBuilder& builder, const LogEntry&) {
    if (!file_.isOpen()) file_ = LogFile(logName_, LogFile::Mode::Append);
    // The line and its end in one write, so lines of other writers to the file never split it.
    LogTextBuilder line;
    line.append(builder);
    line.push_back('\n');
    file_.Write(std::string_view(line.data(), line.size()));
}

}  // namespace StrikeCore
