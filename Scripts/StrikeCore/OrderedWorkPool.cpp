#include "StrikeCore/OrderedWorkPool.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace StrikeCore {

namespace {
// More threads than this only wait on the disk and each other.
constexpr unsigned MaxWorkers = 64;
}  // namespace

unsigned WorkerThreadCount() {
    if (const char* jobs = std::getenv("ZANVEL_JOBS")) {
        const std::string_view text(jobs);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value > 0) return std::min(value, MaxWorkers);
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, MaxWorkers);
}

}  // namespace StrikeCore
