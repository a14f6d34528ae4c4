#pragma once
// One output group of Log: a filter that decides whether the group wants a record, a formatter that turns
// it into text and a provider that writes the text out. All three are called by the draining thread, one
// call at a time, so none of them needs a lock of its own.
#include <memory>

#include "StrikeCore/LogEntry.h"

namespace StrikeCore {

class ILogFilter {
public:
    virtual ~ILogFilter() = default;
    // True lets the record through to this group.
    virtual bool Filter(const LogEntry& entry) = 0;
};

class ILogFormatter {
public:
    virtual ~ILogFormatter() = default;
    // Appends the record's text to the builder.
    virtual void FormatLog(LogTextBuilder& builder, const LogEntry& entry) = 0;
};

class ILogProvider {
public:
    virtual ~ILogProvider() = default;
    // Outputs the builder's text; the record comes along for its level.
    virtual void WriteLog(const LogTextBuilder& builder, const LogEntry& entry) = 0;
};

struct LogHandlerGroup {
    std::shared_ptr<ILogFilter> filter;
    std::shared_ptr<ILogFormatter> formatter;
    std::shared_ptr<ILogProvider> provider;
};

}  // namespace StrikeCore
