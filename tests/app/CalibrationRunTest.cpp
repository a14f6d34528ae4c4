// A whole calibration in the real executable, headless, driven by scripted presses: from the main menu
// to the calibration, both runs, and back to the main menu to quit; the mix the game plays is
// recorded, with the audio run's clicks in it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr double FrameTime = 0.02;
// The first note of a run comes 2 s after its start, the others every half second after it.
constexpr double FirstNote = 2.0, NoteStep = 0.5;
constexpr int NoteCount = 48;

class Script {
public:
    // A press that is seen in the frame at `time` (a whole number of frames): given half a frame early.
    void Press(double time, int action) {
        Add(time - FrameTime / 2, action, "down");
        Add(time + FrameTime * 1.5, action, "up");
    }
    // The frame at `time` written to `file`.
    void Screenshot(double time, const fs::path& file) { text_ << std::fixed << time << " screenshot " << file.string() << '\n'; }
    // What follows waits for `file`, and its times count from the frame that finds it.
    void After(const fs::path& file) { text_ << "after " << file.string() << '\n'; }
    std::string Text() const { return text_.str(); }

private:
    void Add(double time, int action, const char* state) { text_ << std::fixed << time << " 0 " << action << ' ' << state << '\n'; }
    std::ostringstream text_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CalibrationRun, PressesFortyMillisecondsLateInTheVideoRunStoreFortyInTheSettingsFile) {
    testsupport::TempDir data("data"), persistent("persistent"), shots("shots");
    constexpr int Confirm = 0, Yellow = 2, Blue = 3, MenuDown = 14, Start = 16;
    // Each part waits for the game to say it got there: the calibration open, each run finished.
    const fs::path opened = shots / "calibration-open", audioDone = shots / "audio-run-done", videoDone = shots / "video-run-done";
    Script script;
    // From the main menu: join the first seat as a guest, go down to "Calibration" and open it.
    script.Press(0.5, Start);
    script.Press(1.0, Confirm);
    for (int row = 0; row < 6; ++row) script.Press(1.5 + 0.3 * row, MenuDown);
    script.Press(3.5, Confirm);
    // The audio run, with one tap only: too few to measure, so it stores 0.
    const fs::path audioStart = shots / "audio-start.png";
    script.After(opened);
    script.Press(1.0, Yellow);
    script.Screenshot(1.0, audioStart);
    script.Press(6.0, Yellow);
    // The video run starts at the confirming press; every note is hit 40 ms late.
    constexpr double VideoStart = 1.0;
    script.After(audioDone);
    script.Press(VideoStart, Confirm);
    for (int note = 0; note < NoteCount; ++note) script.Press(VideoStart + FirstNote + NoteStep * note + 0.04, Blue);
    // Just after the first note passed the strike line, and 0.3 s later.
    const fs::path flash = shots / "flash.png", calm = shots / "calm.png";
    script.Screenshot(VideoStart + FirstNote + 0.1, flash);
    script.Screenshot(VideoStart + FirstNote + 0.3, calm);
    // Back to the main menu, then "Quit" (the last row) and "Yes".
    script.After(videoDone);
    script.Press(1.0, Confirm);
    for (int row = 0; row < 8; ++row) script.Press(2.0 + 0.3 * row, MenuDown);
    script.Press(5.0, Confirm);
    script.Press(6.0, Confirm);

    testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_AUDIO_CAPTURE", (shots / "mix.wav").string()}});
    const testsupport::ZanvelRun run =
        testsupport::RunFromTheMainMenu(script.Text(), std::nullopt, {}, env, shots.path(), 280,
                                        {{"Starting calibration", opened}, {"Audio calibration: ", audioDone}, {"Video calibration: ", videoDone}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Starting calibration"), std::string::npos) << run.output;
    // Where the audio run's first tap and the video run's start fall in the recorded mix, which
    // starts with the game's first frame.
    const double audioRunTap = testsupport::ScreenshotWrittenAt(run.output, audioStart).value_or(-1.0);
    const double videoRunStart = testsupport::ScreenshotWrittenAt(run.output, flash).value_or(-1.0) - FirstNote - 0.1;
    ASSERT_GT(audioRunTap, 0) << run.output;
    ASSERT_GT(videoRunStart, audioRunTap) << run.output;

    const std::string settings = ReadFile(data / "settings.ini");
    const auto offsets = settings.find("[offsets]");
    ASSERT_NE(offsets, std::string::npos) << settings;
    const std::string section = settings.substr(offsets, settings.find('[', offsets + 1) - offsets);
    EXPECT_NE(section.find("video = 40"), std::string::npos) << section;
    EXPECT_NE(section.find("audio = 0"), std::string::npos) << section;

    // The audio run plays a click every half second: the mix turns loud after a quiet gap for each.
    int rate = 0;
    const std::vector<float> mix = audiotest::ReadMono(shots / "mix.wav", rate);
    ASSERT_GT(rate, 0);
    std::vector<double> onsets;
    double lastLoud = -1.0;
    for (size_t i = 0; i < mix.size(); ++i) {
        if (std::fabs(mix[i]) <= 0.05f) continue;
        const double time = static_cast<double>(i) / rate;
        if (time - lastLoud > 0.2) onsets.push_back(time);
        lastLoud = time;
    }
    int clicks = 0;
    for (size_t i = 1; i < onsets.size(); ++i)
        clicks += onsets[i] > audioRunTap && onsets[i] < videoRunStart && std::abs(onsets[i] - onsets[i - 1] - NoteStep) < 0.02;
    EXPECT_GE(clicks, NoteCount - 4) << "the audio run's clicks, half a second apart";

    // The window is 1280 x 720: the strike line crosses the highway at y 580, left of the notes' lane.
    const engine::CapturedFrame flashFrame = testsupport::ReadPngFile(flash), calmFrame = testsupport::ReadPngFile(calm);
    ASSERT_EQ(flashFrame.height, 720);
    ASSERT_EQ(calmFrame.height, 720);
    const testsupport::Rgb green = testsupport::At(flashFrame, 330, 580), white = testsupport::At(calmFrame, 330, 580);
    EXPECT_TRUE(green.g > 150 && green.r < 90 && green.b < 90) << green.r << "," << green.g << "," << green.b;
    EXPECT_TRUE(white.r > 180 && white.g > 180 && white.b > 180) << white.r << "," << white.g << "," << white.b;
    // The note just hit takes the hit colour under the line; the next one comes down in the note colour.
    const testsupport::Rgb hit = testsupport::At(flashFrame, 420, 608 + 22), coming = testsupport::At(flashFrame, 420, 468 + 22);
    EXPECT_TRUE(hit.r > 120 && hit.b > 120 && hit.g < 80) << hit.r << "," << hit.g << "," << hit.b;
    EXPECT_TRUE(coming.r > 120 && coming.g > 60 && coming.b < 80 && coming.r > coming.g + 30) << coming.r << "," << coming.g << "," << coming.b;
}

}  // namespace
