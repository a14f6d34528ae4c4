/*
 * Each entry is one file in a single folder, and a key passes IsKey before it is joined to the
 * folder path. Reading starts with ContainsKey, so a disabled cache, a malformed key and an absent
 * file all give the same empty result. Failures while loading or saving are logged and end here,
 * so a caller sees a miss or an entry that was not stored, not an exception.
 */
#include "Networking/Server/HashDiskCache.h"

#include <algorithm>
#include <system_error>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/Log.h"
#include "StrikeCore/TextFile.h"

namespace ZVNet {

namespace {

constexpr std::string_view LogName = "DiskHashCache";

}  // namespace

HashDiskCache::HashDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) StrikeCore::Log::LogError(LogName, "Failed to initialize disk HashCache Provider: " + error.message());
    // Off when the path names something other than a folder, such as a plain file.
    enabled_ = std::filesystem::is_directory(folder_, error);
}

bool HashDiskCache::IsKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

bool HashDiskCache::ContainsKey(const std::string& key) const {
    std::error_code error;
    return enabled_ && IsKey(key) && std::filesystem::is_regular_file(folder_ / key, error);
}

std::optional<std::vector<std::uint8_t>> HashDiskCache::TryGetKey(const std::string& key) {
    if (!ContainsKey(key)) return std::nullopt;
    try {
        const std::filesystem::path file = folder_ / key;
        // Checked before reading, so an oversized file is not loaded into memory; the throw
        // becomes a logged miss below.
        if (std::filesystem::file_size(file) > maxFileBytes) throw std::runtime_error("the file is too large");
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(file);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    } catch (const std::exception& failure) {
        StrikeCore::Log::LogError(LogName, "Failed to load hashcache key " + key + ": " + failure.what());
        return std::nullopt;
    }
}

void HashDiskCache::SetValue(const std::string& key, std::span<const std::uint8_t> bytes) {
    if (!enabled_ || !IsKey(key)) return;
    try {
        StrikeCore::AtomicFile::WriteAllBytes(folder_ / key, bytes);
    } catch (const std::exception& failure) {
        StrikeCore::Log::LogError(LogName, "Failed to save hashcache key " + key + ": " + failure.what());
    }
}

}  // namespace ZVNet
