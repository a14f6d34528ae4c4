#include "StrikeCore/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace StrikeCore {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// Removes the temporary file unless the rename took it over.
struct TemporaryFile {
    std::string path;
    int fd = -1;
    bool committed = false;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!committed) ::unlink(path.c_str());
    }
};

}  // namespace

void AtomicFile::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    TemporaryFile temp;
    temp.path = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    temp.fd = ::mkstemp(temp.path.data());
    if (temp.fd < 0) {
        temp.committed = true;  // nothing was created
        Fail("cannot create a temporary file for", path, errno);
    }

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(temp.fd, mode);

    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(temp.fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path, errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(temp.fd) != 0) Fail("cannot flush", path, errno);
    const int closeResult = ::close(temp.fd);
    temp.fd = -1;
    if (closeResult != 0) Fail("cannot close", path, errno);
    if (::rename(temp.path.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
    temp.committed = true;

    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void AtomicFile::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace StrikeCore
