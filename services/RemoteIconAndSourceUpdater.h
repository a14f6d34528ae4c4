#pragma once
// Brings the remote content up to date once per run, one step after the other: the source icons of the
// song list (their list "icons.json" and the changed or missing icon files in "iconCache"), the public
// online server list and the chart-source names "sources.txt". Every download failure is logged and
// skipped; the pass always completes and reports it.
//
// Downloaded content is only kept when it is what it claims to be: an icon name must be a plain image
// file name (it can never leave "iconCache"), an icon's bytes must match the SHA-1 the list gives for
// them, and a server must read as host:port. Without service addresses nothing is fetched and the pass
// ends in the frame it starts.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace zanvel {

struct GameIconInfo {
    std::string name;
    std::string sha1;
};

struct GameIconInfoContainer {
    std::vector<GameIconInfo> icons;
};

class RemoteIconAndSourceUpdater : public engine::Component {
public:
    static constexpr int MaxIconDownloads = 16;
    static constexpr std::size_t MaxIcons = 4096;
    static constexpr std::size_t MaxServers = 256;
    static constexpr std::uint64_t MaxListBytes = 1ull << 20;
    static constexpr std::uint64_t MaxIconBytes = 4ull << 20;
    static constexpr const char* IconListFile = "icons.json";
    static constexpr const char* IconCacheFolder = "iconCache";
    static constexpr const char* SourcesFile = "sources.txt";

    engine::GameObject* popup = nullptr;
    engine::ui::Text* progressTitle = nullptr;
    engine::ui::Text* progressBody = nullptr;
    bool busy = false;

    // The chart-sources service (icons and sources) and the online service (servers); empty fetches nothing.
    std::string contentAddress;
    std::string onlineAddress;
    // Where the lists and the icon cache are kept.
    std::filesystem::path folder;

    // The servers of the last server list read; also handed to the game state.
    std::vector<std::string> servers;
    bool updated = false;

    // This pass, or an earlier one of this run, has ended.
    bool IsUpdated() const;
    // Starts one pass unless one runs or one has ended this run.
    void StartUpdate(bool showPopup);
    engine::Routine UpdateAllRoutine(bool showPopup);
    engine::Routine UpdateIconsRoutine();
    engine::Routine FetchServerListRoutine(std::function<void(std::vector<std::string>)> callback);
    engine::Routine FetchSourcesRoutine(std::filesystem::path target);

    // The icon list; none when the text is not a JSON array of {name, sha1}. Entries whose name is not a
    // plain image file name are dropped (and logged).
    static std::optional<GameIconInfoContainer> ParseIconList(std::string_view text);
    // A bare file name with an image extension: no folders, no "..", no control characters.
    static bool IsPlainIconName(std::string_view name);
    // The "host:port" entries of a server list document; anything else is dropped.
    static std::optional<std::vector<std::string>> ParseServerList(std::string_view text);
    static bool IsServerAddress(std::string_view entry);

protected:
    void Awake() override;

private:
    std::string ContentUrl(std::string_view path) const;
    void SetProgress(const char* titleKey);
    void KeepIcon(const GameIconInfo& icon, const std::vector<std::uint8_t>& bytes) const;
    bool started_ = false;
};

}  // namespace zanvel
