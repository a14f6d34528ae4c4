#pragma once
// A log file written straight to the operating system: every Write is in the file when it returns, so
// lines survive the process ending abruptly and need no flush at exit.
#include <filesystem>
#include <string_view>

namespace StrikeCore {

class LogFile {
public:
    enum class Mode {
        Append,     // created when missing, existing content kept, every write at the end
        CreateNew,  // fails with std::errc::file_exists when the file is already there
    };

    LogFile() = default;
    // Throws std::system_error when the file cannot be opened.
    LogFile(const std::filesystem::path& path, Mode mode);
    LogFile(LogFile&& other) noexcept;
    LogFile& operator=(LogFile&& other) noexcept;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    bool isOpen() const { return fd_ >= 0; }
    // Writes all of the bytes; throws std::system_error when the file cannot take them.
    void Write(std::string_view bytes);
    void Close();

private:
    int fd_ = -1;
};

}  // namespace StrikeCore
