/*
 * Runs one request as a coroutine and turns the answer into newerAvailable and downloadLink.
 * UseService has to come before Start, which reads the address and the disabled flag once. Check
 * fetches and parses the description, then Compare weighs its version against the current numbers.
 * A failed request, malformed text or unusable version is logged and leaves both results as they
 * were.
 */
#include "menus/BuildCheck.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "engine/Debug.h"
#include "web/WebRequest.h"

namespace zanvel {

bool BuildCheck::IsProjectLink(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F; })) {
        return false;
    }
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string host(authority);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host == ProjectHost || host == std::string(ProjectHost) + ":443";
}

void BuildCheck::UseService(const std::string& address) {
    if (address.empty()) {
        // The flag outranks a versionUrl already set in the scene, which stays in place but is not
        // requested.
        checkDisabled = true;
        return;
    }
    // Adds the slash only when missing: "host" and "host/" both give "host/json/version.json".
    versionUrl = address.back() == '/' ? address + VersionPath : address + "/" + VersionPath;
}

void BuildCheck::Start() {
    if (checkDisabled || versionUrl.empty()) {
        SetEnabled(false);
        return;
    }
    StartRoutine(Check());
}

engine::Routine BuildCheck::Check() {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(versionUrl);
    request->SetTimeout(15);
    request->SetMaxBodyBytes(MaxDocumentBytes);
    request->SendWebRequest();
    // The request stays alive in this frame; the wait holds only a plain pointer to it.
    co_await engine::WaitUntil{[pending = request.get()] { return pending->isDone(); }};
    finished = true;
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning("Build check failed: " + request->error());
        co_return;
    }
    try {
        latest = BuildVersion::FromJson(request->text());
    } catch (const std::exception& error) {
        // Parsing errors end here, so latest stays empty and Compare is not reached.
        engine::Debug::LogWarning(std::string("Build check got a malformed description: ") + error.what());
        co_return;
    }
    co_await engine::NextFrame{};
    Compare();
}

void BuildCheck::Compare() {
    if (!latest) return;
    const std::optional<VersionNumbers> numbers = latest->Numbers();
    if (!numbers) {
        engine::Debug::LogWarning("Build check got a version that is not one: " + latest->version);
        return;
    }
    if (!BuildVersion::IsNewer(*numbers, {currentMajor, currentMinor, currentPatch})) return;
    newerAvailable = true;
    engine::Debug::Log("Build check: version " + latest->version + " is newer");
    if (IsProjectLink(latest->download)) {
        downloadLink = latest->download;
    } else {
        engine::Debug::LogWarning("Build check ignores a download link outside the project's site: " + latest->download);
        // A refused link does not withdraw the update: newerAvailable is already true, and only
        // the address falls back.
        downloadLink = DownloadPage;
    }
}

}  // namespace zanvel
