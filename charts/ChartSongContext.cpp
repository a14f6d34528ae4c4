/*
 * Keeps one provider function for the whole program and asks it again on every Current() call, so
 * callers get values of that moment.
 */
#include "charts/ChartSongContext.h"

#include <utility>

namespace zanvel {

namespace {
std::function<ChartSongContext()>& Provider() {
    // A function-local static is built on first use, so SetProvider also works during the start-up
    // of other static objects.
    static std::function<ChartSongContext()> provider;
    return provider;
}
}  // namespace

ChartSongContext ChartSongContext::Current() {
    const auto& provider = Provider();
    return provider ? provider() : ChartSongContext{};
}

void ChartSongContext::SetProvider(std::function<ChartSongContext()> provider) { Provider() = std::move(provider); }

}  // namespace zanvel
