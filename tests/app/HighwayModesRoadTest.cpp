// The real executable driven through the menus by a scripted keyboard player who picks modifiers on
// the way and plays a five-fret chart made here: star power is earned from two phrases and deployed,
// and the frames and the mixed sound show the highway lighting up with the deploy sound and going
// dark again with the release sound; Brutal Mode hides the notes before the strike line as hits add
// up; Precision and Drunk Mode tint the side rails; the full-combo badge shows in colour while the
// score can be saved, grey while it cannot, and goes once a note is missed; a profile that asks for
// them shows its name and the accuracy read-out, a guest neither.
//
// The player strums every two frames with Auto Strum on, which ignores strums that hit nothing, so
// every note is hit wherever the song's start falls in the script's time. The script starts once the
// game says its main menu takes presses, and its part in the song once the game says the song plays
// (a second before the song's start).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::Rgb;

// Rows of the guitar modifiers page (row 0 is "Ready").
constexpr int PrecisionRow = 2, DrunkRow = 3, BrutalRow = 4, AutoStrumRow = 16;

// Green notes every eighth at 120 beats a minute from 2 s to 20 s; the first two groups of four
// are star-power phrases, which fill half the meter.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> notes;
    for (int tick = 768; tick <= 192 * 40; tick += 96) {
        notes.push_back(testsupport::Note(tick, 0));
        if (tick == 768 || tick == 1152) notes.push_back(testsupport::Phrase(tick, 2, 300));
    }
    testsupport::WriteChartSong(folder,
                                {.name = "Star Lanes", .silence = 22, .tracks = {{"ExpertSingle", notes}}});
}

// Timed presses of the keyboard player (seat 0): those through the menus in seconds from the frame
// the main menu takes presses, those after in seconds from the frame the song plays.
class Script {
public:
    void Press(double time, int action, double hold = 0.06) {
        Part() << time << " 0 " << action << " down\n" << time + hold << " 0 " << action << " up\n";
    }
    void Down(double time, int action) { Part() << time << " 0 " << action << " down\n"; }
    // Start joins, Guest, Quickplay, the song, Lead Guitar, Expert; on the modifiers page each row
    // is ticked, then Ready twice. The presses after it are those in the song.
    void ThroughMenus(std::vector<int> modifierRows) {
        for (const auto& [time, action] : std::vector<std::pair<double, int>>{{2.0, 16}, {2.5, 0}, {4.0, 0}, {6.0, 0}, {8.0, 0}, {8.5, 0}})
            Press(time, action, 0.1);
        std::sort(modifierRows.begin(), modifierRows.end());
        double t = 9.0;
        int row = 0;
        for (const int target : modifierRows) {
            for (; row < target; ++row, t += 0.15) Press(t, MenuDown);
            Press(t, Confirm);
            t += 0.2;
        }
        for (; row > 0; --row, t += 0.15) Press(t, MenuUp);
        Press(t + 0.3, Confirm, 0.1);  // "Ready" of the modifiers page: on to the confirm page
        Press(t + 0.8, Confirm, 0.1);  // "Ready"
        inSong_ = true;
    }
    // Holds green from `from` and strums every two frames until `to`.
    void StrumGreen(double from, double to) {
        Down(from, Confirm);
        for (double t = from + 0.5; t < to; t += 0.04) Press(t, StrumDown, 0.02);
    }
    // The whole script, the song's part below the gate `songStarted`.
    std::string str(const fs::path& songStarted) const { return menus_.str() + "after " + songStarted.string() + "\n" + song_.str(); }

    static constexpr int Confirm = 0, StrumDown = 5, StarPower = 6, MenuUp = 5, MenuDown = 14;

private:
    std::ostringstream& Part() { return inSong_ ? song_ : menus_; }

    std::ostringstream menus_, song_;
    bool inSong_ = false;
};

struct Shot {
    double seconds;
    std::string name;
};

struct Played {
    testsupport::ZanvelRun process;
    std::vector<engine::CapturedFrame> frames;
    fs::path audio;
};

