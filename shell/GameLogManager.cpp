/*
 * Writes the engine's log messages to one file per session. StartSessionLog picks the folder and
 * log ID, subscribes WriteLogMessage to the engine's message event and opens a file that begins
 * with a system header. From then on messages from any thread go through one lock to the shared
 * writer. The exit and terminate hooks, installed separately by InitLogManager, close the file.
 * The lock is not recursive, so nothing may log to the engine or call the getters while holding
 * it.
 */
#include "shell/GameLogManager.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fmt/format.h>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "StrikeCore/Log.h"
#include "engine/Application.h"
#include "engine/Paths.h"
#include "engine/Platform.h"

namespace zanvel {

namespace {

struct SessionState {
    std::string sessionFileName;
    std::filesystem::path sessionFilePath;
    std::int32_t logId = 0;
    std::filesystem::path logsFolder;
    // The session lock: guards the writer, so lines and blocks of different threads never interleave.
    std::mutex sessionLock;
    // Empty before the file is opened and after it is closed or has failed; messages arriving then
    // are dropped.
    std::optional<StrikeCore::LogFile> sessionWriter;
};

// Never destroyed: threads that still log while the process exits find it intact.
SessionState& Session() {
    static SessionState* const state = new SessionState;
    return *state;
}

// One flag guards the event subscription, the other the process hooks, as the two are set up by
// different calls.
std::once_flag startOnce;
std::once_flag initOnce;
std::terminate_handler previousTerminate = nullptr;

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, whereas localtime shares one buffer between threads.
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

// 32-bit FNV-1a.
std::int32_t Hash32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // Without the cast a byte above 127 could be sign-extended where char is signed and alter
        // the upper 24 bits as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Hashes from 2147483648 up turn negative, so a log ID may carry a minus sign.
    return static_cast<std::int32_t>(hash);
}

void AppendLine(fmt::memory_buffer& out, std::string_view line) {
    out.append(line);
    out.push_back('\n');
}

// Writes under the session lock. A file that cannot take a write is closed, with one note on standard
// error; the engine's log cannot carry that note, as it would come straight back here.
void WriteLocked(SessionState& state, const fmt::memory_buffer& text) {
    if (!state.sessionWriter) return;
    try {
        state.sessionWriter->Write(std::string_view(text.data(), text.size()));
    } catch (const std::system_error& e) {
        state.sessionWriter.reset();
        std::fprintf(stderr, "Session log closed: %s\n", e.what());
    }
}

void OnProcessExit() {
    // The core log is shut down while the file is still open, so that whatever it still passes to
    // the engine's log can be written.
    StrikeCore::Log::Shutdown();
    GameLogManager::CloseSessionLog();
}

void OnTerminate() {
    // Logged before the file closes, so the exception that ended the process can reach the session
    // log. Terminate may also be called without an exception, hence the check.
    if (const std::exception_ptr exception = std::current_exception()) engine::Debug::LogException(exception);
    OnProcessExit();
    if (previousTerminate != nullptr) previousTerminate();
    // Reached when there was no earlier handler or it returned; a terminate handler must not
    // return.
    std::abort();
}

}  // namespace

void GameLogManager::InitLogManager() {
    // A second set_terminate would hand back OnTerminate itself as the previous handler, and it
    // would then call itself without end.
    std::call_once(initOnce, [] {
        std::atexit(OnProcessExit);
        previousTerminate = std::set_terminate(OnTerminate);
    });
}

void GameLogManager::StartSessionLog() {
    // Once per data folder: the boot calls this twice, and a process that moves to another data folder
    // (tests) logs into that folder's own session file.
    SessionState& state = Session();
    const std::filesystem::path logsFolder = engine::Paths::DataFolder() / "Logs";
    {
        // The scope ends the lock before anything below logs; the event leads to WriteLogMessage,
        // which takes the same mutex and would deadlock.
        std::lock_guard lock(state.sessionLock);
        if (state.sessionWriter && state.logsFolder == logsFolder) return;
    }
    try {
        std::filesystem::create_directories(logsFolder);
        const std::tm now = LocalNow();
        const std::int32_t logId =
            Hash32(engine::SystemInfo::deviceUniqueIdentifier() +
                   fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.tm_year + 1900, now.tm_mon + 1,
                               now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec));
        {
            std::lock_guard lock(state.sessionLock);
            // Both are stored before OpenSessionFile runs, which reads them back through the
            // getters for the file's place and its header.
            state.logsFolder = logsFolder;
            state.logId = logId;
        }
        // On the first start this comes before the subscription and the file, so the file gets the
        // ID from its header instead.
        engine::Debug::Log(fmt::format("Log ID: {0}", logId));
        // Subscribed once per process: a second subscription would write each message twice.
        std::call_once(startOnce, [] { engine::Debug::logMessageReceivedThreaded.Add(&GameLogManager::WriteLogMessage); });
        OpenSessionFile();
    } catch (const std::exception& e) {
        // A failure is reported but not passed on, so the caller carries on without a new session
        // file.
        engine::Debug::LogError(fmt::format("Could not start the session log: {}", e.what()));
    }
}

std::string GameLogManager::SessionFileName(const std::tm& localTime) {
    // Twelve-hour clock without a day half: hour 0 and hour 12 both give 12, and 15:04:09 becomes
    // "03-04-09". Two sessions twelve hours apart can thus ask for the same name, which
    // CreateSessionFile resolves.
    const int hour12 = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
    return fmt::format("Session-{}-{}-{}_{:02}-{:02}-{:02}.log", localTime.tm_year + 1900, localTime.tm_mon + 1,
                       localTime.tm_mday, hour12, localTime.tm_min, localTime.tm_sec);
}

