// The real executable driven by scripted keyboard input through screens that carry canvas effects: the
// credits, whose lines fade in and out at the soft edges of a soft mask while the hint below them is
// left alone; and the results, whose canvas stands in front of the scene's camera fitted to the
// window (of two shapes) and to the 1920 x 1080 score screenshot. Frames are written with
// ZANVEL_SCREENSHOT and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "highway/SongResultRecord.h"
#include "shell/PixelPayloadCodec.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::At;
using testsupport::Rgb;

// The brightest pixel (r + g + b) of a box: a line of text shows its own colour there however thin
// its strokes are, and a faded line shows that colour mixed into the panel under it.
int Brightest(const engine::CapturedFrame& frame, testsupport::Box box) {
    int brightest = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, frame.height); ++y) {
        for (int x = std::max(box.left, 0); x < std::min(box.right, frame.width); ++x) {
            const Rgb c = At(frame, x, y);
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
    }
    return brightest;
}

// About 25 s: from the main menu's "Credits" the lines wait 5 s from the scene's opening and then
// rise; the frames are taken at fixed times after it opened. On the 1280 x 720
// frame the column of lines is x 300 to 980; the mask shows them fully from row 130 to row 590 and
// fades them out over the 84 rows above and below (to row 46 at the top and row 674 at the bottom).
TEST(CanvasEffectsRoad, TheCreditsLinesFadeAtTheSoftMasksEdgesAndTheHintBelowIsLeftAlone) {
    testsupport::TempDir data("data"), persistent("persistent"), work("soft-mask");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script;
    testsupport::JoinAsGuest(script);
    script.Tap(Down, 7);  // "Credits"
    script.Tap(Confirm, 1, 0.5);
    const fs::path opened = work / "credits-open";
    script.After(opened);
    const std::vector<double> times{2.0, 8.0, 12.0};
    testsupport::Screenshots shots;
    for (std::size_t i = 0; i < times.size(); ++i) shots.emplace_back(times[i], work / ("credits" + std::to_string(i) + ".png"));

    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), times.back() + 0.4, shots, env, work.path(), 180,
                                                                       {{testsupport::SceneLoaded("Credits"), opened}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    constexpr testsupport::Box Middle{300, 200, 980, 500}, TopEdge{300, 0, 980, 40}, BottomEdge{300, 646, 980, 672},
        Hint{300, 686, 980, 706};
    int fadedLines = 0;
    for (const auto& [time, file] : shots) {
        const engine::CapturedFrame frame = testsupport::ReadPngFile(file);
        ASSERT_GT(frame.width, 0) << run.output;
        SCOPED_TRACE(file.filename().string());
        const int panel = Brightest(frame, {300, 200, 301, 201});
        const int full = Brightest(frame, Middle);
        EXPECT_GT(full, panel + 400) << "the lines in the middle are drawn in full";
        // At the edges a line keeps less than half of what it has in the middle.
        for (const testsupport::Box edge : {TopEdge, BottomEdge}) {
            const int shown = Brightest(frame, edge) - panel;
            EXPECT_LT(shown, (full - panel) / 2) << "a line at a soft edge is faded";
            if (shown > 40) ++fadedLines;
        }
        // The hint lies where the mask is black, yet it is not masked: its light text stays as it is.
        EXPECT_GT(Brightest(frame, Hint), panel + 250) << "the hint is not masked";
    }
    EXPECT_GE(fadedLines, 2) << "lines were seen partly faded at the edges, not only absent";
}

bool Orange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }

// The song's name in orange at the results' top left: canvas units (-780, 436) to (-480, 500) from the
// centre of a 1920 x 1080 reference that fits the frame (1920 wide and taller on a 4:3 frame).
testsupport::Box SongNamePlace(int width, int height) {
    const float scale = std::min(static_cast<float>(width) / 1920.0f, static_cast<float>(height) / 1080.0f);
    const auto x = [&](float units) { return static_cast<int>(static_cast<float>(width) / 2 + units * scale); };
    const auto y = [&](float units) { return static_cast<int>(static_cast<float>(height) / 2 - units * scale); };
    return {x(-780), y(500), x(-480), y(436)};
}

