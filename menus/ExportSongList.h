#pragma once
// Writes the whole song library to a file for use outside the game: "songs.json", one compact
// record per song, or "songs.txt", one "artist , name" line per song, ordered by artist. The work
// is spread over frames (a pause after each batch) with a running count on a label; a file that
// cannot be written is reported by the dialog and leaves any earlier export in place.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class ConfirmationMenu;
class SongEntry;

class ExportSongList : public engine::Component {
public:
    enum class Format { Json, Text };

    bool exporting = false;
    engine::ui::Text* countText = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    int batchSize = 50;
    int exportedCount = 0;
    // Where the file goes; the data folder when empty.
    std::filesystem::path folder;
    // Called once an export has ended, with whether its file was written.
    std::function<void(bool)> onFinished;

    // Starts an export; false when one is already running or this object is inactive.
    bool Start(Format format);
    engine::Routine ExportJson() { return Export(Format::Json); }
    engine::Routine ExportText() { return Export(Format::Text); }

    static constexpr const char* JsonFileName = "songs.json";
    static constexpr const char* TextFileName = "songs.txt";
    // One record of songs.json.
    static std::string JsonRecord(const SongEntry& song);
    // One line of songs.txt, with its line break.
    static std::string TextLine(const SongEntry& song);
    std::filesystem::path TargetFolder() const;

private:
    engine::Routine Export(Format format);
    void ShowCount();
};

}  // namespace zanvel
