// The real executable on dates set by ZANVEL_DATE, driven by scripted input. On the first of April the
// first play choice of the main menu opens the hidden game "Pongers", whose court keeps to 16:9 in a
// window of any shape, with black bars beside it; on another date (or with a malformed date, which is
// refused) the same presses reach song select. Later in an April run the score box of a bot's song
// shows random digits where another date shows the real score, whose last digit is always 0.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::Box;
using testsupport::ChangedPixels;
using testsupport::CountPixels;
using testsupport::Rgb;

constexpr const char* AprilFirst = "2027-04-01";

bool Black(Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }
// The court's dark blue backdrop.
bool Court(Rgb c) { return c.b >= 8 && c.b <= 30 && c.b > c.r && c.r < 20; }
// The left paddle's orange.
bool Orange(Rgb c) { return c.r > 200 && c.g > 120 && c.g < 190 && c.b < 90; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The folders of a game that has started once, with its window kept at the size set here.
class Installed {
public:
    Installed() {
        fs::create_directories(data / "Songs");
        testsupport::WriteCommandLineSong(data / "Songs" / "digits", "April Digits", 24, 40);
        std::ofstream(data / "settings.ini") << "[video]\nfullscreen = 0\n";
        const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
        EXPECT_EQ(first.exitCode, 0) << first.output;
    }
    // The window opens at this size at the next start.
    void KeepWindowSize(int width, int height) const {
        nlohmann::json prefs = nlohmann::json::parse(std::ifstream(persistent / "prefs.json"), nullptr, false);
        if (!prefs.is_object()) prefs = nlohmann::json::object();
        prefs["windowWidth"] = {{"int", width}};
        prefs["windowHeight"] = {{"int", height}};
        std::ofstream(persistent / "prefs.json") << prefs.dump();
    }
    // A run on `date` driven by `script` from the frame the main menu takes presses, its own parts
    // waiting for `gates`; the script writes its frames and quits.
    testsupport::ZanvelRun Run(const std::string& date, const testsupport::RoadScript& script,
                               const std::vector<testsupport::CountedGate>& gates = {}, int timeoutSeconds = 180) const {
        testsupport::Environment env = folders;
        env.insert(env.end(), {{"ZANVEL_DATE", date}, {"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_DRAW_CAPTURED_ONLY", "1"}});
        const std::unique_ptr<testsupport::ZanvelProcess> process =
            testsupport::StartFromTheMainMenu(script.Text(), std::nullopt, {}, env, work.path(), timeoutSeconds);
        for (const testsupport::CountedGate& gate : gates) process->WriteWhenPrintedTimes(gate.text, gate.times, gate.file);
        return process->Wait();
    }
    // The gate that opens once the hidden game is up.
    fs::path PongersOpen() const { return work / "pongers-open"; }

    testsupport::TempDir data{"data"}, persistent{"persistent"}, work{"april"};
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
};

bool TodayIsAprilFirst() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mon == 3 && local.tm_mday == 1;
}

// Seat 0 joins as a guest and picks Quickplay; the frame `shot` is taken a second and a half later,
// or, when Quickplay opens the hidden game (which comes up in its own time), a second after it is up.
testsupport::RoadScript QuickplayScript(const fs::path& shot, const fs::path* pongersOpen) {
    testsupport::RoadScript script;
    script.time = 1.0;
    script.Tap(Start, 1, 0.5);    // seat 0 joins
    script.Tap(Confirm, 1, 1.5);  // Guest
    script.Tap(Confirm, 1, 1.5);  // Quickplay
    if (pongersOpen) {
        script.After(*pongersOpen);
        script.Wait(1.0);
    }
    script.Screenshot(shot);
    script.Wait(0.3);
    script.Quit();
    return script;
}

