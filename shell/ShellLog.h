#pragma once
// Where the shell's warnings and errors go. Until the engine log is connected the messages go to
// standard error; start-up (or a test) installs a sink once.
#include <functional>
#include <string_view>

namespace zanvel {

enum class ShellLogLevel { Error, Warning, Information };

class ShellLog {
public:
    using Sink = std::function<void(ShellLogLevel, std::string_view)>;

    // Installs the sink (an empty one restores standard error) and returns the previous one.
    static Sink SetSink(Sink sink);
    static void Write(ShellLogLevel level, std::string_view message);
    static void Error(std::string_view message) { Write(ShellLogLevel::Error, message); }
    static void Warning(std::string_view message) { Write(ShellLogLevel::Warning, message); }
    static void Info(std::string_view message) { Write(ShellLogLevel::Information, message); }
};

}  // namespace zanvel