// A data folder with the song, unpacked and scanned by a first start, shared by the runs of a test.
class HighwayModesRoad : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSong(data_ / "Songs" / "star-lanes");
        const testsupport::ZanvelRun first = testsupport::RunZanvel({}, {Folder("ZANVEL_DATA_DIR", data_), Folder("ZANVEL_PERSISTENT_DIR", persistent_),
                                                                       {"ZANVEL_QUIT_ON_SCENE", "Main Menu:1"}}, 120);
        ASSERT_EQ(first.exitCode, 0) << first.output;
    }

    static std::pair<std::string, std::string> Folder(const char* name, const testsupport::TempDir& dir) {
        return {name, dir.path().string()};
    }

    // Plays the script, writing the frames (seconds after the song plays) and, when asked, the mixed
    // sound; the run ends just after the last frame.
    Played Play(const Script& script, const std::vector<Shot>& shots, bool captureAudio = false) {
        const fs::path songStarted = work_ / ("song-started-" + std::to_string(runs_));
        testsupport::Screenshots shotList;
        std::vector<fs::path> files;
        for (const Shot& shot : shots) {
            files.push_back(work_ / (shot.name + ".png"));
            shotList.emplace_back(shot.seconds, files.back());
        }
        Played run;
        testsupport::Environment env{Folder("ZANVEL_DATA_DIR", data_), Folder("ZANVEL_PERSISTENT_DIR", persistent_),
                                     {"ZANVEL_FRAME_DT", "0.02"}};
        if (captureAudio) {
            run.audio = work_ / ("mix-" + std::to_string(runs_) + ".wav");
            env.emplace_back("ZANVEL_AUDIO_CAPTURE", run.audio.string());
        }
        const fs::path work = work_ / ("run-" + std::to_string(runs_));
        fs::create_directories(work);
        ++runs_;
        run.process = testsupport::RunFromTheMainMenu(script.str(songStarted), shotList.back().first, shotList, env, work, 300,
                                                      {{testsupport::SongStarted, songStarted}});
        EXPECT_EQ(run.process.exitCode, 0) << run.process.output;
        for (const fs::path& file : files) {
            run.frames.push_back(testsupport::ReadPngFile(file));
            EXPECT_GT(run.frames.back().width, 0) << file << "\n" << run.process.output;
        }
        return run;
    }

    testsupport::TempDir data_{"data"}, persistent_{"persistent"}, work_{"modes-road"};
    int runs_ = 0;
};

using Area = testsupport::FrameShare;
using testsupport::CountIn;

// Where things stand on the one-player highway (shares of the frame): the lanes right of the green
// one above the neck, where no note passes; the rails beside them, clear of the meters; the lower
// and the upper part of the green lane; the full-combo badge above the combo ring.
constexpr Area RightLanes{0.52f, 0.42f, 0.64f, 0.62f};
constexpr Area RightRail{0.64f, 0.42f, 0.735f, 0.62f};
constexpr Area LeftRail{0.265f, 0.42f, 0.36f, 0.62f};
constexpr Area NearLanes{0.30f, 0.36f, 0.47f, 0.64f};
constexpr Area FarLanes{0.38f, 0.15f, 0.48f, 0.33f};
constexpr Area Badge{0.22f, 0.53f, 0.27f, 0.60f};
// The star-power bar right of the highway; the player's name and accuracy read-out at the top.
constexpr Area StarPowerBar{0.75f, 0.21f, 0.79f, 0.61f};
constexpr Area Name{0.40f, 0.05f, 0.60f, 0.11f};
constexpr Area Accuracy{0.38f, 0.11f, 0.62f, 0.18f};

