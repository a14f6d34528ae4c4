/*
 * Adapts a callable to the log filter interface, so a rule can be given as a lambda.
 */
#pragma once
// Asks a function whether a record passes.
#include <functional>
#include <utility>

#include "StrikeCore/LogHandlerGroup.h"

namespace StrikeCore {

class DelegateFilter final : public ILogFilter {
public:
    using FilterDelegate = std::function<bool(const LogEntry&)>;
    explicit DelegateFilter(FilterDelegate filterDelegate) : filterDelegate_(std::move(filterDelegate)) {}
    // An empty function makes this call throw std::bad_function_call.
    bool Filter(const LogEntry& entry) override { return filterDelegate_(entry); }

private:
    FilterDelegate filterDelegate_;
};

}  // namespace StrikeCore
