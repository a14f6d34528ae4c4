// The real executable started with a song on its command line and a bot in the seat, once with the
// HUD options on (-i, "Show FPS" and "show_hit_window" in the settings file, "Show Bot Score" as it
// comes) and once with them off ("Show Bot Score" turned off): frames of each are probed where the
// part's name, the frame rate, the hit window band and the bot's score box must differ. Both runs show a bot's highway: no health meter (no-fail is on by default), no star-power
// bar, and a grey full-combo badge, since a bot's score is not saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::Rgb;

void WriteSong(const fs::path& folder) {
    std::vector<std::string> notes;
    for (int tick = 768; tick <= 192 * 28; tick += 192) notes.push_back(testsupport::Note(tick, 0));
    testsupport::WriteChartSong(folder, {.name = "Readouts",
                                         .silence = 16,
                                         .syncTrack = {"0 = B 120000"},
                                         .tracks = {{"ExpertSingle", notes}}});
}

using Area = testsupport::FrameShare;
using testsupport::CountIn;

float Brightness(const engine::CapturedFrame& frame, Area area) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(area.top * frame.height); y < static_cast<int>(area.bottom * frame.height); ++y)
        for (int x = static_cast<int>(area.left * frame.width); x < static_cast<int>(area.right * frame.width); ++x, ++n) {
            const Rgb c = At(frame, x, y);
            sum += (c.r + c.g + c.b) / 3.0;
        }
    return n ? static_cast<float>(sum / n) : 0;
}

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Gold(Rgb c) { return c.r > 180 && c.g > 110 && c.b < 90 && c.r > c.b + 90; }
// The frame-rate reading from 30 frames a second on.
bool Green(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool Grey(Rgb c) { return c.r > 90 && std::abs(c.r - c.g) < 12 && std::abs(c.r - c.b) < 12; }

// Shares of the frame: the name under the progress bar, the frame rate in the top right corner, the
// lanes right of the green one just before the strike line, the badge above the combo ring's place.
constexpr Area Name{0.40f, 0.05f, 0.60f, 0.11f};
constexpr Area Fps{0.84f, 0.01f, 0.99f, 0.07f};
constexpr Area NearStrikeLine{0.52f, 0.775f, 0.66f, 0.84f};
constexpr Area Badge{0.22f, 0.53f, 0.27f, 0.60f};
constexpr Area StarPowerBar{0.75f, 0.21f, 0.79f, 0.61f};
// The score box right of the highway, with its digits.
constexpr Area ScoreBox{0.77f, 0.66f, 0.96f, 0.78f};

engine::CapturedFrame Frame(bool optionsOn, const testsupport::TempDir& work) {
    testsupport::TempDir data("data"), persistent("persistent"), songs("songs");
    WriteSong(songs / "readouts");
    std::ofstream(data / "settings.ini") << (optionsOn ? "[video]\ndebug_fps = 1\n\n[game]\nshow_hit_window = 1\n" : "[game]\nshow_bot_score = 0\n");
    std::vector<std::string> arguments{"-s", (songs / "readouts").string(), "-p", "guitar,expert"};
    if (optionsOn) arguments.emplace_back("-i");
    const fs::path shot = work / (optionsOn ? "on.png" : "off.png");
    const testsupport::ZanvelRun run =
        testsupport::RunZanvel(arguments,
                               {{"ZANVEL_DATA_DIR", data.path().string()},
                                {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                {"ZANVEL_FRAME_DT", "0.02"},
                                {"ZANVEL_QUIT_ON_SCENE", "Gameplay"},
                                {"ZANVEL_SCREENSHOT", "10:" + shot.string()}},
                               180);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    EXPECT_GT(frame.width, 0) << run.output;
    return frame;
}

TEST(HudOptionsRoad, PartNameFrameRateHitWindowAndBotScoreShowOnlyWhenAskedFor) {
    testsupport::TempDir work("hud-options");
    const engine::CapturedFrame on = Frame(true, work), off = Frame(false, work);
    ASSERT_GT(on.width, 0);
    ASSERT_GT(off.width, 0);
    EXPECT_GT(CountIn(on, Name, White), 150) << "-i shows the part's name";
    EXPECT_LT(CountIn(off, Name, White), 20);
    EXPECT_GT(CountIn(on, Fps, Green), 60) << "Show FPS: 50 frames a second read in green";
    EXPECT_LT(CountIn(off, Fps, Green), 10);
    EXPECT_GT(Brightness(on, NearStrikeLine), Brightness(off, NearStrikeLine) + 30) << "the hit window's band";
    EXPECT_GT(CountIn(on, ScoreBox, White), 150) << "Show Bot Score: the bot's score box";
    EXPECT_LT(CountIn(off, ScoreBox, White), 10) << "no score box when only bots play and their score is not shown";
    for (const engine::CapturedFrame* frame : {&on, &off}) {
        EXPECT_LT(CountIn(*frame, Badge, Gold), 10) << "a bot's score is not saved: no gold";
        EXPECT_GT(CountIn(*frame, Badge, Grey), 150) << "the full-combo badge in grey";
        EXPECT_LT(CountIn(*frame, StarPowerBar, White), 20) << "a bot earns no star power: no bar";
    }
}

}  // namespace
