#include "charts/ChartLog.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace zanvel {

namespace {
std::mutex& HandlerLock() {
    static std::mutex lock;
    return lock;
}
ChartLog::Handler& CurrentHandler() {
    static ChartLog::Handler handler;
    return handler;
}

void Write(ChartLogLevel level, const std::string& message) {
    std::lock_guard guard(HandlerLock());
    if (const auto& handler = CurrentHandler()) {
        handler(level, message);
    } else {
        std::cerr << (level == ChartLogLevel::Warning ? "[Warn] " : "[Error] ") << message << '\n';
    }
}
}  // namespace

void ChartLog::Warning(const std::string& message) { Write(ChartLogLevel::Warning, message); }
void ChartLog::Exception(const std::string& message) { Write(ChartLogLevel::Exception, message); }

void ChartLog::SetHandler(Handler handler) {
    std::lock_guard guard(HandlerLock());
    CurrentHandler() = std::move(handler);
}

}  // namespace zanvel
