#pragma once
// The per-run session log: once started, every message of the engine's log, from any thread, is also
// written to Logs/Session-<date>_<time>.log in the data folder, after a header that describes the run
// and the device. Lines are written straight to the file, so it is complete whenever the process ends;
// at exit (and at a fatal error) Log's queue is written out first.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "StrikeCore/LogFile.h"
#include "engine/Debug.h"

namespace zanvel {

class GameLogManager {
public:
    // Arranges for Log to be flushed and the session log closed when the process exits or terminates.
    static void InitLogManager();
    // Starts the session log; a second call does nothing. A failure (a data folder that cannot be
    // written) is reported on the engine's log and the run goes on without the file.
    static void StartSessionLog();
    // Empty before the session log is started.
    static std::filesystem::path GetLogsFolder();
    static std::filesystem::path GetSessionFilePath();
    static std::int32_t GetLogId();
    static void CloseSessionLog();

    // One message of the engine's log: "[Log] text" or "[Warning] text"; errors, asserts and exceptions
    // as a block with the stack trace. Dropped while no session file is open.
    static void WriteLogMessage(const std::string& text, const std::string& stackTrace, engine::LogType type);

    // "Session-2024-3-5_02-07-09.log" for 14:07:09 on 5 March 2024 (the hour on the 12-hour clock).
    static std::string SessionFileName(const std::tm& localTime);
    struct SessionFile {
        std::filesystem::path path;
        StrikeCore::LogFile file;
    };
    // Creates the file `name` in `folder`; when that name is taken, the first free one of name_2,
    // name_3, ... (before the extension), so an earlier session log is never overwritten. Throws
    // std::system_error when no file can be created.
    static SessionFile CreateSessionFile(const std::filesystem::path& folder, const std::string& name);

private:
    static void OpenSessionFile();
    // The header lines: Log ID, the game and device facts, the command line's arguments.
    static std::string SessionHeader();
};

}  // namespace zanvel
