#include "engine/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// A non-negative, finite number in the invariant form ("0.016").
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void Invalid(const char* name, const std::string& value, const char* expected) {
    throw std::invalid_argument(std::string(name) + "=\"" + value + "\" is not valid: expected " + expected);
}

std::optional<RunOptions>& Stored() {
    static std::optional<RunOptions> stored;
    return stored;
}

}  // namespace

RunOptions RunOptions::FromEnvironment() {
    RunOptions options;
    if (auto headless = Env("ZANVEL_HEADLESS")) options.headless = *headless != "0";
    if (auto dt = Env("ZANVEL_FRAME_DT")) {
        auto seconds = ParseSeconds(*dt);
        if (!seconds || *seconds <= 0) Invalid("ZANVEL_FRAME_DT", *dt, "a frame time in seconds above 0");
        options.frameDelta = seconds;
    }
    if (auto quit = Env("ZANVEL_QUIT_ON_SCENE")) {
        const size_t colon = quit->rfind(':');
        std::string name = quit->substr(0, colon);
        if (colon != std::string::npos) {
            auto seconds = ParseSeconds(std::string_view(*quit).substr(colon + 1));
            if (!seconds) Invalid("ZANVEL_QUIT_ON_SCENE", *quit, "NAME or NAME:SECONDS");
            options.quitAfterSeconds = *seconds;
        }
        if (name.empty()) Invalid("ZANVEL_QUIT_ON_SCENE", *quit, "NAME or NAME:SECONDS");
        options.quitOnScene = std::move(name);
    }
    if (auto script = Env("ZANVEL_INPUT_SCRIPT")) options.inputScript = *script;
    if (auto url = Env("ZANVEL_SERVICES_URL")) options.servicesUrl = *url;
    if (auto url = Env("ZANVEL_NEWS_URL")) options.newsUrl = *url;
    return options;
}

const RunOptions& RunOptions::Current() {
    auto& stored = Stored();
    if (!stored) {
        try {
            stored = FromEnvironment();
        } catch (const std::invalid_argument&) {
            stored = RunOptions{};
            stored->headless = Env("ZANVEL_HEADLESS").value_or("0") != "0";
        }
    }
    return *stored;
}

void RunOptions::SetCurrent(RunOptions options) { Stored() = std::move(options); }

}  // namespace engine
