// The menus as a player meets them in the real executable, driven only by scripted keyboard input and
// seen through the frames it writes: a set list that survives moves in the song list, the MIDI set-up
// and the drum options handing the seat back, "Scan Songs" scanning, the news from a loopback server,
// a dialog's body, the blur under a question and under the search, song select's details and rows
// for songs with and without parts and scores, and its button glyphs following the seat that pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Song/ScoreRecord.h"
#include "StrikeCore/Modifier.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Digest.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/MenuBackdrop.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::Rgb;

constexpr int Green = 0, Red = 1, Blue = 3, Orange = 4, Down = 14, Up = 5, StarPower = 6, Start = 16;
using Env = std::vector<std::pair<std::string, std::string>>;

// A point of the 1920 x 1080 menu canvas (from its centre, y up) on a 1280 x 720 frame.
struct Point {
    int x, y;
};
constexpr Point OnFrame(float canvasX, float canvasY) {
    return {static_cast<int>(640 + canvasX * 2 / 3), static_cast<int>(360 - canvasY * 2 / 3)};
}

bool LightText(Rgb c) { return c.r > 160 && c.g > 160 && c.b > 160; }
bool Gold(Rgb c) { return c.r > 200 && c.g > 120 && c.g < 210 && c.b < 110; }
bool PieGreen(Rgb c) { return c.g > 150 && c.r < 140 && c.b < 150; }
bool Dark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 90; }
bool FretGreen(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 130; }
bool FretRed(Rgb c) { return c.r > 180 && c.g < 100 && c.b < 100; }

