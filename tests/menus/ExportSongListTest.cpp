// The song list export: its two file formats, the pauses between batches with the running count,
// and a target that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Song/SongLibrary.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/TextFile.h"
#include "engine/GameObject.h"
#include "menus/ConfirmationMenu.h"
#include "menus/ExportSongList.h"
#include "menus/MenuSkin.h"
#include "tests/Song/SongLibraryTestSongs.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/GameSettingsForTest.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace menustest {
namespace {

namespace fs = std::filesystem;
using zanvel::ExportSongList;
using zanvel::SongLibrary;

class ExportSongListTest : public MenuFixture {
protected:
    ExportSongListTest() {
        testsupport::RegisterGameSettingsOnce();  // the English texts
        // The library is static and outlives a test, so it is emptied here and again in the
        // destructor. Songs left by another test would change the exported lists and the frame
        // counts.
        SongLibrary::Clear();
        engine::ui::Canvas* canvas = zanvel::CreateMenuCanvas("Canvas");
        dialog = zanvel::BuildConfirmationDialog(canvas->transform());
        engine::GameObject* object = engine::GameObject::Create("Export", canvas->transform());
        exporter = object->AddComponent<ExportSongList>();
        exporter->countText = object->AddComponent<engine::ui::Text>();
        exporter->confirmMenu = dialog;
        exporter->folder = data.path() / "out";
        // The result arrives through this callback and is kept in a list, so a test sees both the
        // outcome and how many times an export reported its end.
        exporter->onFinished = [this](bool written) { finished.push_back(written); };
    }
    ~ExportSongListTest() override { SongLibrary::Clear(); }

    static void AddSong(const char* name, const char* artist, bool lyrics, std::int64_t charts, std::int32_t length) {
        testsongs::SongSpec spec;
        spec.name = name;
        spec.artist = artist;
        spec.playlist = "pack";
        spec.lyrics = lyrics;
        spec.charts = charts;
        spec.songLength = length;
        testsongs::Add(spec);
    }
    // Runs an export to its end; the number of frames it took.
    int Run(ExportSongList::Format format) {
        EXPECT_TRUE(exporter->Start(format));
        int frames = 1;
        while (exporter->exporting && frames < 1000) {
            counts.push_back(exporter->countText->text);
            driver.Step();
            ++frames;
        }
        return frames;
    }
    std::string Read(const char* name) const { return StrikeCore::TextFile::ReadAllBytes(exporter->folder / name); }

    zanvel::ConfirmationMenu* dialog = nullptr;
    ExportSongList* exporter = nullptr;
    std::vector<bool> finished;
    std::vector<std::string> counts;
};

TEST_F(ExportSongListTest, WritesCompactRecordsAndArtistLinesInArtistOrder) {
    // The songs are added against the artist order, so the expected order can only come from the
    // export. The quotes in the name test the JSON escaping, and 0x18 must appear as the decimal
    // 24.
    AddSong("Zed \"Quoted\"", "beta", true, 0x18, 1234);
    // The literal is split because a hex escape takes in every hex digit after it, and the "be" of
    // "ber" would be read as part of \x9C. The chart bit 1 << 40 gives 1099511627776, which a
    // 32-bit number could not hold.
    AddSong("\xC3\x9C" "ber", "Alpha", false, std::int64_t{1} << 40, 0);
    Run(ExportSongList::Format::Json);
    EXPECT_EQ(Read("songs.json"),
              "[{\"Name\":\"\xC3\x9C" "ber\",\"Artist\":\"Alpha\",\"Album\":\"Album\",\"Genre\":\"Rock\",\"Charter\":\"Charter\","
              "\"Year\":\"2000\",\"Playlist\":\"pack\",\"lyrics\":false,\"modchart\":false,\"songlength\":0,"
              "\"chartsAvailable\":1099511627776},"
              "{\"Name\":\"Zed \\\"Quoted\\\"\",\"Artist\":\"beta\",\"Album\":\"Album\",\"Genre\":\"Rock\",\"Charter\":\"Charter\","
              "\"Year\":\"2000\",\"Playlist\":\"pack\",\"lyrics\":true,\"modchart\":false,\"songlength\":1234,"
              "\"chartsAvailable\":24}]");
    Run(ExportSongList::Format::Text);
    EXPECT_EQ(Read("songs.txt"), "Alpha , \xC3\x9C" "ber\nbeta , Zed \"Quoted\"\n");
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));

    // These exports go to the same two files, so the old contents must be replaced, not added to.
    // An empty library still gives valid JSON, "[]", and an empty text file.
    SongLibrary::Clear();
    Run(ExportSongList::Format::Json);
    Run(ExportSongList::Format::Text);
    EXPECT_EQ(Read("songs.json"), "[]") << "an empty library";
    EXPECT_EQ(Read("songs.txt"), "");
}

TEST_F(ExportSongListTest, TwoHundredSongsTakeFourFramesWithARunningCount) {
    for (int i = 0; i < 200; ++i) AddSong(("Song " + std::to_string(i)).c_str(), "Artist", false, 0, 1000);
    // A batch is 52 songs: 52, 104 and 156 after the first three frames, then the remaining 44 in
    // the fourth.
    EXPECT_EQ(Run(ExportSongList::Format::Text), 4);
    EXPECT_EQ(counts, (std::vector<std::string>{"<color=#FFFF04FF>52</color> songs exported",
                                                "<color=#FFFF04FF>104</color> songs exported",
                                                "<color=#FFFF04FF>156</color> songs exported"}));
    EXPECT_EQ(exporter->countText->text, "<color=#FFFF04FF>200</color> songs exported") << "the total at the end";
    ASSERT_TRUE(exporter->Start(ExportSongList::Format::Json));
    EXPECT_FALSE(exporter->Start(ExportSongList::Format::Text)) << "one export at a time";
    while (exporter->exporting) driver.Step();
}

TEST_F(ExportSongListTest, ATargetThatCannotBeWrittenShowsTheNoticeAndEnds) {
    AddSong("One", "Artist", false, 0, 1000);
    // A plain file stands where the export needs its folder, so no file can be created below that
    // path.
    StrikeCore::AtomicFile::WriteAllText(data.path() / "blocker", "a file where the folder should be");
    exporter->folder = data.path() / "blocker";
    // Run still expects Start to return true: the write error is reported through
    // onFinished(false) and the notice, not by Start.
    Run(ExportSongList::Format::Json);
    EXPECT_FALSE(exporter->exporting);
    EXPECT_EQ(finished, std::vector<bool>{false});
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->shownTitle(), "There was a problem saving the file");
}

}  // namespace
}  // namespace menustest