// Lets the creation itself find out whether a name is taken, so two processes cannot both claim it
// between a check and an open. "a.log" is followed by "a_2.log", then "a_3.log".
GameLogManager::SessionFile GameLogManager::CreateSessionFile(const std::filesystem::path& folder,
                                                              const std::string& name) {
    const std::filesystem::path plain(name);
    const std::string stem = plain.stem().string();
    const std::string extension = plain.extension().string();
    for (int copy = 1;; ++copy) {
        const std::filesystem::path path = folder / (copy == 1 ? name : fmt::format("{}_{}{}", stem, copy, extension));
        try {
            return {path, StrikeCore::LogFile(path, StrikeCore::LogFile::Mode::CreateNew)};
        } catch (const std::system_error& e) {
            // Only a taken name is worth another try; other errors, such as a denied folder, would
            // repeat for each name. The limit ends the search at copy 1000.
            if (e.code() != std::errc::file_exists || copy >= 1000) throw;
        }
    }
}

void GameLogManager::OpenSessionFile() {
    SessionState& state = Session();
    state.sessionFileName = SessionFileName(LocalNow());
    SessionFile created = CreateSessionFile(GetLogsFolder(), state.sessionFileName);
    // The header goes in before the file is handed to the writers, so it is always first.
    created.file.Write(SessionHeader());
    // Taken only now because SessionHeader and GetLogsFolder lock the same mutex themselves.
    std::lock_guard lock(state.sessionLock);
    // The file created may carry a number, so its real name replaces the requested one.
    state.sessionFileName = created.path.filename().string();
    state.sessionFilePath = created.path;
    // Replaces a writer still open for an earlier data folder; from here on messages land in the
    // new file.
    state.sessionWriter.emplace(std::move(created.file));
}

std::string GameLogManager::SessionHeader() {
    using engine::SystemInfo;
    fmt::memory_buffer header;
    AppendLine(header, fmt::format("Log ID: {0}", GetLogId()));
    AppendLine(header, " ");
    AppendLine(header, "----Info----");
    AppendLine(header, "Game Version: " + engine::Application::version());
    AppendLine(header, "Operating System: " + SystemInfo::operatingSystem());
    AppendLine(header, fmt::format("CPU: {0}, Count: {1}, Frequency: {2} MHz", SystemInfo::processorType(),
                                   SystemInfo::processorCount(), SystemInfo::processorFrequency()));
    AppendLine(header, fmt::format("GPU: {0}, Driver Version: {1}, VRAM: {2} MBs", SystemInfo::graphicsDeviceName(),
                                   SystemInfo::graphicsDeviceVersion(), SystemInfo::graphicsMemorySize()));
    AppendLine(header, fmt::format("RAM: {0} MBs", SystemInfo::systemMemorySize()));
    AppendLine(header, fmt::format("Renderer: {0}", SystemInfo::graphicsDeviceType()));
    const std::vector<std::string>& args = engine::Application::commandLineArgs();
    if (args.size() > 1) {
        AppendLine(header, "Startup Parameters:");
        // Starts at 1 because argument 0 is by convention the program itself.
        for (std::size_t i = 1; i < args.size(); ++i) AppendLine(header, args[i]);
    }
    AppendLine(header, "------------");
    AppendLine(header, " ");
    return fmt::to_string(header);
}

// Runs on whichever thread logged the message. Plain messages and warnings take one line; the
// other types get a framed block with their stack trace. The text is formatted before the lock is
// taken, which keeps the wait of other threads short, and is written in one piece.
void GameLogManager::WriteLogMessage(const std::string& text, const std::string& stackTrace, engine::LogType type) {
    SessionState& state = Session();
    const std::string_view name = engine::LogTypeName(type);
    fmt::memory_buffer out;
    if (type == engine::LogType::Warning || type == engine::LogType::Log) {
        fmt::format_to(fmt::appender(out), "[{0}] {1}\n", name, text);
    } else {
        fmt::format_to(fmt::appender(out), " \n----{0}----\n{1}\nStacktrace: {2}\n----{0}----\n \n", name, text,
                       stackTrace);
    }
    std::lock_guard lock(state.sessionLock);
    WriteLocked(state, out);
}

// May be called repeatedly, as resetting an empty writer does nothing. The path and ID stay
// readable afterwards.
void GameLogManager::CloseSessionLog() {
    SessionState& state = Session();
    std::lock_guard lock(state.sessionLock);
    state.sessionWriter.reset();
}

std::filesystem::path GameLogManager::GetLogsFolder() {
    SessionState& state = Session();
    std::lock_guard lock(state.sessionLock);
    // The getters return copies made under the lock; a reference would be read after its release,
    // while another thread may be changing the value.
    return state.logsFolder;
}

std::filesystem::path GameLogManager::GetSessionFilePath() {
    SessionState& state = Session();
    std::lock_guard lock(state.sessionLock);
    // Empty until the first session file has been opened.
    return state.sessionFilePath;
}

std::int32_t GameLogManager::GetLogId() {
    SessionState& state = Session();
    std::lock_guard lock(state.sessionLock);
    return state.logId;
}

}  // namespace zanvel
