/*
 * Sends each reported line either to the list the current thread is holding or, under one
 * process-wide lock, to the installed handler or standard error.
 */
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
// Per thread, so a hold on one thread leaves the others writing directly.
thread_local ChartLog::Lines* heldLines = nullptr;

void WriteNow(ChartLogLevel level, const std::string& message) {
    // Stays locked while the handler runs, so a handler must not call SetHandler or log an unheld
    // line: the mutex is not recursive.
    std::lock_guard guard(HandlerLock());
    if (const auto& handler = CurrentHandler()) {
        handler(level, message);
    } else {
        std::cerr << (level == ChartLogLevel::Warning ? "[Warn] " : "[Error] ") << message << '\n';
    }
}

void Report(ChartLogLevel level, const std::string& message) {
    if (heldLines) {
        heldLines->emplace_back(level, message);
        return;
    }
    WriteNow(level, message);
}
}  // namespace

void ChartLog::Warning(const std::string& message) { Report(ChartLogLevel::Warning, message); }
void ChartLog::Exception(const std::string& message) { Report(ChartLogLevel::Exception, message); }

void ChartLog::SetHandler(Handler handler) {
    std::lock_guard guard(HandlerLock());
    CurrentHandler() = std::move(handler);
}

void ChartLog::Write(const Lines& lines) {
    // Passes through Report, so under an active hold these lines join that hold's list.
    for (const auto& [level, message] : lines) Report(level, message);
}

// Remembers the outer hold so that nested holds restore it, provided they end in reverse order.
ChartLog::Hold::Hold(Lines& lines) : previous_(heldLines) { heldLines = &lines; }
ChartLog::Hold::~Hold() { heldLines = previous_; }

}  // namespace zanvel
