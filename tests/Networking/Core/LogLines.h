/*
 * Collects the process's log output in memory so a test can count lines by their text. Instance
 * registers one shared object as both formatter and provider; FormatLog builds the text of an
 * entry and WriteLog stores it as a string. The count methods flush the log first and then read
 * the same list under the same mutex.
 */
#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "StrikeCore/DelegateFilter.h"
#include "StrikeCore/Log.h"

namespace zvnettest {

// The log lines of the whole process, captured from the first use on; each test looks for its own text.
class LogLines final : public StrikeCore::ILogProvider, public StrikeCore::ILogFormatter {
public:
    static LogLines& Instance() {
        // Initialising a function-local static runs this once, even when threads race to it, so
        // the provider is not registered twice. Entries logged before the first call are missed.
        static std::shared_ptr<LogLines> lines = [] {
            auto made = std::make_shared<LogLines>();
            StrikeCore::Log::AddLogProvider(
                std::make_shared<StrikeCore::DelegateFilter>([](const StrikeCore::LogEntry&) { return true; }), made,
                made);
            return made;
        }();
        return *lines;
    }
    void FormatLog(StrikeCore::LogTextBuilder& builder, const StrikeCore::LogEntry& entry) override {
        if (entry.hasMsg)
            builder.append(std::string_view(entry.msg));
        else if (entry.Task)
            entry.Task(builder);
    }
    void WriteLog(const StrikeCore::LogTextBuilder& builder, const StrikeCore::LogEntry&) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(fmt::to_string(builder));
    }
    int Count(std::string_view text) {
        // The flush runs before the lock is taken, because WriteLog needs the same mutex to store
        // pending lines.
        StrikeCore::Log::Flush();
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::ranges::count_if(lines_, [&](const std::string& line) { return line == text; }));
    }
    int CountStarting(std::string_view text) {
        StrikeCore::Log::Flush();
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::ranges::count_if(lines_, [&](const std::string& line) { return line.starts_with(text); }));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace zvnettest
