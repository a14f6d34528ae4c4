#pragma once
// Records the messages written to the engine's log while it lives, from any thread (workers such as the
// thumbnail maker log while the test's own thread does).
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"

class EngineLogRecorder {
public:
    EngineLogRecorder()
        : token(engine::Debug::logMessageReceivedThreaded.Add(
              [this](const std::string& text, const std::string&, engine::LogType type) {
                  std::lock_guard lock(mutex_);
                  messages_.emplace_back(type, text);
              })) {}
    ~EngineLogRecorder() { engine::Debug::logMessageReceivedThreaded.Remove(token); }
    EngineLogRecorder(const EngineLogRecorder&) = delete;
    EngineLogRecorder& operator=(const EngineLogRecorder&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& [type, text] : messages())
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
        return errors;
    }

    // What has been recorded so far.
    std::vector<std::pair<engine::LogType, std::string>> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogType, std::string>> messages_;
    engine::Event<const std::string&, const std::string&, engine::LogType>::Token token;
};
