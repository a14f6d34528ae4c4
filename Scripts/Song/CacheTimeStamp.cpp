#include "Song/CacheTimeStamp.h"

#include <ctime>

namespace zanvel {

namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::uint64_t TickBits = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t LocalKind = std::uint64_t{1} << 63;
}  // namespace

std::int64_t CacheTimeStamp::ToBinary(TimePoint time) {
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + UnixEpochTicks;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & TickBits) | LocalKind);
}

CacheTimeStamp::TimePoint CacheTimeStamp::FromBinary(std::int64_t binary) {
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & TickBits);
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks - UnixEpochTicks)));
}

std::optional<std::int64_t> CacheTimeStamp::OfFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return ToBinary(std::chrono::time_point_cast<TimePoint::duration>(std::chrono::file_clock::to_sys(written)));
}

CacheTimeStamp::TimePoint CacheTimeStamp::LastWriteTime(const std::filesystem::path& path) {
    const auto stamp = OfFile(path);
    return stamp ? FromBinary(*stamp) : TimePoint{};
}

CacheTimeStamp::TimePoint CacheTimeStamp::LocalDate(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace zanvel
