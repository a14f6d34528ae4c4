/*
 * Opens a regular file, maps it read-only and hands out a shared object whose destructor unmaps
 * it. The descriptor lives only inside Open; each failure after opening goes through one helper
 * that closes it and throws.
 */
#include "Song/MemoryMappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zanvel {

namespace {

// Closes `fd` (when open) and throws `error` with a message naming the file.
[[noreturn]] void Fail(int fd, int error, const char* what, const std::filesystem::path& path) {
    // `error` was copied from errno at the call, so this close cannot overwrite it.
    if (fd >= 0) ::close(fd);
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + path.string());
}

}  // namespace

std::shared_ptr<const MemoryMappedFile> MemoryMappedFile::Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(-1, errno, "cannot open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail(fd, errno, "cannot read the size of", path);
    if (!S_ISREG(info.st_mode)) Fail(fd, EINVAL, "not a regular file:", path);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    void* data = nullptr;
    // mmap rejects a length of zero, so an empty file keeps a null pointer and size 0; the
    // destructor makes the same test.
    if (size > 0) {
        data = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
        if (data == MAP_FAILED) Fail(fd, errno, "cannot map", path);
    }
    ::close(fd);  // the mapping stays valid without the descriptor
    return std::shared_ptr<const MemoryMappedFile>(new MemoryMappedFile(static_cast<const std::uint8_t*>(data), size));
}

MemoryMappedFile::~MemoryMappedFile() {
    if (size_ > 0) ::munmap(const_cast<std::uint8_t*>(data_), static_cast<std::size_t>(size_));
}

}  // namespace zanvel
