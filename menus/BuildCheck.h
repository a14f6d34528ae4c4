#pragma once
// Asks the game's web service once, on the main menu's first frame, for the description of the latest
// published build and compares its version with this build's. The download link of a newer build is
// taken only when it is an https address of the project's own site; any other link in the download is
// replaced by the site's download page, so a changed or forged description cannot send the player
// elsewhere.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "menus/BuildVersion.h"

namespace zanvel {

class BuildCheck : public engine::Component {
public:
    static constexpr const char* ProjectHost = "zanvel.example";
    static constexpr const char* DownloadPage = "https://zanvel.example/download";
    static constexpr const char* VersionPath = "json/version.json";
    static constexpr std::size_t MaxDocumentBytes = 64 * 1024;

    // Scene values.
    std::string versionUrl;
    std::string downloadLink = DownloadPage;
    int currentMajor = 0;
    int currentMinor = 22;
    int currentPatch = 0;
    bool checkDisabled = false;

    std::optional<BuildVersion> latest;
    bool newerAvailable = false;
    // The check has ended, with an answer or without one.
    bool finished = false;

    // An https address on the project's own host (no other port, no user part, nothing that is not
    // printable ASCII).
    static bool IsProjectLink(std::string_view url);
    // The check of the game's web service at `address` ("https://host/"); disabled for none.
    void UseService(const std::string& address);
    // Compares the latest build with this one (one frame after the description arrived).
    void Compare();

protected:
    void Start() override;

private:
    engine::Routine Check();
};

}  // namespace zanvel
