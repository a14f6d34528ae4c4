/*
 * Swaps its own sink into the shell log on construction and puts the earlier one back on
 * destruction, so captures that overlap must end in reverse order. Messages are not passed on
 * meanwhile.
 */
#pragma once
// Collects what the shell logs while the object lives.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/ShellLog.h"

namespace testsupport {

class ShellLogCapture {
public:
    ShellLogCapture() {
        // The sink holds this object's address, so it must stay in place while installed. The text
        // is copied because a view may not outlive the call.
        previous_ = zanvel::ShellLog::SetSink([this](zanvel::ShellLogLevel level, std::string_view message) {
            entries.emplace_back(level, std::string(message));
        });
    }
    ~ShellLogCapture() { zanvel::ShellLog::SetSink(std::move(previous_)); }

    // How many messages contain `part`.
    std::size_t Count(std::string_view part) const {
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.second.find(part) != std::string::npos;
        }));
    }
    void Clear() { entries.clear(); }

    // In order of arrival, open to tests that need the level too.
    std::vector<std::pair<zanvel::ShellLogLevel, std::string>> entries;

private:
    zanvel::ShellLog::Sink previous_;
};

}  // namespace testsupport
