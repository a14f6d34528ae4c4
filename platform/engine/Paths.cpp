#include "engine/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path assetsOverride;

std::optional<fs::path> EnvPath(const char* name, bool mustBeAbsolute) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (mustBeAbsolute && !path.is_absolute()) return std::nullopt;
    return path;
}

fs::path Home() {
    if (auto home = EnvPath("HOME", true)) return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::temp_directory_path();
}

fs::path Created(fs::path folder) {
    std::error_code ignored;  // a folder that cannot be made fails later, where a file is opened
    fs::create_directories(folder, ignored);
    return folder;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

fs::path Paths::DataFolder() {
    if (auto dir = EnvPath("ZANVEL_DATA_DIR", false)) return *dir;
    if (auto xdg = EnvPath("XDG_DATA_HOME", true)) return *xdg / "Zanvel";
    return Home() / ".local" / "share" / "Zanvel";
}

fs::path Paths::PersistentFolder() {
    if (auto dir = EnvPath("ZANVEL_PERSISTENT_DIR", false)) return Created(*dir);
    if (auto xdg = EnvPath("XDG_CACHE_HOME", true)) return Created(*xdg / "Zanvel");
    return Created(Home() / ".cache" / "Zanvel");
}

fs::path Paths::TemporaryFolder() { return Created(fs::temp_directory_path() / "Zanvel"); }

fs::path Paths::ExecutableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

fs::path Paths::AssetsFolder() { return assetsOverride.empty() ? ExecutableFolder() / "assets" : assetsOverride; }

fs::path Paths::GeneratedAssetsFolder() { return ExecutableFolder() / "generated-assets"; }

void Paths::OverrideAssetsFolder(fs::path folder) { assetsOverride = std::move(folder); }

// The data goes to a temporary file in the same folder, is flushed to disk and renamed over the old file,
// so a crash or a full disk never leaves half a file. The replaced file's permissions are kept.
void WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    // Removes the temporary file unless the rename took it over.
    struct TemporaryFile {
        std::string path;
        int fd = -1;
        bool committed = false;
        ~TemporaryFile() {
            if (fd >= 0) ::close(fd);
            if (!committed) ::unlink(path.c_str());
        }
    } temp;
    temp.path = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    temp.fd = ::mkstemp(temp.path.data());
    if (temp.fd < 0) {
        temp.committed = true;  // nothing was created
        Fail("cannot create a temporary file for", target);
    }

    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(temp.fd, mode);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(temp.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("cannot write", target);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(temp.fd) != 0) Fail("cannot flush", target);
    const int closeResult = ::close(temp.fd);
    temp.fd = -1;
    if (closeResult != 0) Fail("cannot close", target);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) Fail("cannot replace", target);
    temp.committed = true;

    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace engine
