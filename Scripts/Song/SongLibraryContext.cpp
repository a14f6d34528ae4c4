/*
 * Keeps one context object for the whole process and answers each query at the moment it is asked,
 * so a hook assigned on Current() takes effect with the next call.
 */
#include "Song/SongLibraryContext.h"

#include <memory>

#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/Localizer.h"

namespace zanvel {

namespace {
std::unique_ptr<SongLibraryContext>& Instance() {
    static std::unique_ptr<SongLibraryContext> instance = std::make_unique<SongLibraryContext>();
    return instance;
}
}  // namespace

SongLibraryContext& SongLibraryContext::Current() { return *Instance(); }
// Destroys the previous object, so a reference kept from an earlier Current() dangles after this.
void SongLibraryContext::Reset() { Instance() = std::make_unique<SongLibraryContext>(); }

int SongLibraryContext::SavedSortMode() const {
    if (savedSortMode) return savedSortMode();
    // A null settings entry gives sort mode 0.
    return GameSettings::sortFilter ? GameSettings::sortFilter->CurrentValue() : 0;
}

bool SongLibraryContext::FullPlaylist() const {
    if (fullPlaylist) return fullPlaylist();
    return GameSettings::fullPlaylist && static_cast<bool>(*GameSettings::fullPlaylist);
}

StrikeCore::Instrument SongLibraryContext::CommonInstrument() const {
    // No global stands behind this hook: without it the answer is None, not a look at the players.
    return commonInstrument ? commonInstrument() : StrikeCore::Instrument::None;
}

std::string SongLibraryContext::Translate(std::string_view key) const {
    return translate ? translate(key) : Localizer::Instance().Translate(key);
}

std::filesystem::path SongLibraryContext::PersistentFolder() const {
    return persistentFolder ? persistentFolder() : GameUtils::GetGameDataFolder();
}

std::filesystem::path SongLibraryContext::DataFolder() const {
    return dataFolder ? dataFolder() : GameUtils::GetDataFolder();
}

}  // namespace zanvel
