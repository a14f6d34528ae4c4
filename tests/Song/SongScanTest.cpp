#include <gtest/gtest.h>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "tests/Song/SongScannerTestSupport.h"

using namespace zanvel;
using scantest::ChartText;
using scantest::IniText;
using scantest::WriteText;

namespace {

class SongScanTest : public scantest::ScanTest {
protected:
    SongScan* Driver() {
        auto* scan = engine::GameObject::Create("Song Scan Driver")->AddComponent<SongScan>();
        scan->settings = settings;
        scan->hooks.loadScores = [this] { calls.push_back("loadScores"); };
        // The library is sorted between loading the scores and refreshing the song select screen.
        scan->hooks.refreshSongSelect = [this] {
            calls.push_back(SongLibrary::CurrentGroups ? "refresh sorted" : "refresh unsorted");
        };
        return scan;
    }
    void RunToEnd(SongScan* scan) {
        ASSERT_TRUE(driver.StepUntilWithin([scan] { return !scan->IsRunning(); }));
    }

    engine::TestDriver driver;
    std::vector<std::string> calls;
};

}  // namespace

// A start-up that finds no cache scans the folders; the next start-up takes the cache alone.
TEST_F(SongScanTest, CacheOnlyStartWithNoSongsTurnsIntoFullScan) {
    Song("a", {{"song.ini", IniText("A", 1000)}, {"notes.chart", ChartText("A")}});
    SongScan* scan = Driver();
    scan->ShowProgress();
    scan->StartScan(false);
    EXPECT_TRUE(scan->IsRunning());
    EXPECT_EQ(scan->StartScan(true).id != 0, true);  // the running scan is given back
    RunToEnd(scan);
    EXPECT_EQ(SongLibrary::Songs.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(settings.cacheFile));
    EXPECT_EQ(calls, (std::vector<std::string>{"loadScores", "refresh sorted"}));
    EXPECT_EQ(scan->countText, "<color=#FFFF04FF>1</color> Songs Scanned");
    EXPECT_EQ(scan->folderText, "<color=#FFFF04FF>0</color> Folders");
    EXPECT_EQ(scan->mainText, "Loading Scores...");
    EXPECT_FALSE(scan->containerShown);

    // A damaged cache at start-up falls back to a full scan too, and the end of the scan shows the
    // saved sort mode whatever mode was shown before.
    WriteText(settings.cacheFile, "damaged");
    SongLibraryContext::Current().savedSortMode = [] { return 3; };
    SongLibrary::Sort("Genre");
    SongScan* next = Driver();
    next->StartScan(false);
    RunToEnd(next);
    EXPECT_EQ(SongLibrary::Songs.size(), 1u);
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Album");
    ASSERT_NE(next->Scanner(), nullptr);
    EXPECT_GT(std::filesystem::file_size(settings.cacheFile), 7u);
}

TEST_F(SongScanTest, StageCaptions) {
    EXPECT_EQ(SongScan::StageCaption(ScanStage::ReadingCache), "READING CACHE...");
    EXPECT_EQ(SongScan::StageCaption(ScanStage::OnlineHash), "CREATING ONLINE HASH...");
    EXPECT_EQ(SongScan::StageCaption(static_cast<ScanStage>(9)), "Ruh Roh");
}
