/*
 * Brings the icons, the online server list and the sources file up to date from the web, one stage
 * after another. StartUpdate lets an object begin the pass once; UpdateAllRoutine awaits the
 * stages, shows progress and raises the done flags at the end. The two lists go through Parse
 * functions that drop bad entries, and icon bytes go through KeepIcon, which checks their hash
 * before writing. Icon downloads run as side routines sharing a pending count and a set of failed
 * names; the icon list is written when that count is 0. A stage without an address does nothing.
 */
#include "services/RemoteIconAndSourceUpdater.h"

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "Song/HashUtil.h"
#include "StrikeCore/Digest.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/TextFile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/RunOptions.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "shell/Localizer.h"
#include "shell/WebDownloader.h"
#include "ui/Text.h"

namespace zanvel {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using StrikeCore::InvariantText;

namespace {

// Compares without regard to case. The pointer leads into `list` and holds while that list is
// unchanged; null means the name is not there.
const GameIconInfo* FindByName(const GameIconInfoContainer& list, std::string_view name) {
    for (const GameIconInfo& icon : list.icons) {
        if (InvariantText::ToLower(icon.name) == InvariantText::ToLower(name)) return &icon;
    }
    return nullptr;
}

// An empty address stays empty instead of becoming a bare path, and a slash is added only where
// needed: "a" and "a/" both give "a/servers".
std::string Joined(std::string address, std::string_view path) {
    if (address.empty()) return {};
    if (address.back() != '/') address += '/';
    return address.append(path);
}

}  // namespace

void RemoteIconAndSourceUpdater::Awake() {
    const engine::RunOptions& options = engine::RunOptions::Current();
    // Values set before Awake win over the run options.
    if (contentAddress.empty()) contentAddress = options.contentUrl;
    if (onlineAddress.empty()) onlineAddress = options.onlineUrl;
    if (folder.empty()) folder = GameUtils::GetGameDataFolder();
}

// The name becomes both a file name in the icon cache and part of a web address, so it must not
// lead to another folder: "Rock.PNG" passes, "a/b.png" fails on the slash and "../a.png" on its
// leading dot.
bool RemoteIconAndSourceUpdater::IsPlainIconName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    const std::string extension = InvariantText::ToLower(fs::path(std::string(name)).extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

std::optional<GameIconInfoContainer> RemoteIconAndSourceUpdater::ParseIconList(std::string_view text) {
    // With false as the last argument bad JSON does not throw but gives a discarded value, which
    // is not an array, so the result is none. An empty array is a valid list without icons.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_array()) return std::nullopt;
    GameIconInfoContainer list;
    for (const Json& entry : document) {
        if (list.icons.size() >= MaxIcons) break;
        if (!entry.is_object()) continue;
        GameIconInfo icon;
        if (entry.contains("name") && entry["name"].is_string()) icon.name = entry["name"].get<std::string>();
        // An entry without a hash stays in the list with an empty one; no digest equals that, so
        // KeepIcon refuses its download.
        if (entry.contains("sha1") && entry["sha1"].is_string()) icon.sha1 = entry["sha1"].get<std::string>();
        if (!IsPlainIconName(icon.name)) {
            engine::Debug::LogWarning(fmt::format("Icon list: the entry '{}' is not a plain image file name; skipped", icon.name));
            continue;
        }
        list.icons.push_back(std::move(icon));
    }
    return list;
}

// Splits at the last colon, so "host:2000" gives "host" and 2000; an earlier colon falls into the
// host and is refused there. The colon may not come first, so host.front() has a character to
// read.
bool RemoteIconAndSourceUpdater::IsServerAddress(std::string_view entry) {
    const std::size_t colon = entry.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 253) return false;
    const std::string_view host = entry.substr(0, colon);
    const std::string_view port = entry.substr(colon + 1);
    if (host.front() == '-' || host.front() == '.') return false;
    for (char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    }
    // Five digits at most keep value within 99999, so the int cannot overflow; 70000 gets past
    // this and fails the range test.
    if (port.empty() || port.size() > 5) return false;
    int value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

std::optional<std::vector<std::string>> RemoteIconAndSourceUpdater::ParseServerList(std::string_view text) {
    const Json document = Json::parse(text, nullptr, false);
    // The contains test comes before the [] because reading a missing key of a const document is
    // undefined.
    if (!document.is_object() || !document.contains("servers") || !document["servers"].is_array()) return std::nullopt;
    std::vector<std::string> list;
    for (const Json& entry : document["servers"]) {
        if (list.size() >= MaxServers) break;
        if (entry.is_string() && IsServerAddress(entry.get<std::string>())) list.push_back(entry.get<std::string>());
        else engine::Debug::LogWarning(fmt::format("Server list: '{}' is not a host:port address; skipped", entry.dump()));
    }
    return list;
}

std::string RemoteIconAndSourceUpdater::ContentUrl(std::string_view path) const { return Joined(contentAddress, path); }

void RemoteIconAndSourceUpdater::SetProgress(const char* titleKey) {
    if (progressTitle) progressTitle->text = Localizer::Instance().Translate(titleKey);
}

bool RemoteIconAndSourceUpdater::IsUpdated() const {
    // The global flag lets another updater object see that a pass has already finished in this
    // run.
    return updated || (GlobalVariables::instance && GlobalVariables::instance->remoteContentUpdated);
}

void RemoteIconAndSourceUpdater::StartUpdate(bool showPopup) {
    if (IsUpdated()) return;
    // A call during a running pass starts nothing; at most it brings up the popup of a pass begun
    // without it.
    if (started_) {
        if (popup && showPopup && !updated) popup->SetActive(true);
        return;
    }
    started_ = true;
    StartRoutine(UpdateAllRoutine(showPopup));
}

engine::Routine RemoteIconAndSourceUpdater::UpdateAllRoutine(bool showPopup) {
    if (popup) popup->SetActive(showPopup);
    busy = true;
    if (progressBody) progressBody->text = Localizer::Instance().Translate("Please Wait.");
    SetProgress("UPDATING ICONS...");
    co_await UpdateIconsRoutine();

    if (GlobalVariables* state = GlobalVariables::instance) {
        state->remoteContentRequested = true;
        state->LoadGameIcons();
    }
    SetProgress("UPDATING SERVER LIST...");
    co_await FetchServerListRoutine([this](std::vector<std::string> list) {
        // Reached only with a list that parsed; after a failed download both lists keep what they
        // had.
        servers = std::move(list);
        if (GlobalVariables::instance) GlobalVariables::instance->onlineServerList = servers;
    });

    SetProgress("UPDATING SOURCES...");
    co_await FetchSourcesRoutine(folder);

    // Marks that the pass has ended, not that each download worked: a stage that gets no usable
    // data logs or skips it and returns.
    updated = true;
    busy = false;
    if (GlobalVariables::instance) GlobalVariables::instance->remoteContentUpdated = true;
    if (popup) popup->SetActive(false);
}

void RemoteIconAndSourceUpdater::KeepIcon(const GameIconInfo& icon, const std::vector<std::uint8_t>& bytes) const {
    const std::string actual = HashUtil::ToHexString(StrikeCore::Digest::Sha1Of(bytes));
    // Compared before the write, so a wrong download leaves a cached icon as it was. Case is
    // ignored because hex digits can be spelled either way.
    if (InvariantText::ToLower(actual) != InvariantText::ToLower(icon.sha1)) {
        throw std::runtime_error(fmt::format("The icon {} does not match its SHA-1 (got {}); not kept", icon.name, actual));
    }
    engine::WriteFileAtomically(folder / IconCacheFolder / icon.name,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

engine::Routine RemoteIconAndSourceUpdater::UpdateIconsRoutine() {
    if (contentAddress.empty()) co_return;
    const fs::path cachePath = folder / IconListFile;
    const fs::path iconCache = folder / IconCacheFolder;
    std::error_code error;
    fs::create_directories(iconCache, error);

    std::optional<std::string> remoteText;
    co_await WebDownloader::DownloadText(
        ContentUrl(IconListFile), [&](const std::string& text) { remoteText = text; }, MaxListBytes);
    std::optional<GameIconInfoContainer> remote;
    if (remoteText) {
        remote = ParseIconList(*remoteText);
        if (!remote) engine::Debug::LogError("The downloaded icon list is not a list of icons.");
    }

    std::optional<GameIconInfoContainer> local;
    // The list from the last pass is the base for comparison; if it is absent or unreadable, the
    // one in the game's resources takes its place.
    if (fs::exists(cachePath, error)) {
        try {
            local = ParseIconList(StrikeCore::TextFile::ReadAllText(cachePath));
        } catch (const std::exception&) {
            local.reset();
        }
        if (!local) engine::Debug::LogWarning("Unable to read from local icon cache.");
    }
    if (!local) {
        if (const auto text = engine::Resources::LoadText("icons")) local = ParseIconList(*text);
    }
    if (!remote || !local) co_return;

    // The icons still downloading, and those that failed or were refused: the list kept on disk must
    // not claim them, or they would never be fetched again.
    auto pending = std::make_shared<int>(0);
    auto failed = std::make_shared<std::set<std::string>>();
    for (const GameIconInfo& icon : remote->icons) {
        const GameIconInfo* known = FindByName(*local, icon.name);
        const bool changed = known && InvariantText::ToLower(known->sha1) != InvariantText::ToLower(icon.sha1);
        const std::string stem = fs::path(icon.name).stem().string();
        // An icon is missing when neither the resources nor the cache has it. So a deleted cache
        // file is fetched again even with an unchanged hash, while a new entry whose icon is
        // already in the resources is not.
        const bool missing = !engine::Resources::Exists("Game Icons/" + stem) && !fs::exists(iconCache / icon.name, error);
        if (!changed && !missing) continue;
        while (WebDownloader::ActiveRequests >= MaxIconDownloads) co_await engine::NextFrame{};
        ++*pending;
        failed->insert(icon.name);  // until its bytes are kept
        // The lambda object is gone after this statement while the coroutine lives on, so it
        // captures nothing: what it needs is passed as parameters, which are kept in the
        // coroutine's own frame.
        StartRoutine([](RemoteIconAndSourceUpdater* self, GameIconInfo icon, std::shared_ptr<int> pending,
                        std::shared_ptr<std::set<std::string>> failed) -> engine::Routine {
            co_await WebDownloader::DownloadData(
                self->ContentUrl("icons/" + icon.name),
                [&](const std::vector<std::uint8_t>& bytes) {
                    try {
                        // A throw here skips the erase, so the name stays among the failed.
                        self->KeepIcon(icon, bytes);
                        failed->erase(icon.name);
                    } catch (const std::exception& e) {
                        engine::Debug::LogError(e.what());
                    }
                },
                MaxIconBytes);
            // Counts down whether or not the icon was kept, as the list writer below waits for 0.
            --*pending;
        }(this, icon, pending, failed));
    }
    // The list is written once the downloads have ended, so the pass goes on meanwhile.
    StartRoutine([](fs::path cachePath, std::string text, GameIconInfoContainer remote, GameIconInfoContainer local,
                    std::shared_ptr<int> pending, std::shared_ptr<std::set<std::string>> failed) -> engine::Routine {
        while (*pending > 0) co_await engine::NextFrame{};
        // If nothing failed, the downloaded text is saved just as it came.
        if (!failed->empty()) {
            Json kept = Json::array();
            // A failed icon keeps its earlier hash: with "aa" known and "bb" on the server, "aa"
            // is saved, so the next pass sees a difference and tries again. One without an earlier
            // entry is left out and fetched again because its file is missing.
            for (const GameIconInfo& icon : remote.icons) {
                const GameIconInfo* before = FindByName(local, icon.name);
                if (!failed->contains(icon.name)) kept.push_back({{"name", icon.name}, {"sha1", icon.sha1}});
                else if (before) kept.push_back({{"name", icon.name}, {"sha1", before->sha1}});
            }
            text = kept.dump();
        }
        try {
            engine::WriteFileAtomically(cachePath, text);
        } catch (const std::exception& e) {
            engine::Debug::LogError(fmt::format("The icon list could not be saved: {}", e.what()));
        }
    }(cachePath, std::move(*remoteText), std::move(*remote), std::move(*local), pending, failed));
}

engine::Routine RemoteIconAndSourceUpdater::FetchServerListRoutine(std::function<void(std::vector<std::string>)> callback) {
    if (onlineAddress.empty()) co_return;
    co_await WebDownloader::DownloadText(
        Joined(onlineAddress, "servers"),
        [&](const std::string& text) {
            if (auto list = ParseServerList(text)) callback(std::move(*list));
            else engine::Debug::LogError("The downloaded server list is not a server list.");
        },
        MaxListBytes);
}

// The text is saved as received, without parsing. The folder is taken by value so that it lives in
// the coroutine's frame across the download.
engine::Routine RemoteIconAndSourceUpdater::FetchSourcesRoutine(fs::path target) {
    if (contentAddress.empty()) co_return;
    engine::Debug::Log("download source.txt");
    co_await WebDownloader::DownloadText(
        ContentUrl(SourcesFile),
        [&](const std::string& text) {
            try {
                engine::WriteFileAtomically(target / SourcesFile, text);
            } catch (const std::exception& e) {
                engine::Debug::LogError(fmt::format("sources.txt could not be saved: {}", e.what()));
            }
        },
        MaxListBytes);
    engine::Debug::Log("download source.txt finished");
}

}  // namespace zanvel
