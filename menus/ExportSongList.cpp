/*
 * Writes the song library out in one coroutine: it copies and sorts the song list, builds the
 * whole text in memory, and writes it at the end. Start refuses a second run while exporting is
 * set, which Export clears in its last steps. At each pause the routine updates the count and
 * gives up the frame, so a large library does not hold up the game. The outcome of the write goes
 * to onFinished.
 */
#include "menus/ExportSongList.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuServices.h"
#include "shell/GameUtils.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

std::string TextOf(const SongMetadataValue* value) { return value ? value->text : std::string(); }

// Artist first, then name; songs without a value go last, as the artist sort places them.
bool ByArtist(const SongPtr& a, const SongPtr& b) {
    for (const MetadataKind kind : {MetadataKind::Artist, MetadataKind::Name}) {
        const SongMetadataValue *x = a->GetMetadata(kind), *y = b->GetMetadata(kind);
        if (!x || !y) {
            // Exactly one value is missing here, and the song that has it goes first. When both
            // are missing the next kind decides.
            if (x != y) return x != nullptr;
            continue;
        }
        if (const int order = x->CompareTo(*y); order != 0) return order < 0;
    }
    // Equal songs must compare false both ways for the ordering to be valid; stable_sort then
    // keeps them in library order.
    return false;
}

}  // namespace

std::string ExportSongList::JsonRecord(const SongEntry& song) {
    // ordered_json keeps the fields in the order they are assigned; the plain json type would sort
    // them by key.
    nlohmann::ordered_json record;
    record["Name"] = TextOf(song.Name());
    record["Artist"] = TextOf(song.Artist());
    record["Album"] = TextOf(song.Album());
    record["Genre"] = TextOf(song.Genre());
    record["Charter"] = TextOf(song.Charter());
    record["Year"] = TextOf(song.Year());
    record["Playlist"] = TextOf(song.GetMetadata(MetadataKind::Playlist));
    record["lyrics"] = song.lyrics;
    record["modchart"] = song.modchart;
    record["songlength"] = song.songLength;
    record["chartsAvailable"] = song.charts.mask;
    // Metadata comes from other people's files: a broken UTF-8 sequence is replaced, never fatal.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ExportSongList::TextLine(const SongEntry& song) {
    return TextOf(song.Artist()) + " , " + TextOf(song.Name()) + "\n";
}

std::filesystem::path ExportSongList::TargetFolder() const { return folder.empty() ? GameUtils::GetDataFolder() : folder; }

bool ExportSongList::Start(Format format) {
    if (exporting || !gameObject()->activeInHierarchy()) return false;
    return static_cast<bool>(StartRoutine(Export(format)));
}

void ExportSongList::ShowCount() {
    if (countText)
        countText->text = "<color=#FFFF04FF>" + std::to_string(exportedCount) + "</color> " +
                          MenuServices::Current().Translate("songs exported");
}

engine::Routine ExportSongList::Export(Format format) {
    const bool json = format == Format::Json;
    const std::filesystem::path path = TargetFolder() / (json ? JsonFileName : TextFileName);
    // The songs are held for the whole export: a song deleted meanwhile is still written out.
    std::vector<SongPtr> songs = SongLibrary::Songs;
    std::stable_sort(songs.begin(), songs.end(), ByArtist);
    exporting = true;
    exportedCount = 0;
    int sincePause = 0;
    std::string out;
    if (json) out += '[';
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (json) {
            // The comma goes before each record but the first, so an empty library yields "[]".
            if (i > 0) out += ',';
            out += JsonRecord(*songs[i]);
        } else {
            out += TextLine(*songs[i]);
        }
        ++exportedCount;
        // The test comes before the increment, so with batchSize 50 the pauses fall after songs
        // 52, 104 and so on.
        if (sincePause > batchSize) {
            sincePause = 0;
            ShowCount();
            co_await engine::NextFrame{};
        } else {
            ++sincePause;
        }
    }
    if (json) out += ']';
    bool written = true;
    try {
        // The folder may not exist yet. Both calls are inside the try, so a standard exception
        // from either is reported and the routine still reaches the lines that clear exporting.
        std::filesystem::create_directories(path.parent_path());
        StrikeCore::AtomicFile::WriteAllText(path, out);
    } catch (const std::exception& error) {
        written = false;
        engine::Debug::LogError("The song list could not be written to " + path.string() + ": " + error.what());
        if (confirmMenu) confirmMenu->Show("There was a problem saving the file", "Okay", std::nullopt);
    }
    ShowCount();
    // Cleared before the callback, so that onFinished can start the next export.
    exporting = false;
    if (onFinished) onFinished(written);
}

}  // namespace zanvel
