#pragma once
// Song lists the server has received, kept on disk by their checksum, so a peer that comes back
// with the same library need not send its list again. One file per list, named by the checksum as
// 32 upper-case hex digits: a little-endian int32 song count, then that many 16-byte song hashes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZVNet {

class IHashCache {
public:
    virtual ~IHashCache() = default;
    virtual bool Enabled() const = 0;
    virtual std::optional<std::vector<std::uint8_t>> TryGetKey(const std::string& key) = 0;
    virtual void SetValue(const std::string& key, std::span<const std::uint8_t> bytes) = 0;
    virtual bool ContainsKey(const std::string& key) const = 0;
};

class HashDiskCache final : public IHashCache {
public:
    // A file larger than this is no list the server would have written.
    static constexpr std::uintmax_t maxFileBytes = 4 + 16u * 250000u;

    // Creates the folder when it is missing; the cache stays off when that fails.
    explicit HashDiskCache(std::filesystem::path folder);

    bool Enabled() const override { return enabled_; }
    // Keys other than 32 upper-case hex digits are never looked up or written, so no key can name
    // another file.
    std::optional<std::vector<std::uint8_t>> TryGetKey(const std::string& key) override;
    void SetValue(const std::string& key, std::span<const std::uint8_t> bytes) override;
    bool ContainsKey(const std::string& key) const override;

    static bool IsKey(const std::string& key);

private:
    std::filesystem::path folder_;
    bool enabled_ = false;
};

}  // namespace ZVNet
