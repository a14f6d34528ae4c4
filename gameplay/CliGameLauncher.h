#pragma once
// Plays a song folder named on the command line straight away, skipping the menus. The boot scene asks
// Validate whether any launch option was given and then runs LaunchRoutine, which creates the persistent
// game objects, checks the folder, seats a bot for every requested part and fades to "Gameplay". Every
// problem ends in the boot scene's message box, whose "OK" button quits.
//
//   zanvel -s <song folder or its chart file> -p guitar,expert [-p drums,hard ...] [--profile NAME] [-v] [-i]
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class PlayerProfile;
class SongEntry;
class UnpackingScene;

enum class SongLaunchError : std::int32_t {
    None = 0,
    DirectoryMissing = 1,
    AudioFilesMissing = 2,
    ChartFileMissing = 3,
    MetadataMissing = 4,
};

struct CliPlayerRequest {
    StrikeCore::Instrument instrument = StrikeCore::Instrument::Guitar;
    StrikeCore::Difficulty difficulty = StrikeCore::Difficulty::Expert;
    bool operator==(const CliPlayerRequest&) const = default;
};

class CliGameLauncher : public engine::Component {
public:
    static constexpr const char* ErrorTitle = "Error while loading CLI chart";
    static constexpr const char* NoSongPathMessage = "No song path was provided.";
    static constexpr const char* NoPlayersMessage =
        "No players were loaded. This may be caused by trying to load instruments/difficulties that do not "
        "exist in the chart file.";
    static constexpr const char* GameplayScene = "Gameplay";
    static constexpr std::size_t MaxPlayers = 4;
    // Makes one of the persistent objects the launch needs; the scene sets these up.
    using ObjectTemplate = std::function<engine::GameObject*()>;

    std::vector<CliPlayerRequest> requestedPlayers;
    std::string songPath;
    std::string profileName;
    // The profile every seat is copied from.
    std::shared_ptr<PlayerProfile> profile;
    std::shared_ptr<SongEntry> song;
    bool versus = false;
    bool instrumentNames = false;
    // Read instead of the process's arguments when not empty.
    std::vector<std::string> argumentOverride;
    std::int32_t loadedPlayers = 0;
    ObjectTemplate globalVariablesTemplate;
    ObjectTemplate inputManagerTemplate;
    ObjectTemplate netManagerTemplate;
    UnpackingScene* unpackingScene = nullptr;
    SongLaunchError status = SongLaunchError::None;

    // Takes the boot scene on this object and parses the arguments; true when any launch option was given.
    bool Validate();
    engine::Routine LaunchRoutine();

    // Checks `songPath` as a song folder and builds its song; false with `status` set when something is
    // missing.
    bool LoadSongFolder();
    std::string DescribeLoadError(const std::string& path) const;
    // Seats the requested players and fades to gameplay, or shows why nobody could be seated.
    void StartGameplayOrQuit();
    // Seats requested player `seat` as a bot on the seat of that number; false when its part has no
    // notes or the chart cannot be loaded.
    bool SetupPlayer(std::size_t seat);
    // Shows the error box whose one button quits.
    void ShowError(const std::string& message);

    // "<instrument>,<difficulty>"; unknown words are Guitar and Expert.
    static CliPlayerRequest ParsePlayer(std::string_view value);
    static std::string InstrumentName(StrikeCore::Instrument instrument);

private:
    // True when any launch option was among the arguments.
    bool ParseArguments(const std::vector<std::string>& arguments);
    bool chartLoadFailed_ = false;
};

}  // namespace zanvel
