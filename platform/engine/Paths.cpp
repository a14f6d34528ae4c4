#include "engine/Paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <system_error>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path assetsOverride;
AtomicWriteHook atomicWriteHook;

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

namespace {

// A save's temporary file is named after its target: ".settings.ini.zanvel-save-" and six random
// characters, so the stale ones of a target, and only files this game made, can be found again.
constexpr std::string_view kTemporaryMarker = ".zanvel-save-";
constexpr std::size_t kRandomLength = 6;  // mkostemp's "XXXXXX"

std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(kTemporaryMarker);
}

bool IsRandomPart(std::string_view text) {
    if (text.size() != kRandomLength) return false;
    for (char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

// "." + a target name + the marker + the random part.
bool IsTemporaryName(std::string_view name) {
    if (name.size() < 2 + kTemporaryMarker.size() + kRandomLength || name.front() != '.') return false;
    const std::size_t marker = name.size() - kRandomLength - kTemporaryMarker.size();
    return name.substr(marker, kTemporaryMarker.size()) == kTemporaryMarker &&
           IsRandomPart(name.substr(name.size() - kRandomLength));
}

// A live save holds an exclusive lock on its temporary file from its creation to the rename, and
// the lock goes with the process that held it. So a temporary file whose lock can be taken belongs
// to a save that died; one that is locked (by another process, or another save of this process,
// which opened it separately) is left alone.
bool RemoveIfStale(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The name must still be this file: a save that has just finished renamed it away.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            removed = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

// Removes the stale temporary files in the folder whose names pass the filter.
template <class Filter>
std::size_t RemoveStale(const fs::path& folder, Filter&& matches) {
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryName(name) && matches(name) && RemoveIfStale(it->path())) ++removed;
    }
    return removed;
}

// Creates the temporary file and takes its lock. A cleanup may remove the name between the two
// steps; the file then has no link left and a new one is made.
int CreateLockedTemporary(std::string& path, const fs::path& folder, const std::string& prefix) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        path = (folder / (prefix + std::string(kRandomLength, 'X'))).string();
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // A file system without locks leaves the file unlocked; a cleanup cannot lock it either
        // then, so it never removes it.
        ::flock(fd, LOCK_EX);
        struct stat created {};
        if (::fstat(fd, &created) != 0 || created.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

void IgnoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

std::size_t RemoveStaleTemporaryFiles(const fs::path& folder, bool recursive) {
    std::size_t removed = RemoveStale(folder, [](const std::string&) { return true; });
    if (!recursive) return removed;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError))
            removed += RemoveStale(it->path(), [](const std::string&) { return true; });
    }
    return removed;
}

bool IsTemporaryFileName(std::string_view name) { return IsTemporaryName(name); }

void SetAtomicWriteHook(AtomicWriteHook hook) { atomicWriteHook = std::move(hook); }

namespace {

// Runs the test hook before a step; a step it refuses fails as on a full disk.
void BeforeStep(AtomicWriteStep step, const fs::path& target) {
    if (atomicWriteHook && !atomicWriteHook(step, target)) {
        errno = ENOSPC;
        Fail("cannot complete the save of", target);
    }
}

}  // namespace

// The data goes to a temporary file in the same folder, is flushed to disk and renamed over the old file,
// so a crash or a full disk never leaves half a file. The replaced file's permissions are kept. Stale
// temporary files of the same target, left by saves that were killed, are removed first, so a crash
// loop leaves at most one behind per target.
void WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    IgnoreFileSizeSignal();
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = TemporaryPrefix(target);
    RemoveStale(folder, [&](const std::string& name) {
        return name.size() == prefix.size() + kRandomLength && name.starts_with(prefix);
    });

    BeforeStep(AtomicWriteStep::CreateTemporary, target);
    // Removes the temporary file unless the rename took it over.
    struct TemporaryFile {
        std::string path;
        int fd = -1;
        bool committed = false;
        ~TemporaryFile() {
            if (!committed) ::unlink(path.c_str());
            if (fd >= 0) ::close(fd);  // after the unlink, so no cleanup sees it unlocked first
        }
    } temp;
    temp.fd = CreateLockedTemporary(temp.path, folder, prefix);
    if (temp.fd < 0) {
        temp.committed = true;  // nothing was created
        Fail("cannot create a temporary file for", target);
    }

    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(temp.fd, mode);

    BeforeStep(AtomicWriteStep::Write, target);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(temp.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot write", target);
        if (n == 0) {
            errno = ENOSPC;  // a write that makes no progress is a full disk
            Fail("cannot write", target);
        }
        written += static_cast<std::size_t>(n);
    }
    BeforeStep(AtomicWriteStep::Flush, target);
    if (::fsync(temp.fd) != 0) Fail("cannot flush", target);
    BeforeStep(AtomicWriteStep::Rename, target);
    // The rename happens while the lock is held, so no cleanup can take the file in between.
    if (::rename(temp.path.c_str(), target.c_str()) != 0) Fail("cannot replace", target);
    temp.committed = true;  // the file is closed with the object; its data is on disk already

    // Make the rename itself durable.
    if (atomicWriteHook) atomicWriteHook(AtomicWriteStep::FlushFolder, target);  // its failure goes unreported too
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace engine
