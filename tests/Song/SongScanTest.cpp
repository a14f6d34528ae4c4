#include <gtest/gtest.h>

#include <charconv>
#include <set>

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

// The number at the front of a progress counter text.
int CounterValue(const std::string& text) {
    const std::size_t start = text.find('>') + 1;
    int value = -1;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

// A library of 50,000 songs is scanned on the scan's own thread: the main thread keeps stepping
// frames while the folders-left counter it shows counts down, and the scan ends with every song.
TEST_F(SongScanTest, LargeLibraryScanShowsProgressWhileFramesRun) {
    constexpr int SongCount = 50000;
    for (int i = 0; i < SongCount; ++i) {
        const std::string name = "S" + std::to_string(i);
        Song("g" + std::to_string(i / 500) + "/" + name,
             {{"song.ini", IniText(name, 1000)}, {"notes.chart", ChartText(name)}});
    }
    SongScan* scan = Driver();
    scan->ShowProgress();
    scan->StartScan(true);
    std::vector<int> shown;  // each folders-left value the main thread showed, in order
    int frames = 0;
    ASSERT_TRUE(driver.StepUntilWithin(
        [&] {
            ++frames;
            if (scan->mainText == "SCANNING FOLDERS...") {
                const int left = CounterValue(scan->folderText);
                if (shown.empty() || shown.back() != left) shown.push_back(left);
            }
            return !scan->IsRunning();
        },
        std::chrono::minutes(4)));
    EXPECT_EQ(SongLibrary::Songs.size(), static_cast<std::size_t>(SongCount));
    EXPECT_GT(frames, 10);
    // Several values between all folders left and none: the count went down while frames ran.
    const auto between = std::count_if(shown.begin(), shown.end(), [](int left) { return left > 0 && left < SongCount; });
    EXPECT_GE(between, 3) << "progress seen: " << shown.size() << " values";
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "folders left never goes up";
    EXPECT_EQ(scan->countText, "<color=#FFFF04FF>50000</color> Songs Scanned");
}

TEST_F(SongScanTest, StageCaptions) {
    EXPECT_EQ(SongScan::StageCaption(ScanStage::ReadingCache), "READING CACHE...");
    EXPECT_EQ(SongScan::StageCaption(ScanStage::OnlineHash), "CREATING ONLINE HASH...");
    EXPECT_EQ(SongScan::StageCaption(static_cast<ScanStage>(9)), "Ruh Roh");
}
