// Headless runs of the real executable from fresh folders to the main menu.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "tests/support/MenuBackdrop.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

using RunResult = testsupport::ZanvelRun;

// The executable with the given folders, a fixed frame time and the quit once "Main Menu" has run for
// five seconds of wall-clock time, ample for the song scan on its thread even on a loaded machine.
RunResult RunToMainMenu(const fs::path& data, const fs::path& persistent, const std::string& servicesUrl) {
    return testsupport::RunZanvel({}, {{"ZANVEL_DATA_DIR", data.string()},
                                       {"ZANVEL_PERSISTENT_DIR", persistent.string()},
                                       {"ZANVEL_QUIT_ON_SCENE", "Main Menu:5"},
                                       {"ZANVEL_FRAME_DT", "0.016"},
                                       {"ZANVEL_SERVICES_URL", servicesUrl}},
                                  60);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> SessionLogs(const fs::path& data) {
    std::vector<fs::path> logs;
    if (!fs::exists(data / "Logs")) return logs;
    for (const auto& entry : fs::directory_iterator(data / "Logs")) logs.push_back(entry.path());
    return logs;
}

bool CollectorGot(const testsupport::HttpTestServer& collector, const std::string& eventName) {
    for (const auto& request : collector.requests()) {
        if (request.body.find("\"eventName\":\"" + eventName + "\"") != std::string::npos) return true;
    }
    return false;
}

TEST(Startup, FreshFoldersReachTheMainMenuWithEverythingPrepared) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    testsupport::TempDir data("data"), persistent("persistent");
    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });

    // Two real songs to scan, copied so that the scan may write beside them.
    fs::create_directories(data / "Songs");
    for (const char* song : {"claualarcon94-herald-of-darkness", "maclaudio-scorpion-hill"})
        fs::copy(testsupport::TestDataDir() / "real-songs" / song, data / "Songs" / song, fs::copy_options::recursive);

    const RunResult run = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_TRUE(fs::exists(data / "settings.ini"));
    EXPECT_NE(ReadFile(data / "settings.ini").find("[video]"), std::string::npos);
    for (const char* folder : {"Songs", "Custom", "Screenshots"}) EXPECT_TRUE(fs::is_directory(data / folder)) << folder;
    EXPECT_TRUE(fs::exists(data / "Custom" / "Colors" / "DefaultColors.ini"));

    const auto logs = SessionLogs(data.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ReadFile(logs.front()).rfind("Log ID: ", 0), 0u);

    const fs::path unpacked = persistent / "streamingAssets";
    EXPECT_TRUE(fs::exists(unpacked / "docs" / "custom-content.txt"));
    EXPECT_EQ(ReadFile(unpacked / "saVersion"), ReadFile(testsupport::ZanvelExecutable().parent_path() / "assets" / "version.txt"));

    EXPECT_TRUE(CollectorGot(collector, "clientInfo")) << run.output;

    // The first start finds no cache and scans the folders; the next one trusts the cache it wrote.
    EXPECT_NE(run.output.find("Full Scan Elapsed Time"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(persistent / "songcache.bin"));
    const RunResult second = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("Full Scan Elapsed Time"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("could not be read"), std::string::npos) << second.output;
}

TEST(Startup, BrokenUserFilesAreLoggedAndTheGameStillReachesTheMainMenu) {
    testsupport::TempDir data("data"), persistent("persistent");
    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    const std::string garbage("\xff\xfe[\x00\x01 = = =\n[[[broken\n\x80\x81", 24);
    { std::ofstream(data / "settings.ini", std::ios::binary) << garbage; }
    fs::create_directories(data / "Custom" / "Colors");
    { std::ofstream(data / "Custom" / "Colors" / "Broken.ini", std::ios::binary) << garbage; }

    const RunResult first = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(CollectorGot(collector, "clientInfo"));

    // A second start finds the built-in files current and goes straight on.
    const auto unpackedAt = fs::last_write_time(persistent / "streamingAssets" / "saVersion");
    const RunResult second = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(fs::last_write_time(persistent / "streamingAssets" / "saVersion"), unpackedAt);
    EXPECT_EQ(second.output.find("Unpacking files..."), std::string::npos);
}

