#include "Song/SongScanSettings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Song/SongEntry.h"
#include "StrikeCore/InvariantText.h"
#include "audio/AudioDecoder.h"
#include "engine/Debug.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {
constexpr std::array<std::string_view, 4> AudioExtensions{".ogg", ".mp3", ".wav", ".opus"};
// Stems that are not part of the song's length: the crowd is left out when a song loads, and the
// preview is a separate clip.
constexpr std::array<std::string_view, 2> SkippedStems{"crowd", "preview"};
}  // namespace

SongScanSettings SongScanSettings::Defaults() {
    SongScanSettings settings;
    settings.cacheFile = CacheFilePath(DefaultCacheFileName);
    settings.badSongsFile = GameUtils::GetDataFolder() / "badsongs.txt";
    settings.builtInSongsFolder = GameUtils::GetBuiltInSongsFolder();
    settings.videoExtensions = {".mp4", ".avi", ".webm", ".vp8", ".ogv", ".mpeg"};
    settings.audioLength = DecodedAudioLength;
    return settings;
}

std::filesystem::path SongScanSettings::CacheFilePath(const std::string& fileName) {
    // A value that names a folder, a path elsewhere or the folder above would move the cache (and
    // errors.txt beside it) out of the game's own folder.
    const fs::path name(fileName);
    const bool plain = !fileName.empty() && name == name.filename() && fileName != "." && fileName != ".." &&
                       fileName.find('\0') == std::string::npos;
    if (!plain) engine::Debug::LogWarning("cache_file \"" + fileName + "\" is not a plain file name; using " +
                                          std::string(DefaultCacheFileName) + ".");
    return GameUtils::GetGameDataFolder() / (plain ? name : fs::path(DefaultCacheFileName));
}

double SongScanSettings::DecodedAudioLength(const SongEntry& song) {
    if (song.isEnc) return 0;
    double longest = 0;
    std::error_code error;
    for (const auto& file : fs::directory_iterator(song.folderPath, error)) {
        const std::string extension = StrikeCore::InvariantText::ToLower(file.path().extension().string());
        const std::string stem = StrikeCore::InvariantText::ToLower(file.path().stem().string());
        if (std::find(AudioExtensions.begin(), AudioExtensions.end(), extension) == AudioExtensions.end())
            continue;
        if (std::find(SkippedStems.begin(), SkippedStems.end(), stem) != SkippedStems.end()) continue;
        const auto opened = engine::AudioDecoder::OpenFile(file.path());
        if (!opened.decoder || opened.decoder->SampleRate() <= 0) continue;
        longest =
            std::max(longest, static_cast<double>(opened.decoder->Frames()) / opened.decoder->SampleRate());
    }
    return longest;
}

}  // namespace zanvel
