#pragma once
// Time stamps as the song cache stores them: 64 bits, a count of 100-nanosecond ticks since
// 0001-01-01 00:00 in bits 0 to 61 and the kind of time in bits 62 and 63. The cache keeps local
// times, written as their UTC tick count with bit 63 set.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zanvel {

struct CacheTimeStamp {
    using TimePoint = std::chrono::system_clock::time_point;

    static std::int64_t ToBinary(TimePoint time);
    static TimePoint FromBinary(std::int64_t binary);
    // The last write time of a file in the stored form; none when the file cannot be reached.
    static std::optional<std::int64_t> OfFile(const std::filesystem::path& path);
    static TimePoint LastWriteTime(const std::filesystem::path& path);
    // Local midnight of the day `time` falls on.
    static TimePoint LocalDate(TimePoint time);
};

}  // namespace zanvel
