#pragma once
// What the song library reads of the rest of the game: the saved sort mode and the full-playlist
// switch of the settings, the players' common instrument, translations, the folders and settings
// saving. Each hook left empty falls back to the game's global (the settings registry, the
// localiser, the game folders), so the library can be used and tested on its own.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "StrikeCore/Instrument.h"

namespace zanvel {

struct SongLibraryContext {
    std::function<int()> savedSortMode;         // the setting sort_filter
    std::function<bool()> fullPlaylist;         // the setting full_playlist
    std::function<StrikeCore::Instrument()> commonInstrument;  // the seated players' common instrument
    std::function<std::string(std::string_view)> translate;
    std::function<std::filesystem::path()> persistentFolder;  // sources.txt
    std::function<std::filesystem::path()> dataFolder;        // Setlists

    static SongLibraryContext& Current();
    // Back to the defaults (tests).
    static void Reset();

    int SavedSortMode() const;
    bool FullPlaylist() const;
    // None while no player is seated.
    StrikeCore::Instrument CommonInstrument() const;
    std::string Translate(std::string_view key) const;
    std::filesystem::path PersistentFolder() const;
    std::filesystem::path DataFolder() const;
};

}  // namespace zanvel
