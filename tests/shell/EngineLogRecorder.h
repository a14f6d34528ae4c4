#pragma once
// Records the messages written to the engine's log while it lives.
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"

class EngineLogRecorder {
public:
    EngineLogRecorder()
        : token(engine::Debug::logMessageReceivedThreaded.Add(
              [this](const std::string& text, const std::string&, engine::LogType type) {
                  messages.emplace_back(type, text);
              })) {}
    ~EngineLogRecorder() { engine::Debug::logMessageReceivedThreaded.Remove(token); }
    EngineLogRecorder(const EngineLogRecorder&) = delete;
    EngineLogRecorder& operator=(const EngineLogRecorder&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& [type, text] : messages)
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
        return errors;
    }

    std::vector<std::pair<engine::LogType, std::string>> messages;

private:
    engine::Event<const std::string&, const std::string&, engine::LogType>::Token token;
};
