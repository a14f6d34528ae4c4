// The real executable driven through the menus by a keyboard player on a drum-kit profile who
// strikes the red pad every two frames through a song whose red notes all lie in one drum roll, so
// every note is hit wherever the song's start falls in the script's time and no strike between
// notes counts against the player: two phrases fill half the meter, the fill that ends at 10 s
// deploys it, and the frames and the mixed sound show the highway lit with the deploy sound and dark
// again with the release sound.
//
// The run takes about 40 s of game time; it waits for the main menu and for the song's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::Rgb;

// Action 1, Back in the menus, is the red pad on a kit.
constexpr int RedPad = testsupport::Action::Back;

// Red sixteenths from 2 s to 26 s at 120 beats a minute inside one roll; star-power phrases at 2 s
// and 3 s, and a fill from 9 s to the note at 10 s.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> pads;
    for (int tick = 768; tick <= 192 * 52; tick += 48) {
        if (tick == 768)
            pads.insert(pads.end(),
                        {testsupport::Phrase(768, 65, 192 * 48), testsupport::Phrase(768, 2, 192)});
        if (tick == 1152) pads.push_back(testsupport::Phrase(1152, 2, 192));
        if (tick == 3456) pads.push_back(testsupport::Phrase(3456, 64, 384));
        pads.push_back(testsupport::Note(tick, 1));
    }
    testsupport::WriteChartSong(folder,
                                {.name = "Drum Lights", .silence = 28, .tracks = {{"ExpertDrums", pads}}});
}

// The star-power light tints the dark lanes teal.
bool LitLane(Rgb c) { return c.b > c.r + 25 && c.g > c.r + 20; }

TEST(DrumStarPowerRoad, AFillDeploysTheMeterThePhrasesFilledAndTheHighwayLightsWithItsSounds) {
    testsupport::TempDir data("data"), persistent("persistent"), work("drum-star-power");
    WriteSong(data / "Songs" / "drum-lights");
    std::ofstream(data / "profiles.ini") << "[profile0]\nplayer_name = Drummer\ncontroller_type = 2\n";
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // From the main menu, once it takes presses.
    testsupport::RoadScript script(1.0);
    script.Tap(Start, 1, 0.8);
    script.Tap(Confirm, 1, 1.2);  // the drum-kit profile
    script.Tap(Confirm, 1, 2.0);  // Quickplay: song select, on the song
    script.Tap(Confirm, 1, 2.0);  // the song: player selection
    script.Tap(Confirm, 4, 0.5);  // Drums, Expert, Ready on the modifiers page, Ready
    // What follows counts from the frame the game says the song plays, a second before its start.
    const fs::path started = work / "song-started";
    script.After(started);
    for (script.time = 0.5; script.time < 24.0;) script.Hold(RedPad, 0.02, 0.04);
    testsupport::Screenshots shots;
    std::vector<fs::path> files;
    for (const auto& [seconds, name] : {std::pair{4.5, "before"}, std::pair{13.0, "lit"}, std::pair{24.0, "after"}}) {
        files.push_back(work / (std::string(name) + ".png"));
        shots.emplace_back(seconds, files.back());
    }
    const fs::path mixFile = work / "mix.wav";
    testsupport::Environment env = folders;
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_AUDIO_CAPTURE", mixFile.string()}});
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), shots.back().first, shots, env, work.path(), 300,
                                                                       {{testsupport::SongStarted, started}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<engine::CapturedFrame> frames;
    for (const fs::path& file : files) {
        frames.push_back(testsupport::ReadPngFile(file));
        ASSERT_GT(frames.back().width, 0) << file << "\n" << run.output;
    }
    const auto& [before, lit, after] = std::tie(frames[0], frames[1], frames[2]);
    // The lanes right of the red one above the pads, where no note passes.
    constexpr testsupport::FrameShare RightLanes{0.52f, 0.42f, 0.64f, 0.62f};
    const int lanesBefore = testsupport::CountIn(before, RightLanes, LitLane);
    EXPECT_GT(testsupport::CountIn(lit, RightLanes, LitLane), 10 * lanesBefore + 2000) << "the lanes light up";
    EXPECT_LT(testsupport::CountIn(after, RightLanes, LitLane), lanesBefore + 100) << "dark again once it ran out";

    int rate = 0, soundRate = 0;
    const std::vector<float> mix = audiotest::ReadMono(mixFile, rate);
    ASSERT_GT(rate, 0) << mixFile;
    const std::vector<float> deployed = audiotest::GameSound("star_deployed", soundRate);
    const std::vector<float> released = audiotest::GameSound("star_release", soundRate);
    ASSERT_EQ(soundRate, rate);
    // The mix counts game time as the frames do: the sounds are looked for between the frames.
    std::vector<double> shotAt;
    for (const fs::path& file : files) {
        const std::optional<double> at = testsupport::ScreenshotWrittenAt(run.output, file);
        ASSERT_TRUE(at) << file << "\n" << run.output;
        shotAt.push_back(*at);
    }
    const auto deployedAt = audiotest::FindSound(mix, rate, deployed, shotAt[0], shotAt[1]);
    ASSERT_TRUE(deployedAt) << "the fill deploys star power with its sound";
    const auto releasedAt = audiotest::FindSound(mix, rate, released, *deployedAt + 1, shotAt[2]);
    ASSERT_TRUE(releasedAt) << "the release sound plays when it runs out";
    EXPECT_NEAR(*releasedAt - *deployedAt, 8.0, 0.5) << "half a meter lasts four measures";
}

}  // namespace
