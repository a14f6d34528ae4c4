/*
 * Holds the run state in one function-local static, built on first use and accessed without a
 * lock; Reset replaces all of it except the command line.
 */
#include "engine/Application.h"

namespace engine {

Event<> Application::quitting;

Application::State& Application::state() {
    static State s;
    return s;
}

void Application::Quit(int exitCode) {
    if (state().quitRequested) return;
    state().quitRequested = true;
    state().exitCode = exitCode;
}

std::string Application::version() { return "0.1.0"; }

void Application::Reset() {
    auto args = std::move(state().args);
    state() = State{};
    state().args = std::move(args);
}

}  // namespace engine
