// The real executable playing a song with a long break from the command line with a bot, the
// countdown counting measures (the setting's default): frames a second apart show the count step
// down once a measure, four seconds at 60 beats a minute, rather than standing still or stepping
// every second. About 20 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

// At 60 beats a minute in 4/4 a measure lasts 4 s: a note at 1 s and the next at 40 s, so the
// countdown shows from 1.2 s until 2 s before the second note.
void WriteSong(const fs::path& folder) {
    testsupport::WriteChartSong(folder, {.name = "Measured Break",
                                         .silence = 42,
                                         .syncTrack = {"0 = TS 4", "0 = B 60000"},
                                         .tracks = {{"ExpertSingle", {"192 = N 0 0", "7680 = N 0 0"}}}});
}

// The count's digits in the countdown panel above the middle of a 1280 x 720 frame, above its
// draining fill: which pixels are lit.
std::vector<bool> CountDigits(const engine::CapturedFrame& frame) {
    std::vector<bool> lit;
    for (int y = 188; y <= 236; ++y)
        for (int x = 560; x <= 720; ++x) {
            const testsupport::Rgb c = testsupport::At(frame, x, y);
            lit.push_back(c.r > 200 && c.g > 200 && c.b > 200);
        }
    return lit;
}

TEST(MeasureCountdownRoad, TheCountStepsDownOnceAMeasureAsTheSongPlays) {
    testsupport::TempDir data("data"), persistent("persistent"), work("measure-countdown");
    WriteSong(work / "song");
    testsupport::Screenshots shots;
    for (int second = 14; second <= 22; ++second)
        shots.emplace_back(second, work / ("count" + std::to_string(second) + ".png"));
    // Counted from the frame in which the song loaded, whatever the start-up took.
    const testsupport::ZanvelRun run =
        testsupport::RunSongWithBotFromItsLoad(work / "song", shots, testsupport::GameFolders(data.path(), persistent.path()), work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::vector<bool>> counts;
    for (const auto& [second, file] : shots) {
        const engine::CapturedFrame frame = testsupport::ReadPngFile(file);
        ASSERT_EQ(frame.width, 1280) << file;
        counts.push_back(CountDigits(frame));
        int lit = 0;
        for (const bool pixel : counts.back()) lit += pixel;
        EXPECT_GT(lit, 100) << "the count shows at " << second << " s";
    }
    // Eight seconds of frames cross two measure lines.
    int steps = 0;
    for (size_t i = 1; i < counts.size(); ++i) steps += counts[i] != counts[i - 1];
    EXPECT_EQ(steps, 2) << "the count changes once a measure";
}

}  // namespace