// What the screen shows, from outside: the boot's message box on the very first frame of a fresh start,
// then the main menu without it, each written as a PNG of the whole window.
TEST(Startup, ScreenshotsShowTheBootMessageBoxAndThenTheMainMenu) {
    testsupport::TempDir data("data"), persistent("persistent"), shots("shots");
    auto run = [&](const std::string& quit, const std::string& screenshot) {
        return testsupport::RunZanvel({}, {{"ZANVEL_DATA_DIR", data.path().string()},
                                           {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                           {"ZANVEL_QUIT_ON_SCENE", quit},
                                           {"ZANVEL_FRAME_DT", "0.05"},
                                           {"ZANVEL_SCREENSHOT", screenshot}},
                                       60);
    };
    const fs::path boot = shots / "boot.png", menu = shots / "menu.png";
    // The first start unpacks the built-in files behind its message box; the next one goes straight on.
    const RunResult first = run("Main Menu:1", "0:" + boot.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunResult second = run("Main Menu:5", "3:" + menu.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;

    // The window is 1280 x 720; the panel (960 x 480 of the 1920 x 1080 canvas) is centred on it.
    const engine::CapturedFrame bootFrame = testsupport::ReadPngFile(boot);
    const engine::CapturedFrame menuFrame = testsupport::ReadPngFile(menu);
    for (const engine::CapturedFrame* frame : {&bootFrame, &menuFrame}) {
        EXPECT_EQ(frame->width, 1280);
        ASSERT_EQ(frame->height, 720);
    }
    auto isPanel = [](const std::uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] > 25 && p[2] < 70 && p[2] > p[0]; };
    for (const auto [x, y] : {std::pair{330, 210}, std::pair{950, 210}, std::pair{330, 510}, std::pair{950, 510}, std::pair{640, 470}})
        EXPECT_TRUE(isPanel(bootFrame.at(x, y))) << "panel at " << x << "," << y;
    // In the main menu the box is gone: the column right of the menu list is background, and the menu's
    // own panels (the list, the first profile panel) stand where they are laid out. Offline there is no
    // news, and so no news panel.
    const testsupport::MenuBackdrop backdrop;
    ASSERT_TRUE(backdrop.loaded());
    for (const auto [x, y] : {std::pair{640, 290}, std::pair{640, 370}, std::pair{600, 440}}) {
        EXPECT_TRUE(isPanel(bootFrame.at(x, y))) << "panel at " << x << "," << y;
        EXPECT_TRUE(backdrop.IsBare(menuFrame, x, y)) << "no message box in the menu at " << x << "," << y;
    }
    for (const auto [x, y] : {std::pair{330, 300}, std::pair{160, 650}}) {
        EXPECT_TRUE(isPanel(menuFrame.at(x, y))) << "a main menu panel at " << x << "," << y;
        EXPECT_FALSE(backdrop.IsBare(menuFrame, x, y)) << "the panel stands out from the background at " << x << "," << y;
    }
    EXPECT_TRUE(backdrop.IsBare(menuFrame, 950, 300)) << "no news panel without news";
    // The default background is a picture, not black, all round the panels; the list's labels stay
    // light on their dark panel.
    int pictured = 0;
    for (const auto [x, y] : {std::pair{40, 40}, std::pair{700, 120}, std::pair{1200, 400}, std::pair{640, 560}, std::pair{40, 600}}) {
        EXPECT_TRUE(backdrop.IsBare(menuFrame, x, y)) << "background at " << x << "," << y;
        const std::uint8_t* p = menuFrame.at(x, y);
        pictured += p[0] + p[1] + p[2] > 45 ? 1 : 0;
    }
    EXPECT_EQ(pictured, 5) << "the background is not black";
    int text = 0, panel = 0;
    for (int y = 175; y < 480; ++y) {
        for (int x = 160; x < 300; ++x) {
            const std::uint8_t* p = menuFrame.at(x, y);
            text += p[0] > 170 && p[1] > 170 && p[2] > 170 ? 1 : 0;
            panel += isPanel(p) ? 1 : 0;
        }
    }
    EXPECT_GT(text, 1200) << "the option labels are drawn in light text";
    EXPECT_GT(panel, 140 * 305 * 3 / 4) << "on the dark panel";
    for (const auto [x, y] : {std::pair{310, 360}, std::pair{970, 360}, std::pair{640, 190}, std::pair{640, 530}})
        EXPECT_FALSE(isPanel(bootFrame.at(x, y))) << "outside the panel at " << x << "," << y;
}

// A plain window opens at the size it had when the game last stopped; a kept size no window could
// take is ignored for the default.
TEST(Startup, APlainWindowOpensAtTheSizeItWasLeftAt) {
    struct Case {
        int keptWidth, keptHeight, openedWidth, openedHeight;
    };
    for (const Case c : {Case{1600, 900, 1600, 900}, Case{99999, 40, 1280, 720}}) {
        testsupport::TempDir data("data"), persistent("persistent"), work("frames");
        {
            std::ofstream settings(data / "settings.ini");
            settings << "[video]\nfullscreen = 0\n";
            std::ofstream prefs(persistent / "prefs.json");
            prefs << "{\"windowWidth\": {\"int\": " << c.keptWidth << "}, \"windowHeight\": {\"int\": " << c.keptHeight
                  << "}}";
        }
        const fs::path frame = work / "menu.png";
        const RunResult run = testsupport::RunZanvel({}, {{"ZANVEL_DATA_DIR", data.path().string()},
                                                          {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                                          {"ZANVEL_QUIT_ON_SCENE", "Main Menu:1"},
                                                          {"ZANVEL_FRAME_DT", "0.016"},
                                                          {"ZANVEL_SCREENSHOT", "0.5:" + frame.string()}},
                                                     60);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const engine::CapturedFrame menu = testsupport::ReadPngFile(frame);
        EXPECT_EQ(menu.width, c.openedWidth) << "kept " << c.keptWidth << "x" << c.keptHeight;
        EXPECT_EQ(menu.height, c.openedHeight) << "kept " << c.keptWidth << "x" << c.keptHeight;
        const std::string prefs = ReadFile(persistent / "prefs.json");
        EXPECT_NE(prefs.find(std::to_string(c.openedWidth)), std::string::npos) << "the size is kept again: " << prefs;
    }
}

}  // namespace

// Saves killed on an earlier run left their temporary files in every folder the game saves to (a
// screenshot's never goes with a later save: each screenshot has a new name). A start removes them
// all, and leaves the files that are not the game's temporary files. About 10 s.
TEST(Startup, TheStartRemovesTheTemporaryFilesOfKilledSavesFromEveryFolder) {
    testsupport::TempDir data("data"), persistent("persistent"), temporary("tmp");
    const fs::path song = data / "Songs" / "song";
    fs::create_directories(song);
    { std::ofstream(song / "song.ini") << "[song]\nname = Song\nsong_length = 1000\n"; }
    { std::ofstream(song / "notes.chart") << "[Song]\n{\n  Resolution = 192\n}\n[ExpertSingle]\n{\n  0 = N 0 0\n}\n"; }
    const std::vector<fs::path> folders{data.path(),
                                        data / "Setlists",
                                        data / "Controller Maps",
                                        data / "MIDI Profiles",
                                        data / "Screenshots",
                                        data / "Custom" / "Colors",
                                        song,
                                        persistent.path(),
                                        persistent / "iconCache",
                                        persistent / "streamingAssets" / "docs",
                                        temporary / "Zanvel",
                                        temporary / "Zanvel" / "songlists"};
    std::vector<fs::path> planted;
    for (const fs::path& folder : folders) {
        fs::create_directories(folder);
        planted.push_back(folder / ".file.txt.zanvel-save-aB3dE9");
        std::ofstream(planted.back()) << "half a save";
    }
    const fs::path userFile = data / "Screenshots" / ".shot.png.zanvel-save-kept";
    std::ofstream(userFile) << "not a name the game gives its temporary files";

    const RunResult run = testsupport::RunZanvel({}, {{"ZANVEL_DATA_DIR", data.path().string()},
                                                      {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                                      {"TMPDIR", temporary.path().string()},
                                                      {"ZANVEL_QUIT_ON_SCENE", "Main Menu:5"},
                                                      {"ZANVEL_FRAME_DT", "0.016"}},
                                                 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Full Scan Elapsed Time"), std::string::npos) << "the song folders were not scanned";
    for (const fs::path& file : planted) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(userFile));
    EXPECT_TRUE(fs::exists(song / "song.ini"));
}

// A crash or a full disk during the first write of settings.ini or DefaultColors.ini can leave it
// empty. A start treats an empty file as missing: settings.ini is copied again from the per-user
// folder, with the user's values, and the colour profile is written with its defaults. About 9 s.
TEST(Startup, EmptyFilesLeftByACutShortFirstWriteAreWrittenAgain) {
    testsupport::TempDir data("data"), persistent("persistent");
    { std::ofstream(persistent / "settings.ini") << "[video]\nframerate = 144\nvsync = 1\n"; }
    { std::ofstream(data / "settings.ini"); }
    fs::create_directories(data / "Custom" / "Colors");
    { std::ofstream(data / "Custom" / "Colors" / "DefaultColors.ini"); }

    const RunResult run = RunToMainMenu(data.path(), persistent.path(), "");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string settings = ReadFile(data / "settings.ini");
    EXPECT_NE(settings.find("framerate = 144"), std::string::npos) << settings;
    EXPECT_NE(settings.find("vsync = 1"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[audio]"), std::string::npos) << "the other settings are written too:\n" << settings;
    const std::string colors = ReadFile(data / "Custom" / "Colors" / "DefaultColors.ini");
    EXPECT_NE(colors.find(" = #"), std::string::npos) << colors;
}
