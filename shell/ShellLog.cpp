/*
 * Sends each message to the installed sink, or to standard error when there is none. The sink and
 * its lock are function-local statics, so they are ready even for a message logged during static
 * initialisation.
 */
#include "shell/ShellLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace zanvel {

namespace {
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
ShellLog::Sink& CurrentSink() {
    static ShellLog::Sink sink;
    return sink;
}
const char* LevelWord(ShellLogLevel level) {
    switch (level) {
        case ShellLogLevel::Error: return "Error";
        case ShellLogLevel::Warning: return "Warn";
        case ShellLogLevel::Information: return "Info";
    }
    return "Info";
}
}  // namespace

ShellLog::Sink ShellLog::SetSink(Sink sink) {
    std::lock_guard lock(SinkLock());
    return std::exchange(CurrentSink(), std::move(sink));
}

void ShellLog::Write(ShellLogLevel level, std::string_view message) {
    Sink sink;
    {
        // The sink is copied under the lock and called outside it, so a sink may itself log or
        // call SetSink without deadlock. A replaced sink can therefore still be running on another
        // thread when SetSink returns.
        std::lock_guard lock(SinkLock());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelWord(level), static_cast<int>(message.size()), message.data());
}

}  // namespace zanvel
