/*
 * Reads the run's options from environment variables and keeps one set for the whole process.
 * FromEnvironment goes through the variables and throws on the first malformed one. Current calls
 * it on first use and falls back to defaults if it throws, while SetCurrent puts a ready set in
 * its place.
 */
#include "engine/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

// A variable set to empty text counts as unset.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// A non-negative, finite number in the invariant form ("0.016").
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "0.016s" is refused. from_chars ignores the locale and
    // accepts no leading space or plus sign.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void Invalid(const char* name, const std::string& value, const char* expected) {
    throw std::invalid_argument(std::string(name) + "=\"" + value + "\" is not valid: expected " + expected);
}

constexpr const char* ScreenshotForm = "SECONDS:FILE.png[,SECONDS:FILE.png...]";

// "SECONDS:FILE" entries separated by commas; the first colon of an entry ends its time.
std::vector<ScheduledScreenshot> ParseScreenshots(const std::string& text) {
    std::vector<ScheduledScreenshot> shots;
    std::size_t start = 0;
    // With <=, a trailing comma leaves one empty entry, which is refused: "1:a.png," has 8
    // characters and the second round starts at 8.
    while (start <= text.size()) {
        // Without a further comma this is the text's size, so the next start lies past the end and
        // the loop stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = std::string_view(text).substr(start, comma - start);
        // Later colons belong to the file: "2:C:/a.png" gives 2 seconds and C:/a.png. A comma
        // cannot be part of a file name here.
        const std::size_t colon = entry.find(':');
        const auto seconds = colon == std::string_view::npos ? std::nullopt : ParseSeconds(entry.substr(0, colon));
        if (!seconds || colon + 1 >= entry.size()) Invalid("ZANVEL_SCREENSHOT", text, ScreenshotForm);
        shots.push_back({*seconds, std::filesystem::path(std::string(entry.substr(colon + 1)))});
        start = comma + 1;
    }
    return shots;
}

std::optional<RunOptions>& Stored() {
    static std::optional<RunOptions> stored;
    return stored;
}

}  // namespace

RunOptions RunOptions::FromEnvironment() {
    RunOptions options;
    // Any value other than "0" turns this on.
    if (auto headless = Env("ZANVEL_HEADLESS")) options.headless = *headless != "0";
    if (auto dt = Env("ZANVEL_FRAME_DT")) {
        auto seconds = ParseSeconds(*dt);
        // ParseSeconds lets 0 through, but a frame of 0 seconds would never advance time.
        if (!seconds || *seconds <= 0) Invalid("ZANVEL_FRAME_DT", *dt, "a frame time in seconds above 0");
        options.frameDelta = seconds;
    }
    if (auto quit = Env("ZANVEL_QUIT_ON_SCENE")) {
        // The last colon splits the text: "A:B:3" gives the name A:B and 3 seconds, while "A:B" is
        // refused because B is not a number.
        const size_t colon = quit->rfind(':');
        // With no colon, npos makes this the whole text.
        std::string name = quit->substr(0, colon);
        if (colon != std::string::npos) {
            auto seconds = ParseSeconds(std::string_view(*quit).substr(colon + 1));
            if (!seconds) Invalid("ZANVEL_QUIT_ON_SCENE", *quit, "NAME or NAME:SECONDS");
            options.quitAfterSeconds = *seconds;
        }
        // Catches ":3", which has a time but no name.
        if (name.empty()) Invalid("ZANVEL_QUIT_ON_SCENE", *quit, "NAME or NAME:SECONDS");
        options.quitOnScene = std::move(name);
    }
    if (auto script = Env("ZANVEL_INPUT_SCRIPT")) options.inputScript = *script;
    if (auto shots = Env("ZANVEL_SCREENSHOT")) options.screenshots = ParseScreenshots(*shots);
    if (auto only = Env("ZANVEL_DRAW_CAPTURED_ONLY")) {
        if (*only != "0" && *only != "1") Invalid("ZANVEL_DRAW_CAPTURED_ONLY", *only, "0 or 1");
        options.drawCapturedOnly = *only == "1";
    }
    if (auto url = Env("ZANVEL_SERVICES_URL")) options.servicesUrl = *url;
    if (auto url = Env("ZANVEL_NEWS_URL")) options.newsUrl = *url;
    if (auto url = Env("ZANVEL_CONTENT_URL")) options.contentUrl = *url;
    if (auto url = Env("ZANVEL_ONLINE_URL")) options.onlineUrl = *url;
    if (auto url = Env("ZANVEL_UPNP_GATEWAY")) options.upnpGateway = *url;
    if (auto url = Env("ZANVEL_PRIVACY_URL")) options.privacyUrl = *url;
    if (auto popup = Env("ZANVEL_FIRST_RUN_POPUP")) {
        if (*popup != "0" && *popup != "1") Invalid("ZANVEL_FIRST_RUN_POPUP", *popup, "0 or 1");
        options.firstRunPopup = *popup == "1";
    }
    return options;
}

const RunOptions& RunOptions::Current() {
    auto& stored = Stored();
    if (!stored) {
        try {
            stored = FromEnvironment();
        } catch (const std::invalid_argument&) {
            // One malformed value resets all the options to their defaults; headless alone is read
            // again, by the same rule as above.
            stored = RunOptions{};
            stored->headless = Env("ZANVEL_HEADLESS").value_or("0") != "0";
        }
    }
    return *stored;
}

// Called before the first Current, this keeps the environment from being read there at all.
void RunOptions::SetCurrent(RunOptions options) { Stored() = std::move(options); }

}  // namespace engine