// Pixels matching within `radius` of a point.
int CountAround(const engine::CapturedFrame& frame, Point at, int radiusX, int radiusY, bool (*match)(Rgb)) {
    int count = 0;
    for (int y = at.y - radiusY; y <= at.y + radiusY; ++y) {
        for (int x = at.x - radiusX; x <= at.x + radiusX; ++x) {
            if (x >= 0 && y >= 0 && x < frame.width && y < frame.height) count += match(At(frame, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Song folders under a fresh data folder, the first start that unpacks the built-in files and scans
// them, and the scripted run after it.
class MenusRoad : public ::testing::Test {
protected:
    MenusRoad() { fs::create_directories(data / "Songs"); }

    Env Folders() const {
        return {{"ZANVEL_DATA_DIR", data.path().string()}, {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}};
    }
    // Parts are chart track names ("ExpertSingle", "ExpertDoubleBass", ...). Each song has a note more
    // than the one before, so no two charts are the same, and six seconds of silence to play.
    void WriteSong(const std::string& folder, const std::string& name, const std::vector<std::string>& parts,
                   const std::string& ini = "") {
        WriteSongAt(data / "Songs" / folder, name, parts, ini);
    }
    void WriteSongAt(const fs::path& song, const std::string& name, const std::vector<std::string>& parts,
                     const std::string& ini = "") {
        ++songsWritten_;
        testsupport::ChartSong chart{.name = name,
                                     .silence = 6,
                                     .namesItsAudio = false,
                                     .artist = "Road Tester",
                                     .ini = "charter = Road Charter\n" + ini};
        for (const std::string& part : parts)
            chart.tracks.push_back({part, testsupport::NotesOnBeats(4, 8 + songsWritten_, 4)});
        testsupport::WriteChartSong(song, chart);
    }
    // A drum song and a profile that plays drums, the first of the profile list, which seat 0 takes.
    void SeatTheDrummer(testsupport::RoadScript& script) {
        WriteSong("song", "Road Song", {"ExpertDrums"});
        std::ofstream(data / "profiles.ini") << "[profile0]\nplayer_name = Drummer\ncontroller_type = 2\n";
        ASSERT_NO_FATAL_FAILURE(Prepare());
        script.Tap(Start, 1, 0.4);
        script.Tap(Green, 1, 1.5);
    }
    void Prepare() {
        const testsupport::ZanvelRun first = testsupport::FirstStart(Folders());
        ASSERT_EQ(first.exitCode, 0) << first.output;
    }
    // The scripted run at fixed frame steps from the frame the main menu takes presses (see
    // RunFromTheMainMenu); `frames` are (seconds, file name) pairs, `gates` those of the script's own
    // `After` parts. The longest runs (the song folder editor's) take two minutes on a machine loaded
    // fifteen times over.
    testsupport::ZanvelRun Run(const testsupport::RoadScript& script, const std::vector<std::pair<double, std::string>>& frames,
                               Env extra = {}, testsupport::Gates gates = {}) {
        testsupport::Screenshots shots;
        for (const auto& [seconds, name] : frames) shots.emplace_back(seconds, work / name);
        Env env = Folders();
        env.emplace_back("ZANVEL_FRAME_DT", "0.02");
        env.insert(env.end(), extra.begin(), extra.end());
        return testsupport::RunFromTheMainMenu(script.Text(), script.time, shots, env, work.path(), 360, std::move(gates));
    }
    engine::CapturedFrame Frame(const std::string& name) const { return testsupport::ReadPngFile(work / name); }
    // A stand-in for the system's opener, first on the PATH it returns, that writes down the count and
    // the arguments of every call it gets, one per line, into `opened.txt`.
    Env FakeOpener() const {
        const fs::path bin = work / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << (work / "opened.txt").string() << "'\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        return {{"PATH", bin.string() + ":" + std::getenv("PATH")}};
    }
    std::vector<std::string> Opened() const {
        std::ifstream in(work / "opened.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    testsupport::TempDir data{"data"}, persistent{"persistent"}, work{"menus-road"};

private:
    int songsWritten_ = 0;
};

// The set list panel beside the list: the rows of the first three places, where place numbers and
// names stand.
constexpr Point SetlistRow(int place) { return OnFrame(560, 229 - 44.0f * static_cast<float>(place)); }

TEST_F(MenusRoad, ASetListKeepsItsSongsWhenSongsAreAddedSoonAfterMovesInTheList) {
    for (int i = 1; i <= 6; ++i) WriteSong("song" + std::to_string(i), "Road Song " + std::to_string(i), {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);   // seat 0 joins
    script.Tap(Green, 1, 0.6);   // as Guest
    script.Tap(Green, 1, 1.5);   // Quickplay: song select on the first song
    script.Hold(Green, 1.0, 1.5);  // a held green begins a set list with it
    script.Tap(Down, 2);         // two songs on; the panel fades out while the list moves
    script.Wait(2.5);            // and comes back once the list rests
    script.Tap(Green, 1, 0.5);   // the third song joins the set list
    script.Tap(Down, 2);
    script.Tap(Green, 1, 0.5);   // the fifth, added before the panel came back
    const double settled = script.time + 3.5;
    const testsupport::ZanvelRun run = Run(script, {{settled, "setlist.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame frame = Frame("setlist.png");
    ASSERT_EQ(frame.height, 720);
    for (int place = 0; place < 3; ++place) {
        EXPECT_GT(CountAround(frame, SetlistRow(place), 160, 9, LightText), 40) << "the song in place " << place + 1;
        // Light text on the dark panel, not on a white bar.
        EXPECT_GT(CountAround(frame, SetlistRow(place), 160, 9, Dark), 2000) << "the row behind place " << place + 1;
    }
    EXPECT_LT(CountAround(frame, SetlistRow(3), 160, 9, LightText), 5) << "no fourth song, and no empty row drawn";
}

TEST_F(MenusRoad, TextTypedIntoTheSearchMovesToTheSongThatIsThenPlayed) {
    for (int i = 1; i <= 6; ++i) WriteSong("song" + std::to_string(i), "Road Song " + std::to_string(i), {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.6);   // Guest
    script.Tap(Green, 1, 1.5);   // Quickplay
    script.Tap(Blue, 1, 0.6);    // the search
    script.Type("Road Song 5", 0.6);
    script.Tap(Green, 1, 0.6);   // closes the search on the song found
    script.Tap(Green, 1, 1.5);   // the song
    script.Tap(Green, 4, 0.5);   // its part, the difficulty, the modifiers, ready
    // The game quits once it loads the song it plays.
    const fs::path loading = work / "song-loading";
    script.After(loading);
    const testsupport::ZanvelRun run = Run(script, {}, {}, {{testsupport::SongLoading, loading}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Loading Song: Road Tester - Road Song 5"), std::string::npos) << run.output;
}

TEST_F(MenusRoad, AQuestionAndTheSearchBlurWhatIsUnderThem) {
    for (int i = 1; i <= 6; ++i) WriteSong("song" + std::to_string(i), "Road Song " + std::to_string(i), {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 1.0);   // Guest: the main menu on Quickplay
    const double menu = script.time - 0.3;
    script.Tap(Down, 8);         // to "Quit"
    script.Tap(Green, 1, 0.8);   // "Are you sure you want to quit?"
    const double question = script.time - 0.3;
    script.Tap(Red, 1, 0.8);     // no
    script.Tap(Up, 8);           // back to Quickplay
    script.Tap(Green, 1, 1.5);   // song select
    const double songs = script.time - 0.3;
    script.Tap(Blue, 1, 0.8);    // the search over the list
    const double search = script.time - 0.3;
    const testsupport::ZanvelRun run =
        Run(script, {{menu, "menu.png"}, {question, "question.png"}, {songs, "songs.png"}, {search, "search.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Beside each overlay, what was sharp text before it opened is blurred while it is open: the main
    // menu's first rows left of the question, the song's details right of the search.
    const struct {
        const char* before;
        const char* during;
        testsupport::Box beside;
    } overlays[] = {{"menu.png", "question.png", {150, 140, 360, 250}}, {"songs.png", "search.png", {940, 370, 1090, 500}}};
    for (const auto& overlay : overlays) {
        const int sharp = testsupport::SharpEdges(Frame(overlay.before), overlay.beside);
        const int blurred = testsupport::SharpEdges(Frame(overlay.during), overlay.beside);
        EXPECT_GT(sharp, 300) << overlay.before;
        EXPECT_LT(blurred, sharp / 20) << overlay.during << " (" << sharp << " sharp edges before it)";
    }
}

TEST_F(MenusRoad, TheMidiSetUpAnswersGreenAndRedAndGivesTheSeatBack) {
    testsupport::RoadScript script;
    ASSERT_NO_FATAL_FAILURE(SeatTheDrummer(script));
    script.Tap(Start, 1, 1.5);   // the profile's options
    script.Tap(Down, 9);         // to "MIDI Settings"
    script.Tap(Green, 1, 1.0);   // the MIDI set-up opens on "Input Device"
    const double midiOpen = script.time - 0.3;
    script.Tap(Green, 1, 0.5);   // choosing the input device
    script.Tap(Red, 1, 0.5);     // ends the choice
    script.Tap(Red, 1, 1.5);     // leaves the MIDI set-up for the profile's options
    const double optionsBack = script.time - 0.3;
    script.Tap(Red, 1, 1.5);     // closes the options
    script.Tap(Green, 1, 1.5);   // Quickplay from the main menu
    const double songSelect = script.time;
    const testsupport::ZanvelRun run =
        Run(script, {{midiOpen, "midi.png"}, {optionsBack, "options.png"}, {songSelect, "song-select.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The MIDI panel stands over the seat's column; the seat's options come back in their panel, and
    // the seat then plays through the menus.
    const engine::CapturedFrame midi = Frame("midi.png"), options = Frame("options.png"), songs = Frame("song-select.png");
    EXPECT_GT(CountAround(midi, {160, 284}, 100, 6, LightText), 1000) << "the MIDI panel on its Input Device row";
    EXPECT_GT(CountAround(options, {160, 680}, 100, 6, LightText), 1000) << "the profile's options on MIDI Settings";
    EXPECT_LT(CountAround(options, {160, 284}, 100, 6, LightText), 300) << "the MIDI panel is gone";
    EXPECT_TRUE(LightText(At(songs, 400, 153))) << "song select, its first song selected";
}

TEST_F(MenusRoad, TheColourEditorBlursWhatIsUnderIt) {
    testsupport::RoadScript script;
    ASSERT_NO_FATAL_FAILURE(SeatTheDrummer(script));
    script.Tap(Start, 1, 1.5);   // the profile's options
    script.Tap(Down, 4);         // to "Color Profile"
    script.Tap(Green, 1, 1.0);   // its list, on the current profile under "Random" and "Editor"
    const double list = script.time - 0.3;
    script.Tap(Up, 1);
    script.Tap(Green, 1, 1.0);   // "Editor": the colour profile editor
    const double editor = script.time - 0.3;
    const testsupport::ZanvelRun run = Run(script, {{list, "colours.png"}, {editor, "editor.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Left of the editor's window the list's rows, sharp before, are blurred under it.
    const testsupport::Box beside{20, 580, 138, 665};
    const int sharp = testsupport::SharpEdges(Frame("colours.png"), beside);
    const int blurred = testsupport::SharpEdges(Frame("editor.png"), beside);
    EXPECT_GT(sharp, 150) << "the list's rows";
    EXPECT_LT(blurred, sharp / 20) << "under the editor (" << sharp << " sharp edges before it)";
}

// Song select's button glyphs show the controller of the seat that pressed a button last: five-fret
// frets for the guitarist, the six-fret guitar's black keys once its player presses a button, and the
// frets again once the guitarist does.
TEST_F(MenusRoad, SongSelectsButtonGlyphsFollowTheControllerOfTheSeatThatPressedLast) {
    for (int i = 1; i <= 3; ++i) WriteSong("song" + std::to_string(i), "Road Song " + std::to_string(i), {"ExpertSingle"});
    std::ofstream(data / "profiles.ini") << "[profile0]\nplayer_name = Guitarist\ncontroller_type = 0\n"
                                         << "[profile1]\nplayer_name = Sixer\ncontroller_type = 1\n";
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);   // seat 0 takes the first profile of the list, the guitarist's
    script.Tap(Green, 1, 1.0);
    script.player = 1;
    script.Tap(Start, 1, 0.6);   // seat 1 takes the next, the six-fret player's
    script.Tap(Green, 1, 1.0);
    script.player = 0;
    script.Tap(Green, 1, 2.0);   // Quickplay
    const double guitarist = script.time - 0.2;
    script.player = 1;
    script.Tap(Down, 1, 1.0);
    const double sixFret = script.time - 0.2;
    script.player = 0;
    script.Tap(Down, 1, 1.0);
    const double again = script.time - 0.2;
    const testsupport::ZanvelRun run = Run(script, {{guitarist, "guitarist.png"}, {sixFret, "six-fret.png"}, {again, "again.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The glyphs of the green, red and blue tips of the tips line: coloured frets, or the six-fret
    // guitar's keys, black for the first three and white for the others.
    const Point green = OnFrame(-858, -508), red = OnFrame(-558, -508), blue = OnFrame(42, -508);
    const auto Pixels = [&](const char* file, Point at, bool (*match)(Rgb)) { return CountAround(Frame(file), at, 12, 12, match); };
    for (const char* file : {"guitarist.png", "again.png"}) {
        EXPECT_GT(Pixels(file, green, FretGreen), 100) << file << ": the green fret";
        EXPECT_GT(Pixels(file, red, FretRed), 100) << file << ": the red fret";
        EXPECT_LT(Pixels(file, blue, LightText), 10) << file << ": a blue fret, no white key";
    }
    EXPECT_LT(Pixels("six-fret.png", green, FretGreen), 10) << "a black key, no green fret";
    EXPECT_LT(Pixels("six-fret.png", red, FretRed), 10) << "a black key, no red fret";
    EXPECT_GT(Pixels("six-fret.png", blue, LightText), 100) << "the six-fret guitar's first white key";
}

TEST_F(MenusRoad, DrumOptionsPlayerProfileOpensTheSeatsOptionsOverSongSelectAndRedReturnsToIt) {
    testsupport::RoadScript script;
    ASSERT_NO_FATAL_FAILURE(SeatTheDrummer(script));
    script.Tap(Green, 1, 1.5);   // Quickplay
    script.Tap(Orange, 1, 0.6);  // the drum options
    script.Tap(Down, 9);         // to "Player Profile"
    script.Tap(Green, 1, 1.5);
    const double profileOpen = script.time - 0.3;
    script.Tap(Red, 1, 1.5);     // closes the profile's options: the drum options again
    const double back = script.time - 0.3;
    script.Tap(Red, 1, 0.6);     // closes the drum options
    script.Tap(Green, 1, 1.5);   // the song: on to player selection
    const double players = script.time;
    const testsupport::ZanvelRun run =
        Run(script, {{profileOpen, "profile.png"}, {back, "back.png"}, {players, "players.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame profile = Frame("profile.png"), returned = Frame("back.png"), next = Frame("players.png");
    // The seat's panel grown over song select's list, on its first option.
    EXPECT_GT(CountAround(profile, {160, 596}, 100, 6, LightText), 1000) << "the options over song select";
    EXPECT_LT(CountAround(returned, {160, 596}, 100, 6, LightText), 300) << "song select without the options";
    EXPECT_GT(CountAround(next, {640, 67}, 160, 27, Gold), 200) << "player selection with the song's name";
}

TEST_F(MenusRoad, ScanSongsOnTheNoSongsNoticeScansTheSongsFolder) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // The song goes into the folder once the start-up scan has found it empty, and the script starts
    // once it is there; it goes back to Quickplay once the scan asked for has found the song.
    const fs::path copied = work / "song-copied", scanned = work / "song-scanned", input = work / "input.txt";
    testsupport::RoadScript script;
    script.After(copied);
    script.At(0.5);
    script.Tap(Start, 1, 0.5);
    script.Tap(Green, 1, 1.0);   // Guest
    script.Tap(Green, 1, 1.0);   // Quickplay: "No songs were found!"
    script.Screenshot(work / "notice.png");
    script.Wait(0.5);
    script.Tap(Green);           // "Scan Songs"
    script.After(scanned);
    script.At(0.5);
    script.Tap(Green, 1, 2.0);   // Quickplay again
    script.Screenshot(work / "songs.png");
    script.Wait(0.1);
    script.Quit();
    script.Save(input);
    Env env = Folders();
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_INPUT_SCRIPT", input.string()}});
    testsupport::ZanvelProcess game({}, env, 120);
    ASSERT_TRUE(game.WaitForOutput("Full Scan Elapsed Time", std::chrono::seconds(60))) << game.Output();
    ASSERT_TRUE(game.WaitForOutput(testsupport::MainMenuOpen, std::chrono::seconds(60))) << game.Output();
    fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", data / "Songs" / "demo.sng");
    std::ofstream(copied) << "";
    game.WriteWhenPrinted("Songs in the library after the scan: 1", scanned);
    const testsupport::ZanvelRun run = game.Wait();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    size_t scans = 0;
    for (size_t at = run.output.find("Full Scan Elapsed Time"); at != std::string::npos;
         at = run.output.find("Full Scan Elapsed Time", at + 1)) {
        ++scans;
    }
    EXPECT_EQ(scans, 2u) << "the start-up scan and the one asked for\n" << run.output;
    const engine::CapturedFrame noticeFrame = Frame("notice.png"), songsFrame = Frame("songs.png");
    EXPECT_GT(CountAround(noticeFrame, OnFrame(0, 129), 260, 16, Gold), 100) << "the notice";
    EXPECT_TRUE(LightText(At(songsFrame, 400, 153))) << "song select with the song the scan found";
}

TEST_F(MenusRoad, ASongWhoseChartChangedSinceTheScanAsksForARescanBackInTheMainMenu) {
    WriteSong("song", "Road Song", {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // Changed after the scan: the chart no longer matches the checksum the song list holds.
    std::ofstream(data / "Songs" / "song" / "notes.chart", std::ios::app) << "[Events]\n{\n}\n";

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.6);   // Guest
    script.Tap(Green, 1, 1.5);   // Quickplay
    script.Tap(Green, 1, 1.5);   // the song
    script.Tap(Green, 4, 0.5);   // its part, the difficulty, the modifiers, ready: the song cannot load
    script.Wait(8.0);            // back in the main menu with the notice
    const double notice = script.time - 0.5;
    script.Tap(Green, 1, 4.0);   // "Scan Songs"
    const testsupport::ZanvelRun run = Run(script, {{notice, "notice.png"}, {script.time, "after.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(run.output.find("needs to be rescanned"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Full Scan Elapsed Time"), std::string::npos) << "the rescan asked for\n" << run.output;
    // The notice carries the reason as its body, so its title stands a body's height higher.
    EXPECT_GT(CountAround(Frame("notice.png"), OnFrame(0, 279), 260, 16, Gold), 100) << "the notice";
}

TEST_F(MenusRoad, StarPowerInTheMainMenuPlaysTheSongTheMenuMusicPlays) {
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), Folders()));
    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 2.0);      // Guest; the menu music plays the one song there is
    script.Tap(StarPower, 1, 2.0);  // straight on to player selection with it
    const testsupport::ZanvelRun run = Run(script, {{script.time, "players.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(CountAround(Frame("players.png"), {640, 67}, 160, 27, Gold), 200) << "player selection with the song's name";
}

TEST_F(MenusRoad, TheNewsPanelShowsTheRowsOfTheNewsService) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::HttpTestServer news;
    news.Serve("/json/news.json", testsupport::HttpResponse(200, R"({"news": [
        {"name": "A new road for every player", "date": "2026-12-01", "excerpt": "", "url": "https://example.org/1"},
        {"name": "Songs of the winter", "date": "2026-11-02", "excerpt": "", "url": "https://example.org/2"}]})"));
    // The answer comes over the network in its own time: the frames are taken once the game has it.
    // The mark's wiggle follows the clock, so a frame taken at one moment after it can find the mark
    // in the pose it had then; of eight frames a tenth of a second apart, some find it moved.
    const fs::path fetched = work / "news-fetched";
    testsupport::RoadScript script;
    script.After(fetched);
    script.Wait(0.2);
    script.Screenshot(work / "news.png");
    constexpr int Later = 8;
    for (int k = 1; k <= Later; ++k) {
        script.Wait(0.1);
        script.Screenshot(work / ("news-" + std::to_string(k) + ".png"));
    }
    const testsupport::ZanvelRun run =
        Run(script, {}, {{"ZANVEL_NEWS_URL", news.Url("/")}}, {{"News fetched: 2 items", fetched}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    bool asked = false;
    for (const auto& request : news.requests()) asked = asked || request.path == "/json/news.json";
    EXPECT_TRUE(asked) << run.output;
    const engine::CapturedFrame frame = Frame("news.png");
    // The panel right of the main menu, its first two rows written.
    const testsupport::MenuBackdrop backdrop;
    EXPECT_FALSE(backdrop.IsBare(frame, 950, 300)) << "the news panel";
    for (float row : {0.0f, 1.0f}) {
        EXPECT_GT(CountAround(frame, OnFrame(470, 270 - 96 * row), 220, 14, LightText), 60) << "news row " << row;
    }
    // Never read before, both items carry the exclamation mark right of their dates; it rocks, pulses
    // and brightens, so moments later its pixels have moved.
    const auto mark = [](Rgb c) { return c.r > 200 && c.g > 130 && c.r >= c.b; };
    for (float row : {0.0f, 1.0f}) {
        const Point at = OnFrame(800, 298 - 96 * row);
        EXPECT_GT(CountAround(frame, at, 20, 20, mark), 150) << "the mark of news row " << row;
        int mostMoved = 0;
        for (int k = 1; k <= Later; ++k) {
            const engine::CapturedFrame later = Frame("news-" + std::to_string(k) + ".png");
            mostMoved = std::max(mostMoved, testsupport::ChangedPixels(frame, later, {at.x - 20, at.y - 20, at.x + 21, at.y + 21}));
        }
        EXPECT_GT(mostMoved, 30) << "the mark of news row " << row << " wiggles";
    }
}

TEST_F(MenusRoad, TheAnalyticsConsentQuestionShowsItsExplanation) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::HttpTestServer services;
    services.Serve("/consents", testsupport::HttpResponse(200, R"({"required": ["pipl"]})"));
    services.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    // The start-up waits for the services' answer, so the main menu opens with the question over it.
    const testsupport::RoadScript settled(1.5);
    const testsupport::ZanvelRun run = Run(settled, {{settled.time, "consent.png"}}, {{"ZANVEL_SERVICES_URL", services.Url("")}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame frame = Frame("consent.png");
    EXPECT_GT(CountAround(frame, OnFrame(0, 279), 260, 16, Gold), 100) << "the question";
    EXPECT_GT(CountAround(frame, OnFrame(0, 162), 260, 40, LightText), 400) << "its explanation under it";
}

TEST_F(MenusRoad, F12OnTheUpdateNoticeAsksToOpenTheDownloadLinkAndYesOpensIt) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::HttpTestServer service;
    service.Serve("/json/version.json",
                  testsupport::HttpResponse(200, R"({"version": "9.0.0", "download": "https://zanvel.example/download/9.0.0"})"));
    // The newer version comes from the loopback service in its own time: the script starts once the
    // game has it.
    const fs::path newer = work / "newer-version";
    testsupport::RoadScript script;
    script.After(newer);
    script.At(0.5).Tap(Start, 1, 0.5);
    script.Tap(Green, 1, 1.0);   // Guest
    script.Screenshot(work / "notice.png");
    script.Wait(0.3);
    script.PressKey("F12", 0.7);
    script.Screenshot(work / "asked.png");
    script.Wait(0.3);
    script.Tap(Green, 1, 2.0);   // "Yes"
    script.Screenshot(work / "after.png");
    Env env = FakeOpener();
    env.emplace_back("ZANVEL_NEWS_URL", service.Url("/"));
    const testsupport::ZanvelRun run = Run(script, {}, env, {{"Build check: version 9.0.0 is newer", newer}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(Opened(), (std::vector<std::string>{"1", "https://zanvel.example/download/9.0.0"})) << run.output;
    const engine::CapturedFrame shown = Frame("notice.png"), question = Frame("asked.png");
    EXPECT_GT(CountAround(shown, OnFrame(760, 470), 180, 22, Gold), 100) << "the notice of the new version";
    EXPECT_GT(CountAround(question, OnFrame(0, 279), 260, 16, Gold), 100) << "the question";
    EXPECT_GT(CountAround(question, OnFrame(0, 162), 260, 40, LightText), 150) << "the download link under it";
}

TEST_F(MenusRoad, TheFirstRunPopupComesOnceWhenASeatHasAProfileAndOpensTheGuideOfTheSettings) {
    std::ofstream(data / "settings.ini") << "[game]\nguide_url = https://guide.example.org/start\n";
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript first;
    first.Tap(Start, 1, 0.4);
    first.Tap(Green, 1, 1.0);    // Guest: the popup
    const double popup = first.time - 0.3;
    first.Tap(Green, 1, 1.0);    // "Read the Guide"
    Env env = FakeOpener();
    env.emplace_back("ZANVEL_FIRST_RUN_POPUP", "1");
    const testsupport::ZanvelRun run = Run(first, {{popup, "popup.png"}, {first.time, "after.png"}}, env);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Opened(), (std::vector<std::string>{"1", "https://guide.example.org/start"})) << run.output;
    EXPECT_GT(CountAround(Frame("popup.png"), OnFrame(0, 279), 260, 16, Gold), 100) << "the popup's title";
    EXPECT_GT(CountAround(Frame("popup.png"), OnFrame(0, 162), 260, 40, LightText), 300) << "its message";
    EXPECT_LT(CountAround(Frame("after.png"), OnFrame(0, 279), 260, 16, Gold), 20) << "gone once answered";

    // Once shown, never again: the same presses now choose Quickplay.
    testsupport::RoadScript second;
    second.Tap(Start, 1, 0.4);
    second.Tap(Green, 1, 1.0);
    const double menu = second.time - 0.3;
    const testsupport::ZanvelRun again = Run(second, {{menu, "menu.png"}}, env);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_LT(CountAround(Frame("menu.png"), OnFrame(0, 279), 260, 16, Gold), 20) << "no popup the second time";
    EXPECT_EQ(Opened().size(), 2u) << again.output;
}

TEST_F(MenusRoad, TheMainMenuShowsItsVersionAndASplashLineThatChangesEveryFifteenSeconds) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    const testsupport::ZanvelRun run =
        Run(script, {{4, "first.png"}, {12, "same.png"}, {21, "next.png"}}, {{"ZANVEL_DRAW_CAPTURED_ONLY", "1"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame first = Frame("first.png"), same = Frame("same.png"), next = Frame("next.png");
    const Point tag = OnFrame(-480, 474);
    EXPECT_GT(CountAround(first, tag, 200, 12, Gold), 60) << "a splash line over the menu";
    EXPECT_GT(CountAround(next, tag, 200, 12, Gold), 60) << "a splash line after fifteen seconds";
    EXPECT_GT(CountAround(first, OnFrame(860, 515), 80, 10, LightText), 20) << "the version in the corner";
    // The line stays for fifteen seconds, then another takes its place.
    int changedEarly = 0, changedLater = 0;
    for (int y = tag.y - 12; y <= tag.y + 12; ++y) {
        for (int x = tag.x - 200; x <= tag.x + 200; ++x) {
            changedEarly += Gold(At(first, x, y)) != Gold(At(same, x, y)) ? 1 : 0;
            changedLater += Gold(At(first, x, y)) != Gold(At(next, x, y)) ? 1 : 0;
        }
    }
    EXPECT_LT(changedEarly, 5) << "the same line after eight seconds";
    EXPECT_GT(changedLater, 40) << "another line after fifteen";
}

TEST_F(MenusRoad, ShowInFileExplorerHandsTheSongsFolderToTheFileBrowserAsOneArgument) {
    WriteSong("it's a \"song\" -folder", "Road Song", {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.6);
    script.Tap(Green, 1, 1.5);    // Quickplay: the song
    script.Tap(StarPower, 1, 0.6);  // the song options
    script.Tap(Down, 5);          // to "Show in File Explorer"
    script.Tap(Green, 1, 2.0);
    const testsupport::ZanvelRun run = Run(script, {{script.time, "after.png"}}, FakeOpener());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 2u) << run.output;
    EXPECT_EQ(opened[0], "1") << run.output;
    EXPECT_EQ(fs::path(opened[1]), fs::absolute(data / "Songs" / "it's a \"song\" -folder"));
}

// From the main menu into the General page of the settings, then `downs` rows down it.
void ToGeneralSettingsRow(testsupport::RoadScript& script, int downs) {
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.5);   // Guest
    script.Tap(Down, 5);         // to Settings
    script.Tap(Green, 1, 0.4);   // the settings screen, General previewed
    script.Tap(Green, 1, 0.4);   // into the General page
    script.Tap(Down, downs);
}

TEST_F(MenusRoad, TheGeneralPagesFolderRowsHandTheirFolderToTheFileBrowserAsOneArgument) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    ToGeneralSettingsRow(script, 6);  // "Open Default Songs Folder"
    script.Tap(Green, 1, 1.5);
    script.Tap(Down, 1);              // "Open Logs Folder"
    script.Tap(Green, 1, 1.5);
    const testsupport::ZanvelRun run = Run(script, {{script.time, "after.png"}}, FakeOpener());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> expected{"1", fs::absolute(data / "Songs").string(), "1", fs::absolute(data / "Logs").string()};
    EXPECT_EQ(Opened(), expected) << run.output;
}

// The song folder editor's list over the General page: row `row` from the top.
constexpr Point FolderRow(int row, float x = 316) { return OnFrame(x, 201 - 58.0f * static_cast<float>(row)); }
int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}
// From the General page's "Manage Song Paths" row, after a change in the song folder editor: close it,
// "Scan Songs" and yes, leave the settings (which saves them) and choose Quickplay.
void ScanAndPlay(testsupport::RoadScript& script) {
    script.Tap(Red, 1, 0.6);     // closes the editor: the General page again
    script.Tap(Up, 1);           // "Scan Songs"
    script.Tap(Green, 1, 0.6);
    script.Tap(Green, 1, 3.0);   // "Yes": a full scan
    script.Tap(Red, 1, 0.5);     // the settings' list of pages
    script.Tap(Red, 1, 0.8);     // the main menu, on Settings
    script.Tap(Up, 5);           // Quickplay
    script.Tap(Green, 1, 2.0);
}

TEST_F(MenusRoad, AFolderTypedIntoTheSongFolderEditorIsCheckedListedAndScanned) {
    // Outside the Songs folder, with a space in its name and a name too long for its row.
    const fs::path extra = work / "Extra Songs" / std::string(90, 'x');
    WriteSongAt(extra / "song", "Extra Song", {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    ToGeneralSettingsRow(script, 5);  // "Manage Song Paths"
    script.Tap(Green, 1, 1.0);   // the editor: the default folder, "Add Folder", "Close"
    const double opened = script.time - 0.3;
    script.Tap(Down, 1);
    script.Tap(Green, 1, 0.6);   // the entry
    script.Type("/no/such/folder\n", 1.0);
    const double refused = script.time - 0.3;
    script.Tap(Green, 1, 0.6);   // "Okay": the entry again, with the path typed
    const double retyped = script.time - 0.2;
    script.Tap(Red, 1, 0.6);     // drops it
    script.Tap(Green, 1, 0.6);   // a new entry
    script.Type(extra.string() + "\n", 1.0);
    script.Tap(Down, 1);         // off the new row, onto "Add Folder"
    const double listed = script.time - 0.1;
    ScanAndPlay(script);
    const double songs = script.time;
    const testsupport::ZanvelRun run = Run(script, {{opened, "opened.png"}, {refused, "refused.png"}, {retyped, "retyped.png"},
                                                    {listed, "listed.png"}, {songs, "songs.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(run.output.find("Song folder added: " + extra.string()), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Song folder added"), 1) << "the missing folder is not added\n" << run.output;
    EXPECT_NE(StrikeCore::TextFile::ReadAllBytes(data / "settings.ini").find(extra.string()), std::string::npos);
    EXPECT_EQ(Occurrences(run.output, "Full Scan Elapsed Time"), 2) << "the start-up scan and the one asked for\n" << run.output;
    const engine::CapturedFrame open = Frame("opened.png"), notice = Frame("refused.png"), again = Frame("retyped.png"),
                                list = Frame("listed.png"), library = Frame("songs.png");
    // The long path fills its row and ends in "..." inside it; before, that row held "Add Folder".
    EXPECT_LT(CountAround(open, FolderRow(1, 560), 220, 10, LightText), 20) << "a short row before the folder is added";
    EXPECT_GT(CountAround(list, FolderRow(1, 560), 220, 10, LightText), 150) << "the added folder's long row";
    EXPECT_LT(CountAround(list, FolderRow(1, 885), 8, 14, LightText), 3) << "its text stays inside the panel";
    EXPECT_GT(CountAround(notice, OnFrame(0, 279), 260, 16, Gold), 100) << "the notice for a path with no folder";
    EXPECT_GT(CountAround(again, OnFrame(330, -135), 300, 13, LightText), 100) << "the entry with the path typed";
    EXPECT_TRUE(LightText(At(library, 400, 153))) << "song select with the song of the added folder";
}

TEST_F(MenusRoad, AFolderRemovedInTheSongFolderEditorIsNoLongerScanned) {
    const fs::path extra = work / "Old Songs";
    WriteSongAt(extra / "song", "Old Song", {"ExpertSingle"});
    std::ofstream(data / "settings.ini") << "[directories]\npath0 = " << extra.string() << "\n";
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    ToGeneralSettingsRow(script, 5);
    script.Tap(Green, 1, 1.0);   // the editor: the default folder, the old one, "Add Folder", "Close"
    const double opened = script.time - 0.3;
    script.Tap(Down, 1);
    script.Tap(Green, 1, 0.8);   // removes the old folder
    const double removed = script.time - 0.3;
    ScanAndPlay(script);
    const double notice = script.time - 0.5;
    const testsupport::ZanvelRun run = Run(script, {{opened, "opened.png"}, {removed, "removed.png"}, {notice, "notice.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(StrikeCore::TextFile::ReadAllBytes(data / "settings.ini").find(extra.string()), std::string::npos);
    const engine::CapturedFrame open = Frame("opened.png"), removedFrame = Frame("removed.png");
    EXPECT_GT(CountAround(open, FolderRow(1, -250), 130, 10, LightText), 60) << "the old folder's row";
    EXPECT_GT(CountAround(open, FolderRow(3, -250), 130, 10, LightText), 20) << "four rows: the last one \"Close\"";
    EXPECT_LT(CountAround(removedFrame, FolderRow(3, -250), 130, 10, LightText), 5) << "one row fewer";
    EXPECT_GT(CountAround(Frame("notice.png"), OnFrame(0, 129), 260, 16, Gold), 100) << "\"No songs were found!\"";
}

TEST_F(MenusRoad, TheGeneralPagesAnalyticsRowAsksTheQuestionWithItsExplanation) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    ToGeneralSettingsRow(script, 11);  // "Analytics Privacy Dialog"
    script.Tap(Green, 1, 1.0);
    const testsupport::ZanvelRun run = Run(script, {{script.time, "analytics.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame frame = Frame("analytics.png");
    EXPECT_GT(CountAround(frame, OnFrame(0, 279), 260, 16, Gold), 100) << "the question";
    EXPECT_GT(CountAround(frame, OnFrame(0, 162), 260, 40, LightText), 400) << "its explanation under it";
}

// The consent question's rows, from the top: "Privacy Policy", "Agree", "No thanks".
constexpr Point ConsentRow(int row) { return OnFrame(-260, 47 - 58.0f * static_cast<float>(row)); }

// The consent question's first row hands the privacy address to the system's opener as its one
// argument, and only an https address: the run's own, else the one the settings store. A second
// "No thanks" (the first one stored the opt-out) leaves "Agree" and "No thanks" greyed the next time
// the question comes up, and "Agree" then does nothing.
TEST_F(MenusRoad, TheConsentQuestionOpensOnlyAnHttpsPrivacyAddressAndAfterAStoredNoGreysItsAnswers) {
    const std::string stored = "https://stored.example.org/privacy";
    std::ofstream(data / "settings.ini") << "[game]\nprivacy_url = " << stored << "\n";
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const fs::path told = work / "opened.txt";

    testsupport::RoadScript script;
    ToGeneralSettingsRow(script, 11);  // "Analytics Privacy Dialog"
    script.Tap(Green, 1, 1.0);   // the question
    const double asked = script.time - 0.4;
    script.Tap(Green, 1, 1.0);   // "Privacy Policy": the question stays
    for (int no = 0; no < 2; ++no) {
        script.Tap(Down, 2);
        script.Tap(Green, 1, 1.0);  // "No thanks"
        script.Tap(Green, 1, 1.0);  // the question again
    }
    const double greyed = script.time - 0.4;
    script.Tap(Down, 1);
    script.Tap(Green, 1, 1.0);   // "Agree", which does nothing now
    const double stillAsked = script.time;

    struct Case {
        const char* address;  // the run's ZANVEL_PRIVACY_URL; none when null
        const char* opened;   // what the opener gets; nothing when null
    };
    // The first run's frames are probed below; the later runs start with the opt-out stored.
    bool first = true;
    const char* hostile = "https://example.org/privacy?a=1;touch${IFS}x&b=$(id)";
    for (const Case& c : {Case{hostile, hostile}, Case{"http://example.org/privacy", nullptr},
                          Case{"file:///etc/passwd", nullptr}, Case{nullptr, stored.c_str()}}) {
        SCOPED_TRACE(c.address ? c.address : "the stored address");
        fs::remove(told);
        std::vector<std::pair<double, std::string>> frames = {{stillAsked, "later.png"}};
        if (first) frames = {{asked, "asked.png"}, {greyed, "greyed.png"}, {stillAsked, "still.png"}};
        first = false;
        Env env = FakeOpener();
        if (c.address) env.emplace_back("ZANVEL_PRIVACY_URL", c.address);
        const testsupport::ZanvelRun run = Run(script, frames, env);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(told);
        std::string count, address;
        std::getline(in, count);
        std::getline(in, address);
        if (c.opened) {
            EXPECT_EQ(count, "1") << run.output;
            EXPECT_EQ(address, c.opened);
        } else {
            EXPECT_FALSE(fs::exists(told)) << "opened " << count << " " << address;
        }
        std::getline(in, count);
        EXPECT_TRUE(in.eof() || count.empty()) << "the opener ran once";
    }
    // The first run's question before any answer, after its second "No thanks", and after "Agree".
    const engine::CapturedFrame asking = Frame("asked.png"), grey = Frame("greyed.png"), still = Frame("still.png");
    EXPECT_GT(CountAround(asking, OnFrame(0, 279), 260, 16, Gold), 100) << "the question";
    const auto midGrey = [](Rgb c) { return c.r > 100 && c.r < 150 && std::abs(c.r - c.g) < 12 && std::abs(c.r - c.b) < 12; };
    for (int row : {1, 2}) {
        const Point at = ConsentRow(row);
        EXPECT_GT(CountAround(asking, at, 50, 10, LightText), 40) << "row " << row << " before the opt-out";
        EXPECT_LT(CountAround(grey, at, 50, 10, LightText), 10) << "row " << row << " greyed";
        EXPECT_GT(testsupport::CountPixels(grey, {at.x - 50, at.y - 10, at.x + 50, at.y + 10}, midGrey), 40) << "row " << row << " drawn grey";
    }
    EXPECT_GT(CountAround(still, OnFrame(0, 279), 260, 16, Gold), 100) << "Agree left the question up";
}

// Song select's details of a song, with its pies at these places of the details panel.
void ExpectPies(const engine::CapturedFrame& frame, const std::vector<float>& shownAt, const std::vector<float>& emptyAt,
                const std::string& song) {
    for (float x : shownAt) {
        const Point pie = OnFrame(560 + x, -395);
        EXPECT_GT(CountAround(frame, pie, 24, 24, PieGreen), 60) << song << ": a pie at " << x;
        // The instrument's icon in the pie's top left corner.
        EXPECT_GT(CountAround(frame, {pie.x - 22, pie.y - 22}, 8, 8, LightText), 20) << song << ": an icon at " << x;
    }
    for (float x : emptyAt) EXPECT_LT(CountAround(frame, OnFrame(560 + x, -395), 24, 24, PieGreen), 5) << song << ": no pie at " << x;
}

TEST_F(MenusRoad, SongSelectShowsPiesOnlyForChartedPartsAndTheBestScoresStarsAndFullCombo) {
    WriteSong("a", "Four Parts Song", {"ExpertSingle", "ExpertDoubleBass", "ExpertDrums", "ExpertKeyboard"},
              "diff_guitar = 3\ndiff_bass = 3\ndiff_drums = 3\ndiff_keys = 3\n");
    // Ratings of parts it does not chart draw no pies either.
    WriteSong("b", "Guitar Only Song", {"ExpertSingle"}, "diff_guitar = 3\ndiff_bass = 3\ndiff_drums = 3\n");
    // Stored best scores on guitar: five stars for the four-part song, a full combo of six for the other.
    {
        StrikeCore::BinaryWriter writer;
        writer.WriteInt32(20211009);
        writer.WriteInt32(2);
        const std::pair<const char*, zanvel::ScoreRecord> scores[] = {
            {"a", zanvel::ScoreRecord(StrikeCore::Instrument::Guitar, StrikeCore::Difficulty::Expert, 97, false, 5, StrikeCore::Modifier::None, 54321, 100)},
            {"b", zanvel::ScoreRecord(StrikeCore::Instrument::Guitar, StrikeCore::Difficulty::Expert, 100, true, 6, StrikeCore::Modifier::None, 65432, 100)}};
        for (const auto& [folder, record] : scores) {
            const std::string chart = StrikeCore::TextFile::ReadAllBytes(data / "Songs" / folder / "notes.chart");
            const auto hash = StrikeCore::Digest::Md5Of(std::span(reinterpret_cast<const std::uint8_t*>(chart.data()), chart.size()));
            for (std::uint8_t byte : hash) writer.WriteByte(byte);
            writer.WriteByte(1);
            writer.WriteUInt16(1);
            writer.WriteByte(0);
            record.Write(writer);
        }
        const std::vector<std::uint8_t> bytes = writer.Take();
        std::ofstream(persistent / "scoredata.bin", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.6);
    script.Tap(Green, 1, 2.0);   // Quickplay: the four-part song, under its header
    const double first = script.time - 0.2;
    script.Tap(Down, 2, 1.0);    // over the next header to the guitar song
    const double second = script.time - 0.2;
    const testsupport::ZanvelRun run = Run(script, {{first, "four-parts.png"}, {second, "guitar.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame four = Frame("four-parts.png"), guitar = Frame("guitar.png");
    ExpectPies(four, {-150, -50, 50, 150}, {}, "four parts");
    ExpectPies(guitar, {0}, {-150, 150}, "guitar only");
    // The details' stars: five for the first song, six for the second.
    const auto stars = [](const engine::CapturedFrame& frame, int k) { return CountAround(frame, OnFrame(470 + 30.0f * k, -271), 8, 8, Gold); };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(stars(four, k) > 20, k < 5) << "four parts, star " << k + 1;
        EXPECT_EQ(stars(guitar, k) > 20, k < 6) << "guitar only, star " << k + 1;
    }
    // The rows (a header over each song): each song's star, white off the cursor's row, and the guitar
    // song's full-combo badge where the other shows its percentage.
    const auto rowY = [](int row) { return OnFrame(0, 369.5f - 61.0f * static_cast<float>(row)).y; };
    EXPECT_GT(CountAround(four, {OnFrame(-14, 0).x, rowY(3)}, 8, 8, LightText), 20) << "the guitar song's star";
    EXPECT_GT(CountAround(guitar, {OnFrame(-14, 0).x, rowY(1)}, 8, 8, LightText), 20) << "the four-part song's star";
    EXPECT_GT(CountAround(four, {OnFrame(66, 0).x, rowY(3)}, 16, 8, Gold), 80) << "the full-combo badge";
    EXPECT_LT(CountAround(guitar, {OnFrame(66, 0).x, rowY(1)}, 16, 8, Gold), 10) << "no badge without a full combo";
}

TEST_F(MenusRoad, SongSelectShowsTheBuiltInIconOfTheSongsSourceBesideItsArt) {
    WriteSong("a", "Drumline Song", {"ExpertSingle"}, "icon = drumline\n");
    WriteSong("b", "Plain Song", {"ExpertSingle"});
    ASSERT_NO_FATAL_FAILURE(Prepare());

    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.6);
    script.Tap(Green, 1, 2.0);  // Quickplay: the song with the icon, under its header
    const double first = script.time - 0.2;
    script.Tap(Down, 2, 1.0);   // over the next header to the song without one
    const double second = script.time - 0.2;
    const testsupport::ZanvelRun run = Run(script, {{first, "with-icon.png"}, {second, "without-icon.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The icon stands in the lower right corner of the album art: a red badge with a light emblem.
    const auto red = [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 100; };
    const Point icon = OnFrame(736, 35);
    EXPECT_GT(CountAround(Frame("with-icon.png"), icon, 16, 16, red), 250) << run.output;
    EXPECT_LT(CountAround(Frame("without-icon.png"), icon, 16, 16, red), 10);
}

TEST_F(MenusRoad, APieRowWiderThanTheDetailsSlidesToAndFroInsideThem) {
    WriteSong("a", "Eight Parts Song",
              {"ExpertSingle", "ExpertDoubleGuitar", "ExpertDoubleBass", "ExpertDoubleRhythm", "ExpertDrums", "ExpertKeyboard",
               "ExpertGHLGuitar", "ExpertGHLBass"},
              "diff_guitar = 3\ndiff_guitar_coop = 3\ndiff_bass = 3\ndiff_rhythm = 3\ndiff_drums = 3\ndiff_keys = 3\n"
              "diff_guitarghl = 3\ndiff_bassghl = 3\n");
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 0.6);
    script.Tap(Green, 1, 0.5);   // Quickplay: the song's details
    const double shown = script.time;
    const testsupport::ZanvelRun run =
        Run(script, {{shown + 0.3, "rest.png"}, {shown + 1.0, "waiting.png"}, {shown + 4.0, "slid.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame rest = Frame("rest.png"), waiting = Frame("waiting.png"), slid = Frame("slid.png");
    // The row across the details panel, and the strips just outside it.
    const Point row = OnFrame(560, -395);
    int movedWhileWaiting = 0, moved = 0;
    for (int y = row.y - 24; y <= row.y + 24; ++y) {
        for (int x = row.x - 170; x <= row.x + 170; ++x) {
            movedWhileWaiting += PieGreen(At(rest, x, y)) != PieGreen(At(waiting, x, y)) ? 1 : 0;
            moved += PieGreen(At(rest, x, y)) != PieGreen(At(slid, x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(CountAround(rest, row, 170, 24, PieGreen), 600) << "the pies in the row";
    EXPECT_LT(movedWhileWaiting, 20) << "the row rests a moment first";
    EXPECT_GT(moved, 400) << "then slides";
    for (const engine::CapturedFrame* frame : {&rest, &slid}) {
        EXPECT_LT(CountAround(*frame, OnFrame(560 - 290, -395), 10, 24, PieGreen), 3) << "nothing of the row left of the panel";
        EXPECT_LT(CountAround(*frame, OnFrame(560 + 290, -395), 10, 24, PieGreen), 3) << "nothing of the row right of it";
    }
}

TEST_F(MenusRoad, TheColourEditorsFieldsTakeOnlyANameAndHexDigitsAsTyped) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);
    script.Tap(Green, 1, 1.0);   // Guest
    script.Tap(Start, 1, 1.0);   // the seat's options
    script.Tap(Down, 4);         // "Color Profile"
    script.Tap(Green, 1, 0.6);   // its list, on the profile in use
    script.Tap(Up, 1);           // the editor's row
    script.Tap(Green, 1, 1.5);   // the colour profile editor, on the built-in profile
    const double opened = script.time - 0.3;
    const Point name = OnFrame(-490, 370), create = OnFrame(110, 370);
    script.Click(name.x, name.y, 0.4);
    script.Type("My colors.2", 0.4);  // a space and a dot are no part of a name
    script.Click(create.x, create.y, 1.0);
    const Point hex = OnFrame(130, 159);  // the first colour row's hex field
    script.Click(hex.x, hex.y, 0.4);
    // Six backspaces and six deletes clear the field wherever the click put the caret; then no z,
    // and no seventh digit.
    script.Type(std::string(6, '\b') + std::string(6, '\x7f') + "00ffzz991\n", 1.0);
    const double edited = script.time - 0.3;
    const testsupport::ZanvelRun run = Run(script, {{opened, "editor.png"}, {edited, "edited.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    fs::path created;
    for (const auto& entry : fs::recursive_directory_iterator(data.path())) {
        if (entry.path().filename() == "Mycolors2.ini") created = entry.path();
    }
    ASSERT_FALSE(created.empty()) << "the profile named as the name field took it\n" << run.output;
    std::string colours = StrikeCore::TextFile::ReadAllBytes(created);
    std::transform(colours.begin(), colours.end(), colours.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_NE(colours.find("00FF99"), std::string::npos) << colours;
    const Rgb swatch = At(Frame("edited.png"), OnFrame(-20, 159).x, OnFrame(-20, 159).y);
    EXPECT_TRUE(swatch.r < 40 && swatch.g > 220 && swatch.b > 120 && swatch.b < 180) << "the row's swatch in the typed colour";
}

// Song select and the settings screen, each frame drawn over the one before where it changed: after
// the list or the page moves away and comes back, the screen is the same, pixel for pixel, as before
// it moved, and in between it showed the move. About half a minute under the sanitizers.
TEST_F(MenusRoad, AMenuThatMovesAwayAndBackShowsTheSamePixelsAsBefore) {
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"}) {
        WriteSong(name, std::string(name) + " Song", {"ExpertSingle"});
    }
    ASSERT_NO_FATAL_FAILURE(Prepare());
    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);   // seat 0 joins
    script.Tap(Green, 1, 0.6);   // as Guest
    script.Tap(Green, 1, 2.0);   // Quickplay: song select
    const double songsBefore = script.time - 0.1;
    script.Tap(Down, 5);         // the list moves on five rows
    script.Wait(1.0);
    const double songsMoved = script.time - 0.1;
    script.Tap(Up, 5);           // and back
    script.Wait(2.0);
    const double songsAfter = script.time - 0.1;
    script.Tap(Red, 1, 1.5);     // back to the main menu
    script.Tap(Down, 5);         // to Settings
    script.Tap(Green, 1, 0.6);   // the settings screen
    script.Tap(Green, 1, 1.5);   // into the General page
    const double settingsBefore = script.time - 0.1;
    script.Tap(Down, 12);        // down the page, which scrolls
    script.Wait(1.0);
    const double settingsMoved = script.time - 0.1;
    script.Tap(Up, 12);
    script.Wait(1.5);
    const double settingsAfter = script.time - 0.1;
    const testsupport::ZanvelRun run =
        Run(script, {{songsBefore, "songs-before.png"}, {songsMoved, "songs-moved.png"}, {songsAfter, "songs-after.png"},
                     {settingsBefore, "settings-before.png"}, {settingsMoved, "settings-moved.png"}, {settingsAfter, "settings-after.png"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string screen : {"songs", "settings"}) {
        SCOPED_TRACE(screen);
        const engine::CapturedFrame before = Frame(screen + "-before.png"), moved = Frame(screen + "-moved.png"),
                                    after = Frame(screen + "-after.png");
        ASSERT_GT(before.width, 0);
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        const testsupport::Box whole{0, 0, before.width, before.height};
        // A menu with its light text, not an empty window, and one that moved.
        EXPECT_GT(testsupport::CountPixels(before, whole, LightText), 2000);
        EXPECT_GT(testsupport::ChangedPixels(before, moved, whole), 1000) << "pixels the move changed";
        EXPECT_EQ(testsupport::ChangedPixels(before, after, whole, 0), 0) << "pixels that differ from before the move";
    }
}

}  // namespace
