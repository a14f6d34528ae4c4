/*
 * Owns one POSIX file descriptor for writing, with -1 meaning closed. Moves hand the descriptor
 * over and leave -1 behind, so two objects never close the same one.
 */
#include "StrikeCore/LogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace StrikeCore {

LogFile::LogFile(const std::filesystem::path& path, Mode mode) {
    // With O_CREAT, O_EXCL makes the existence check and the creation one atomic step.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_EXCL);
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open log file " + path.string());
}

LogFile::LogFile(LogFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
    // Without this check a self-move would close the file and keep -1.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

LogFile::~LogFile() { Close(); }

void LogFile::Write(std::string_view bytes) {
    if (fd_ < 0) throw std::system_error(std::make_error_code(std::errc::bad_file_descriptor), "log file is closed");
    // A write may take only part: if 60 of 100 bytes go out, the next round sends the other 40.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "cannot write log file");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LogFile::Close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace StrikeCore
