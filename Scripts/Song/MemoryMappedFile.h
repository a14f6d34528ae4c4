#pragma once
// A whole file mapped read-only into memory. Views over it are bounds-checked spans; whoever
// reads from a view keeps the mapping alive by holding its shared pointer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace zanvel {

class MemoryMappedFile {
public:
    // Throws std::system_error when the file cannot be opened or mapped. An empty file gives an
    // empty mapping.
    static std::shared_ptr<const MemoryMappedFile> Open(const std::filesystem::path& path);

    ~MemoryMappedFile();
    MemoryMappedFile(const MemoryMappedFile&) = delete;
    MemoryMappedFile& operator=(const MemoryMappedFile&) = delete;

    std::uint64_t Size() const { return size_; }
    std::span<const std::uint8_t> Bytes() const { return {data_, static_cast<std::size_t>(size_)}; }
    // True when (offset, size) lies inside the file, without overflow.
    bool Contains(std::uint64_t offset, std::uint64_t size) const { return offset <= size_ && size <= size_ - offset; }
    // The bytes at (offset, size); the caller checks Contains first.
    std::span<const std::uint8_t> View(std::uint64_t offset, std::uint64_t size) const {
        return Bytes().subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }

private:
    MemoryMappedFile(const std::uint8_t* data, std::uint64_t size) : data_(data), size_(size) {}
    const std::uint8_t* data_;
    std::uint64_t size_;
};

}  // namespace zanvel
