/*
 * Deletes a song's folder from disk once Refusal has found no reason against it. Refusal compares
 * folders in two forms: paths resolved on disk against the library's song folders, and paths
 * normalised as text against the other songs.
 */
#include "menus/SongFolderDeletion.h"

#include <algorithm>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/Debug.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// Absolute, with "." and ".." resolved and links followed as far as the path exists.
fs::path Resolved(const std::string& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    // If resolving fails, the path is normalised by its text alone.
    if (error) resolved = fs::absolute(path).lexically_normal();
    // One form for "a/b" and "a/b/".
    if (!resolved.has_filename() && resolved.has_parent_path() && resolved != resolved.root_path())
        resolved = resolved.parent_path();
    return resolved;
}

// Absolute and normalised by the text alone: cheap enough for every song of a large library.
fs::path Lexical(const std::string& path) {
    // For example, "/songs/x/../a/" becomes "/songs/a"; links are not followed.
    fs::path lexical = fs::absolute(path).lexically_normal();
    if (!lexical.has_filename() && lexical.has_parent_path() && lexical != lexical.root_path()) lexical = lexical.parent_path();
    return lexical;
}

// `inner` lies below `outer` (not equal to it).
bool IsStrictlyInside(const fs::path& inner, const fs::path& outer) {
    // Whole path components are compared, so "/songs/ab" does not lie inside "/songs/a". Equal
    // paths give false because `inner` is used up too.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *o != *i) return false;
    }
    return i != inner.end();
}

}  // namespace

// Returns the reason as a message, or an empty string when the folder may be deleted.
std::string SongFolderDeletion::Refusal(const SongEntry& song, std::span<const std::string> songFolders) {
    if (song.folderPath.empty()) return "The song has no folder.";
    const fs::path folder = Resolved(song.folderPath);
    if (folder == folder.root_path()) return "A song folder cannot be the root of a file system.";
    bool inside = false;
    for (const std::string& songFolder : songFolders) {
        const fs::path root = Resolved(songFolder);
        // The loop must test every root, even after a match: with roots "/songs" and
        // "/songs/packs/x", the folder "/songs/packs" lies inside the first but holds the second.
        if (folder == root || IsStrictlyInside(root, folder)) return "\"" + folder.string() + "\" is a song folder of the library.";
        inside = inside || IsStrictlyInside(folder, root);
    }
    if (!inside) return "\"" + folder.string() + "\" is outside the song folders.";
    const fs::path lexical = Lexical(song.folderPath);
    for (const SongPtr& other : SongLibrary::Songs) {
        // The song is recognised by its address, so callers must pass the library's own entry; a
        // copy would meet the original as another song and be refused.
        if (!other || other.get() == &song || other->folderPath.empty()) continue;
        const fs::path otherFolder = Lexical(other->folderPath);
        if (otherFolder == lexical || IsStrictlyInside(otherFolder, lexical))
            return "\"" + folder.string() + "\" holds another song too.";
    }
    return {};
}

bool SongFolderDeletion::Delete(const SongEntry& song, std::span<const std::string> songFolders) {
    if (const std::string refusal = Refusal(song, songFolders); !refusal.empty()) {
        engine::Debug::LogError("The song was not deleted: " + refusal);
        return false;
    }
    const fs::path folder = fs::absolute(song.folderPath);
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is refused here, as is a missing
    // path.
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
        engine::Debug::LogError("The song was not deleted: \"" + folder.string() + "\" is not a folder.");
        return false;
    }
    fs::remove_all(folder, error);
    // Part of the folder may already be gone when this fails. On success the entry still stands in
    // SongLibrary::Songs, as only the disk is changed here.
    if (error) {
        engine::Debug::LogError("The song folder \"" + folder.string() + "\" could not be deleted: " + error.message());
        return false;
    }
    return true;
}

}  // namespace zanvel