// About fifteen seconds: a first start and four runs to the first play choice.
TEST(AprilFoolsRoad, OnTheFirstOfAprilQuickplayOpensPongersKeptAtSixteenByNineWithBlackBars) {
    const Installed game;
    struct Case {
        const char* date;
        int width, height;
        bool pongers;
        // The bars the court leaves in the window: above and below (a taller window), beside it (a
        // wider one), or none.
        Box barA, barB, inside;
    };
    const Box none{0, 0, 0, 0};
    const Case cases[] = {
        {AprilFirst, 1280, 960, true, {0, 0, 1280, 120}, {0, 840, 1280, 960}, {0, 125, 1280, 835}},
        {AprilFirst, 1600, 720, true, {0, 0, 160, 720}, {1440, 0, 1600, 720}, {165, 0, 1435, 720}},
        {AprilFirst, 1280, 720, true, none, none, {0, 0, 1280, 720}},
        {"2027-03-04", 1280, 720, false, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
        game.KeepWindowSize(c.width, c.height);
        const fs::path shot = game.work / "frame.png", open = game.PongersOpen();
        fs::remove(shot);
        fs::remove(open);
        const testsupport::RoadScript script = QuickplayScript(shot, c.pongers ? &open : nullptr);
        const testsupport::ZanvelRun run = game.Run(c.date, script, {{testsupport::SceneLoaded("Pongers"), 1, open}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
        ASSERT_EQ(frame.width, c.width) << run.output;
        ASSERT_EQ(frame.height, c.height);
        // The left paddle stands in the court's left tenth, level with its middle.
        const int bandLeft = c.inside.left, bandWidth = c.inside.right - c.inside.left;
        const Box paddle{bandLeft + bandWidth * 3 / 100, c.height / 2 - 40, bandLeft + bandWidth * 6 / 100, c.height / 2 + 40};
        if (!c.pongers) {
            EXPECT_LT(CountPixels(frame, paddle, Orange), 20) << "no paddle";
            continue;
        }
        EXPECT_GT(CountPixels(frame, paddle, Orange), 300) << "the left paddle";
        const int insideArea = (c.inside.right - c.inside.left) * (c.inside.bottom - c.inside.top);
        EXPECT_EQ(CountPixels(frame, c.inside, Black), 0) << "the court fills its 16:9 band";
        EXPECT_GT(CountPixels(frame, c.inside, Court), insideArea / 2) << "the court's backdrop";
        for (const Box& bar : {c.barA, c.barB}) {
            const int area = (bar.right - bar.left) * (bar.bottom - bar.top);
            if (area == 0) continue;
            EXPECT_GT(CountPixels(frame, bar, Black), area * 95 / 100) << "a black bar at " << bar.left << "," << bar.top;
        }
    }
}

// About six seconds.
TEST(AprilFoolsRoad, AMalformedDateIsRefusedAndTheSystemsDateStands) {
    const Installed game;
    game.KeepWindowSize(1280, 720);
    const fs::path shot = game.work / "frame.png";
    const testsupport::RoadScript script = QuickplayScript(shot, nullptr);
    const testsupport::ZanvelRun run = game.Run("2027-04-31", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ZANVEL_DATE=\"2027-04-31\" is not a date of the form YYYY-MM-DD; the system's date is used"),
              std::string::npos)
        << run.output;
    if (TodayIsAprilFirst()) GTEST_SKIP() << "the system's date is the first of April";
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_EQ(frame.width, 1280) << run.output;
    EXPECT_LT(CountPixels(frame, {38, 320, 77, 400}, Orange), 20) << "no paddle: song select";
}

// Seat 0 joins as a guest and turns on "Bot"; on the first of April its first Quickplay opens the
// hidden game, which Back leaves for the main menu again. Then Quickplay, the song, Lead Guitar on
// Expert and Ready: the bot plays. The script waits for the hidden game and for the main menu it goes
// back to. Frames are taken at the same three moments of the song on either date: the song's loading
// and its fades run on the game's clock, so they are the same times after the last Ready.
testsupport::Screenshots PlayTheSongAsABot(const Installed& game, const std::string& date, bool aprilFirst,
                                           const std::string& name, testsupport::ZanvelRun& run) {
    const fs::path menuAgain = game.work / (name + "-menu-again");
    testsupport::RoadScript script;
    script.time = 1.0;
    script.Tap(Start, 1, 0.5);     // seat 0 joins
    script.Tap(Confirm, 1, 1.5);   // Guest
    script.Tap(Start, 1, 1.2);     // the profile's options
    script.Tap(Down, 10, 0.15);    // "Bot"
    script.Tap(Confirm, 1, 0.4);   // on
    script.Tap(Back, 1, 1.5);      // the options close
    if (aprilFirst) {
        script.Tap(Confirm, 1, 1.5);  // Quickplay: the hidden game
        script.After(game.PongersOpen());
        script.At(1.0).Tap(Back);     // back to the main menu
        script.After(menuAgain);
        script.time = 1.0;
    }
    script.Tap(Confirm, 1, 2.0);   // Quickplay: song select
    script.Tap(Confirm, 1, 1.0);   // the song: player selection
    script.Tap(Confirm, 4, 0.6);   // Lead Guitar, Expert, modifiers, Ready
    const double ready = script.time;
    testsupport::Screenshots shots;
    for (int k = 0; k < 3; ++k) {
        shots.emplace_back(ready + 7.5 + 2 * k, game.work / (name + std::to_string(k) + ".png"));
        script.At(shots.back().first).Screenshot(shots.back().second);
    }
    script.Wait(0.5);
    script.Quit();
    fs::remove(game.PongersOpen());
    run = game.Run(date, script,
                   {{testsupport::SceneLoaded("Pongers"), 1, game.PongersOpen()}, {testsupport::MainMenuOpen, 2, menuAgain}},
                   240);
    return shots;
}

// About ten seconds: a first start and two runs into a song, drawing only the frames taken.
TEST(AprilFoolsRoad, OnTheFirstOfAprilTheScoreBoxShowsRandomDigitsWhereAnotherDateShowsTheScore) {
    const Installed game;
    game.KeepWindowSize(1280, 720);
    testsupport::ZanvelRun aprilRun, otherRun;
    const testsupport::Screenshots april = PlayTheSongAsABot(game, AprilFirst, true, "april", aprilRun);
    ASSERT_EQ(aprilRun.exitCode, 0) << aprilRun.output;
    const testsupport::Screenshots other = PlayTheSongAsABot(game, "2027-03-04", false, "other", otherRun);
    ASSERT_EQ(otherRun.exitCode, 0) << otherRun.output;

    // The score's digits in the score box right of the highway, the last one at its right end; the
    // highway itself.
    const Box digits{1060, 482, 1222, 518}, lastDigit{1196, 482, 1222, 518}, highway{250, 100, 1030, 670};
    std::vector<engine::CapturedFrame> aprilFrames, otherFrames;
    for (std::size_t k = 0; k < april.size(); ++k) {
        aprilFrames.push_back(testsupport::ReadPngFile(april[k].second));
        otherFrames.push_back(testsupport::ReadPngFile(other[k].second));
        ASSERT_EQ(aprilFrames.back().width, 1280) << aprilRun.output;
        ASSERT_EQ(otherFrames.back().width, 1280) << otherRun.output;
    }
    int aprilDigitsOff = 0;
    for (std::size_t k = 0; k < april.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // The same moment of the same song: the notes stand where they stood on the other date.
        EXPECT_LT(ChangedPixels(aprilFrames[k], otherFrames[k], highway), 2000) << "the highways differ";
        EXPECT_GT(CountPixels(aprilFrames[k], lastDigit, White), 40) << "a digit in the last place";
        aprilDigitsOff += ChangedPixels(aprilFrames[k], otherFrames[k], digits) > 100 ? 1 : 0;
        if (k == 0) continue;
        // Every note scores a multiple of ten: the real score grows and always ends in 0.
        EXPECT_GT(ChangedPixels(otherFrames[k - 1], otherFrames[k], digits), 100) << "the score grows";
        EXPECT_EQ(ChangedPixels(otherFrames[k - 1], otherFrames[k], lastDigit), 0) << "the last digit stays 0";
    }
    // Random digits match the real ones only by chance, one time in a thousand or less for each frame.
    EXPECT_GE(aprilDigitsOff, 2) << "the first of April's digits are not the score";
}

}  // namespace