// The star-power light tints the dark lanes teal and the metal rails a bright cyan.
bool LitLane(Rgb c) { return c.b > c.r + 25 && c.g > c.r + 20; }
bool LitRail(Rgb c) { return c.r > 70 && c.g > c.r + 40 && c.b > c.r + 40; }
bool GreenGem(Rgb c) { return c.g > 150 && c.r < 110 && c.b < 110; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Gold(Rgb c) { return c.r > 180 && c.g > 110 && c.b < 90 && c.r > c.b + 90; }
bool Grey(Rgb c) { return c.r > 90 && std::abs(c.r - c.g) < 12 && std::abs(c.r - c.b) < 12; }
bool Orange(Rgb c) { return c.r > 150 && c.g > 60 && c.g < c.r - 40 && c.b < c.g - 30; }
bool Violet(Rgb c) { return c.b > 130 && c.r > 80 && c.g < c.r - 30 && c.g < c.b - 50; }

TEST_F(HighwayModesRoad, DeployedStarPowerLightsTheHighwayAndRailsWithItsSoundsUntilItRunsOut) {
    Script script;
    script.ThroughMenus({AutoStrumRow});
    script.StrumGreen(0.5, 16);
    for (double t = 6; t < 8; t += 0.25) script.Press(t, Script::StarPower);
    const Played run = Play(script, {{4.5, "before"}, {9.5, "lit"}, {16.5, "after"}}, true);
    ASSERT_EQ(run.frames.size(), 3u);
    const auto& [before, lit, after] = std::tie(run.frames[0], run.frames[1], run.frames[2]);
    ASSERT_GT(lit.width, 0);
    const int lanesBefore = CountIn(before, RightLanes, LitLane);
    EXPECT_GT(CountIn(lit, RightLanes, LitLane), 10 * lanesBefore + 2000) << "the lanes light up";
    for (const Area rail : {LeftRail, RightRail}) {
        EXPECT_GT(CountIn(lit, rail, LitRail), 10 * CountIn(before, rail, LitRail) + 300) << "and the rails";
        EXPECT_LT(CountIn(after, rail, LitRail), 50) << "the rails are plain metal once it ran out";
    }
    EXPECT_LT(CountIn(after, RightLanes, LitLane), lanesBefore + 100) << "dark again once it ran out";
    EXPECT_LT(CountIn(before, Name, White) + CountIn(before, Accuracy, White), 30) << "a guest shows neither name nor accuracy";

    using audiotest::FindSound;
    int rate = 0, soundRate = 0;
    const std::vector<float> mix = audiotest::ReadMono(run.audio, rate);
    ASSERT_GT(rate, 0) << run.audio;
    const std::vector<float> deployed = audiotest::GameSound("star_deployed", soundRate);
    const std::vector<float> released = audiotest::GameSound("star_release", soundRate);
    ASSERT_EQ(soundRate, rate);
    // The mix counts game time as the frames do: the sounds are looked for between the frames.
    const std::optional<double> beforeAt = testsupport::ScreenshotWrittenAt(run.process.output, work_ / "before.png"),
                                litAt = testsupport::ScreenshotWrittenAt(run.process.output, work_ / "lit.png"),
                                afterAt = testsupport::ScreenshotWrittenAt(run.process.output, work_ / "after.png");
    ASSERT_TRUE(beforeAt && litAt && afterAt) << run.process.output;
    const auto deployedAt = FindSound(mix, rate, deployed, *beforeAt, *litAt);
    ASSERT_TRUE(deployedAt) << "the deploy sound plays while the highway lights";
    const auto releasedAt = FindSound(mix, rate, released, *deployedAt + 1, *afterAt);
    ASSERT_TRUE(releasedAt) << "the release sound plays when star power runs out";
    EXPECT_NEAR(*releasedAt - *deployedAt, 8.0, 0.5) << "half a meter lasts four measures";
    EXPECT_FALSE(FindSound(mix, rate, deployed, 0, *deployedAt - 0.5)) << "nothing deploys before the press";
}

TEST_F(HighwayModesRoad, BrutalModeHidesTheNotesBeforeTheStrikeLineAsHitsAddUp) {
    Script script;
    script.ThroughMenus({BrutalRow, AutoStrumRow});
    script.StrumGreen(0.5, 10.5);
    const Played run = Play(script, {{3.5, "brutal-early"}, {10.25, "brutal-late"}});
    ASSERT_EQ(run.frames.size(), 2u);
    const auto& [early, late] = std::tie(run.frames[0], run.frames[1]);
    ASSERT_GT(late.width, 0);
    EXPECT_GT(CountIn(early, NearLanes, GreenGem), 200) << "at the start every note comes down to the strike line";
    EXPECT_GT(CountIn(late, FarLanes, GreenGem), 100) << "the notes still show far up the highway";
    EXPECT_LT(CountIn(late, NearLanes, GreenGem), 20) << "but vanish well before the strike line after many hits";
}

// A mode and what its highway shows: the rails' tint (none: plain metal) and whether the score counts.
struct ModeCase {
    const char* name;
    std::vector<int> rows;
    bool (*rail)(Rgb);
    bool saved;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class HighwayModesRails : public HighwayModesRoad, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(HighwayModesRails, RailsTintTheBadgeShowsWhetherTheScoreCountsAndTheProfileShowsItsReadouts) {
    const ModeCase& c = GetParam();
    // A saved profile that shows its name and the accuracy read-out, the menu's first choice.
    std::ofstream(data_ / "profiles.ini") << "[profile0]\nplayer_name = Shown\nshow_displayname = 1\nshow_accuracy_display = 1\n";
    Script script;
    script.ThroughMenus(c.rows);
    const Played run = Play(script, {{1.0, std::string(c.name) + "-start"}, {6.0, std::string(c.name) + "-missed"}});
    ASSERT_EQ(run.frames.size(), 2u);
    const auto& [start, missed] = std::tie(run.frames[0], run.frames[1]);
    ASSERT_GT(start.width, 0);
    for (const Area rail : {LeftRail, RightRail}) {
        if (c.rail == nullptr) {
            EXPECT_LT(CountIn(start, rail, Orange) + CountIn(start, rail, Violet), 20) << "untinted metal rails";
        } else {
            EXPECT_GT(CountIn(start, rail, c.rail), 200) << "tinted rails";
        }
    }
    if (c.saved) {
        EXPECT_GT(CountIn(start, Badge, Gold), 150) << "the badge in gold while the score counts";
    } else {
        EXPECT_LT(CountIn(start, Badge, Gold), 10) << "no gold while Drunk Mode keeps the score from being saved";
        EXPECT_GT(CountIn(start, Badge, Grey), 150) << "the badge in grey";
    }
    EXPECT_LT(CountIn(missed, Badge, Gold) + CountIn(missed, Badge, Grey), 10) << "gone once a note passed unplayed";
    EXPECT_GT(CountIn(start, Name, White), 100) << "the profile's name";
    EXPECT_GT(CountIn(start, Accuracy, White), 150) << "the accuracy read-out";
    EXPECT_GT(CountIn(start, StarPowerBar, White), 300) << "a player's star-power bar";
}

INSTANTIATE_TEST_SUITE_P(Modes, HighwayModesRails,
                         ::testing::Values(ModeCase{"plain", {}, nullptr, true}, ModeCase{"precision", {PrecisionRow}, Orange, true},
                                           ModeCase{"drunk", {DrunkRow}, Violet, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
