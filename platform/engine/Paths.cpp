#include "engine/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <system_error>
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

void Paths::OverrideAssetsFolder(fs::path folder) { assetsOverride = std::move(folder); }

void WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                                       std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", temporary);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            Fail("cannot write", temporary);
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        Fail("cannot finish writing", temporary);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        Fail("cannot replace", target);
    }
}

}  // namespace engine
