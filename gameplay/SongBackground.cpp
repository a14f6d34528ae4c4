/*
 * Chooses and loads one background texture in two steps: RequestFromGame copies the game state
 * into a plain Request, and Load works from that Request. The song's own picture is tried first
 * and the custom list second. LoadSongPicture tells two ways of having no picture apart: null lets
 * Load move on to the custom list, while an exception ends the search without a picture.
 */
#include "gameplay/SongBackground.h"

#include <stdexcept>

#include "Song/SongPackage.h"
#include "StrikeCore/InvariantText.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include <fmt/format.h>
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// Callers index a list with the result unchecked, so count must be at least 1 and a randomIndex
// function must stay below it.
int Pick(const SongBackground::Request& request, int count) {
    return request.randomIndex ? request.randomIndex(count) : engine::Random::Range(0, count);
}

// Case is ignored and both parts may stand anywhere in the name: "MyBackground.JPG" becomes
// "mybackground.jpg" and matches.
bool IsSongBackgroundName(const std::string& fileName) {
    const std::string name = StrikeCore::InvariantText::ToLower(fileName);
    const bool picture = name.find(".png") != std::string::npos || name.find(".jpg") != std::string::npos ||
                         name.find(".jpeg") != std::string::npos;
    return picture && name.find("background") != std::string::npos;
}

std::shared_ptr<engine::Texture> LoadSongPicture(const SongBackground::Request& request) {
    if (request.isPackage) {
        SongPackage package(request.songPath.string());
        if (!package.HasFile(PackageImageKind::BACKGROUND)) return nullptr;
        std::shared_ptr<engine::Texture> texture = package.LoadTexture(PackageImageKind::BACKGROUND);
        if (!texture) throw std::runtime_error("the package's background image cannot be read");
        return texture;
    }
    std::vector<fs::path> candidates;
    // Only the folder's own files are looked at, not its subfolders; a folder that cannot be
    // opened throws here, and Load catches that.
    for (const fs::directory_entry& entry : fs::directory_iterator(request.songPath))
        if (entry.is_regular_file() && IsSongBackgroundName(entry.path().filename().string())) candidates.push_back(entry.path());
    if (candidates.empty()) return nullptr;
    const fs::path& chosen = candidates[static_cast<size_t>(Pick(request, static_cast<int>(candidates.size())))];
    std::shared_ptr<engine::Texture> texture = GlobalVariables::LoadTexture(chosen);
    if (!texture) throw std::runtime_error(chosen.string() + " cannot be read");
    return texture;
}

}  // namespace

SongBackground::Request SongBackground::RequestFromGame() {
    Request request;
    const GlobalVariables* game = GlobalVariables::instance;
    // The default Request asks for nothing: song pictures off and index -2.
    if (!game) return request;
    if (game->currentSong) {
        request.songPath = game->currentSong->folderPath;
        request.isPackage = game->currentSong->isEnc;
    }
    request.songBackgrounds = GameSettings::songBackgrounds && GameSettings::songBackgrounds->CurrentValue() != 0;
    request.backgroundImage = GameSettings::backgroundImage ? GameSettings::backgroundImage->CurrentValue() : -2;
    request.customImages = game->imageBackgrounds.value_or(std::vector<std::string>{});
    return request;
}

std::shared_ptr<engine::Texture> SongBackground::Load(const Request& request) {
    if (request.songBackgrounds && !request.songPath.empty()) {
        try {
            if (std::shared_ptr<engine::Texture> texture = LoadSongPicture(request)) return texture;
        } catch (const std::exception& e) {
            engine::Debug::LogError("Failed to load song background.");
            engine::Debug::LogWarning(e.what());
            return nullptr;
        }
    }
    // Tested only after the song's picture, so -2 switches off the custom images but not a song's
    // own.
    if (request.backgroundImage == -2) return nullptr;
    const int count = static_cast<int>(request.customImages.size());
    if (count == 0) {
        engine::Debug::LogError(fmt::format("Attempted to load non-existant background index {0}.\n{1}", request.backgroundImage,
                                            "the custom background list is empty"));
        return nullptr;
    }
    // With 3 images, index 1 is taken as it is, while -1 and 5 both go to Pick.
    const int index = request.backgroundImage >= 0 && request.backgroundImage < count ? request.backgroundImage : Pick(request, count);
    std::shared_ptr<engine::Texture> texture = GlobalVariables::LoadTexture(request.customImages[static_cast<size_t>(index)]);
    if (!texture)
        engine::Debug::LogError(fmt::format("Attempted to load non-existant background index {0}.\n{1}", request.backgroundImage,
                                            request.customImages[static_cast<size_t>(index)] + " cannot be read"));
    return texture;
}

}  // namespace zanvel
