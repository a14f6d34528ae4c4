/*
 * Stores the running setlist as one file per name and rebuilds it from that file by looking up
 * song checksums. A rename only notes the old name; the next successful save writes the new file
 * and then deletes the old ones. The current name, the pending deletions and the file-backed flag
 * are shared by these steps, and Reset clears all three. Save and Parse must agree on the layout:
 * version, count, then a checksum string and a 16-bit speed for each song.
 */
#include "Song/SetlistStore.h"

#include <algorithm>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/TextFile.h"
#include "engine/Debug.h"

namespace zanvel {

namespace fs = std::filesystem;

fs::path SetlistStore::Folder() { return SongLibraryContext::Current().DataFolder() / FolderName; }

// An empty result means the name is usable. Names become file names directly, so separators and
// the two dot names are refused to keep each setlist a single entry of the folder.
std::string SetlistStore::NameProblem(std::string_view name) {
    if (name.empty()) return "A setlist needs a name.";
    if (name == "." || name == "..") return "\"" + std::string(name) + "\" cannot be used as a setlist name.";
    if (name.find('/') != std::string_view::npos) return "A setlist name cannot contain \"/\".";
    if (name.find('\\') != std::string_view::npos) return "A setlist name cannot contain \"\\\".";
    // The cast matters for UTF-8 text: where char is signed, byte 0xC3 is -61 and would count as a
    // control character.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "A setlist name cannot contain control characters.";
    return {};
}

// Returns true when the name is refused, after logging why.
bool SetlistStore::RefuseName(std::string_view name) {
    const std::string problem = NameProblem(name);
    if (problem.empty()) return false;
    engine::Debug::LogError(problem);
    return true;
}

// The extension is appended, not substituted, so a name with a dot such as "mix 1.5" stays whole.
// Callers check the name first.
fs::path SetlistStore::FileOf(std::string_view name) { return Folder() / (std::string(name) + std::string(Extension)); }

bool SetlistStore::EnsureFolder() {
    try {
        fs::create_directories(Folder());
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The setlist folder cannot be made: ") + e.what());
        return false;
    }
}

bool SetlistStore::Exists(std::string_view name) {
    if (!EnsureFolder() || RefuseName(name)) return false;
    std::error_code error;
    // Compares names without their extension, so a file with another extension also counts. A
    // folder that cannot be read gives false.
    for (const auto& entry : fs::directory_iterator(Folder(), error))
        if (entry.path().stem().string() == name) return true;
    return false;
}

std::optional<std::vector<std::string>> SetlistStore::ListNames() {
    // No value means the folder could not be made; an empty list means no setlists were found.
    if (!EnsureFolder()) return std::nullopt;
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Folder(), error))
        if (entry.path().extension() == Extension) names.push_back(entry.path().stem().string());
    return names;
}

bool SetlistStore::Delete(std::string_view name) {
    if (RefuseName(name)) return false;
    try {
        // Removing a file that does not exist is no error and counts as success, which Save relies
        // on for names that were never written.
        fs::remove(FileOf(name));
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError("Setlist \"" + std::string(name) + "\" could not be deleted: " + e.what());
        return false;
    }
}

// Loading A, then renaming to B and C, leaves A and B pending; saving as C writes C and then
// removes both.
void SetlistStore::SetCurrent(std::string_view name) {
    // The old file stays until the set list has been written under its new name, so a chain of
    // renames without a save never loses the only copy.
    if (fileBacked && currentName && *currentName != name &&
        std::find(pendingDelete.begin(), pendingDelete.end(), *currentName) == pendingDelete.end())
        pendingDelete.push_back(*currentName);
    // Going back to an earlier name takes it off the list, so A to B to A leaves only B pending.
    std::erase(pendingDelete, std::string(name));
    currentName = std::string(name);
}

bool SetlistStore::Save(std::string_view name) {
    if (RefuseName(name)) return false;
    fileBacked = true;
    try {
        StrikeCore::BinaryWriter writer;
        writer.WriteInt32(Version);
        const auto& songs = SongLibrary::SetlistSongs;
        writer.WriteInt32(static_cast<std::int32_t>(songs.size()));
        for (std::size_t i = 0; i < songs.size(); ++i) {
            writer.WriteString(songs[i]->checksumString());
            // A song without an entry in the speed list is saved at 100.
            const int speed = i < SongLibrary::SetlistSpeeds.size() ? SongLibrary::SetlistSpeeds[i] : 100;
            writer.WriteInt16(static_cast<std::int16_t>(speed));
        }
        if (!EnsureFolder()) return false;
        StrikeCore::AtomicFile::WriteAllBytes(FileOf(name), writer.Data());
    } catch (const std::exception& e) {
        engine::Debug::LogError("Setlist \"" + std::string(name) + "\" could not be saved: " + e.what());
        return false;
    }
    // Reached only after the new file is written; a failed save returns earlier and keeps both the
    // old files and the pending list. A deletion that fails is logged and does not change the
    // result.
    for (const std::string& old : pendingDelete)
        if (old != name) Delete(old);
    pendingDelete.clear();
    return true;
}

bool SetlistStore::Load(std::string_view name) {
    if (RefuseName(name)) return false;
    fileBacked = true;
    // From here on the previous setlist is gone, so a failed read leaves it cleared with the new
    // name already current. A refused name returns before this and changes nothing.
    SongLibrary::ClearRunningSetlist();
    currentName = std::string(name);
    pendingDelete.clear();
    try {
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(FileOf(name));
        const auto entries = Parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (!entries) {
            engine::Debug::LogWarning("Setlist \"" + std::string(name) + "\" is of another version; the file is left as it is.");
            return false;
        }
        for (const SetlistEntry& entry : *entries) {
            const auto song = std::find_if(SongLibrary::Songs.begin(), SongLibrary::Songs.end(),
                                           [&](const SongPtr& candidate) { return candidate->checksumString() == entry.checksum; });
            // Songs missing from the library are skipped: five entries with three known songs give
            // a setlist of three.
            if (song == SongLibrary::Songs.end()) continue;
            // The three lists run in parallel by index, so each song adds one element to each.
            SongLibrary::SetlistSongs.push_back(*song);
            SongLibrary::SetlistSpeeds.push_back(entry.speed);
            SongLibrary::SetlistNotes.emplace_back();
        }
        // A file that was read but matched no song also counts as a failed load.
        return !SongLibrary::SetlistSongs.empty();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return false;
    }
}

// No value means another version, while data that ends early throws. A count of zero or below
// gives an empty list.
std::optional<std::vector<SetlistEntry>> SetlistStore::Parse(std::span<const std::uint8_t> bytes) {
    StrikeCore::BinaryReader reader(bytes);
    if (reader.ReadInt32() != Version) return std::nullopt;
    const std::int32_t count = reader.ReadInt32();
    std::vector<SetlistEntry> entries;
    // The count is not trusted for an allocation: a forged one runs out of data and throws.
    for (std::int32_t i = 0; i < count; ++i) {
        SetlistEntry entry;
        entry.checksum = reader.ReadString();
        entry.speed = reader.ReadInt16();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Only forgets state: no file is touched, and names still pending are not deleted.
void SetlistStore::Reset() {
    currentName.reset();
    pendingDelete.clear();
    fileBacked = false;
}

}  // namespace zanvel