// About 40 s a window. A player plays a short song to its results on a 1280 x 720 window and on a
// 1024 x 768 one and saves a score screenshot there with Select: on both windows the results are laid
// out to fill the window, and the screenshot is laid out for its own 1920 x 1080 and carries the
// song's record with the player's part.
TEST(CanvasEffectsRoad, TheResultsAreFittedToEachWindowAndTheScoreScreenshotTo1920By1080) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1280, 720}, Case{1024, 768}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testsupport::TempDir data("data"), persistent("persistent"), work("fitted-results");
        testsupport::WriteCommandLineSong(data / "Songs" / "fit", "Fit Song", 6, 3);
        {
            std::ofstream(data / "settings.ini") << "[video]\nfullscreen = 0\n";
            std::ofstream(persistent / "prefs.json")
                << "{\"windowWidth\": {\"int\": " << c.width << "}, \"windowHeight\": {\"int\": " << c.height << "}}";
        }
        const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
        const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
        ASSERT_EQ(first.exitCode, 0) << first.output;

        testsupport::RoadScript script;
        testsupport::JoinAsGuest(script);
        script.Tap(Confirm, 1, 2.0);  // Quickplay: song select, on the one song
        script.Tap(Confirm, 1, 2.0);  // the song: player selection
        script.Tap(Confirm, 4, 0.5);  // Lead Guitar, Expert, the modifiers, Ready: the song plays to its end
        // What follows counts from the frame the game says the results are up.
        const fs::path resultsOpen = work / "results-open";
        script.After(resultsOpen);
        const double results = 3.0;  // the results, well after they are up
        script.time = results + 1.0;
        script.Tap(StarPower, 1, 1.5);  // Select saves a score screenshot
        const fs::path shot = work / "results.png";

        testsupport::Environment env = folders;
        env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_DRAW_CAPTURED_ONLY", "1"}});
        const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {{results, shot}}, env, work.path(), 240,
                                                                           {{testsupport::SceneLoaded("EndOfSong"), resultsOpen}});
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const engine::CapturedFrame window = testsupport::ReadPngFile(shot);
        ASSERT_EQ(window.width, c.width) << run.output;
        ASSERT_EQ(window.height, c.height);
        EXPECT_GT(testsupport::CountPixels(window, SongNamePlace(c.width, c.height), Orange), 150) << "the song's name on the window";

        std::vector<fs::path> saved;
        for (const auto& entry : fs::directory_iterator(data / "Screenshots")) saved.push_back(entry.path());
        ASSERT_EQ(saved.size(), 1u) << run.output;
        const engine::CapturedFrame picture = testsupport::ReadPngFile(saved.front());
        ASSERT_EQ(picture.width, 1920);
        ASSERT_EQ(picture.height, 1080);
        EXPECT_GT(testsupport::CountPixels(picture, SongNamePlace(1920, 1080), Orange), 300) << "the song's name on the screenshot";
        // The picture carries the song's record, with the player's part: three Expert guitar notes, none hit.
        const std::optional<zanvel::ImagePayload> payload = zanvel::PixelPayloadCodec::Extract(picture.rgba);
        ASSERT_TRUE(payload && payload->Verify()) << "a record hidden in the screenshot";
        zanvel::SongResultRecord record;
        record.Deserialize(payload->Data);
        EXPECT_EQ(record.songName, "Fit Song");
        ASSERT_EQ(record.players.size(), 1u);
        const zanvel::PlayerResultRecord& player = record.players.front();
        EXPECT_EQ(player.instrument, zanvel::RecordInstrument::Guitar);
        EXPECT_EQ(player.difficulty, zanvel::RecordDifficulty::Expert);
        EXPECT_EQ(player.totalNotes, 3);
        EXPECT_EQ(player.notesHit, 0);
        EXPECT_FALSE(player.bot);
        // Laid out for the window, the 4:3 results would stand shrunk in the picture's middle.
        if (c.width * 9 != c.height * 16) {
            const testsupport::Box shrunk{375, 165, 600, 213};
            EXPECT_LT(testsupport::CountPixels(picture, shrunk, Orange), 50) << "the screenshot is not the window's layout";
        }
    }
}

}  // namespace
