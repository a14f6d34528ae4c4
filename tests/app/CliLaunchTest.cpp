// Headless runs of the real executable started with a song on its command line: bots play the song to
// the results, the analytics collector on loopback gets the song's record, and a launch that cannot
// start says why on the terminal.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "StrikeCore/SongHash.h"
#include "StrikeCore/TextFile.h"
#include "charts/Chart.h"
#include "charts/NoteTrackBuilder.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;

using ProcessRun = testsupport::ZanvelRun;

// The executable with fresh folders, a 20 ms frame so the song plays faster than real time, and a quit
// once `quitScene` has been reached.
ProcessRun RunZanvel(const std::vector<std::string>& arguments, const std::string& quitScene, const std::string& servicesUrl,
                     int timeoutSeconds = 120) {
    testsupport::TempDir data("data"), persistent("persistent");
    return testsupport::RunZanvel(arguments, {{"ZANVEL_DATA_DIR", data.path().string()},
                                              {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                              {"ZANVEL_QUIT_ON_SCENE", quitScene},
                                              {"ZANVEL_FRAME_DT", "0.02"},
                                              {"ZANVEL_SERVICES_URL", servicesUrl}},
                                  timeoutSeconds);
}

// The parameters of the first record of that name the collector received.
std::optional<nlohmann::json> Received(const testsupport::HttpTestServer& collector, const std::string& eventName) {
    for (const auto& request : collector.requests()) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.value("eventName", "") == eventName) return body["parameters"];
    }
    return std::nullopt;
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const fs::path& Boxxle() {
    static const fs::path folder = testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "pony-canyon-boxxle";
    return folder;
}

struct Part {
    const char* option;
    Instrument instrument;
    Difficulty difficulty;
};

// How many notes a bot of this part plays on the song's chart.
std::size_t NotesOf(const zanvel::Chart& chart, const Part& part) {
    zanvel::PlayerTrackRequest request;
    request.instrument = part.instrument;
    request.chartInstrument = zanvel::NoteTrackBuilder::ToChartInstrument(part.instrument);
    request.chartDifficulty = zanvel::NoteTrackBuilder::ToChartDifficulty(part.difficulty);
    request.controllerType = StrikeCore::ControllerType::Guitar;
    request.modifiers = StrikeCore::Modifier::None;
    return zanvel::NoteTrackBuilder::BuildPlayerTracks(request, const_cast<zanvel::Chart&>(chart), true).notes.size();
}

struct LineUp {
    const char* name;
    std::vector<Part> parts;
};

void PrintTo(const LineUp& lineUp, std::ostream* out) { *out << lineUp.name; }

class BotsPlayARealSong : public testing::TestWithParam<LineUp> {};

// Each line-up is a test of its own; four software-drawn highways under the sanitizers take minutes on a
// busy machine (the four players ran past 280 s beside other work on 15 cores), hence the long limit.
TEST_P(BotsPlayARealSong, ToTheResultsAndTheCollectorGetsItsRecord) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const std::string chartBytes = StrikeCore::TextFile::ReadAllBytes(Boxxle() / "notes.chart");
    StrikeCore::SongHash hash;
    hash.ComputeHash({reinterpret_cast<const std::uint8_t*>(chartBytes.data()), chartBytes.size()});
    const auto chart = zanvel::Chart::ChartFromFolder(Boxxle(), false);
    const std::vector<Part>& parts = GetParam().parts;

    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    std::vector<std::string> arguments{"-s", Boxxle().string()};
    std::size_t notes = 0;
    for (const Part& part : parts) {
        arguments.insert(arguments.end(), {"-p", part.option});
        const std::size_t partNotes = NotesOf(*chart, part);
        ASSERT_GT(partNotes, 0u) << part.option;
        notes += partNotes;
    }

    const ProcessRun run = RunZanvel(arguments, "EndOfSong", collector.Url("/events"), 900);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto finished = Received(collector, "SongFinished");
    ASSERT_TRUE(finished) << run.output;
    EXPECT_EQ((*finished)["chartHash"], hash.ToString());
    EXPECT_EQ((*finished)["playerCount"], parts.size());
    EXPECT_EQ((*finished)["hasBots"], true);
    EXPECT_EQ((*finished)["groupNotesHit"], notes);
    EXPECT_EQ((*finished)["groupNotesMissed"], 0);
    EXPECT_EQ(run.output.find("Error while loading CLI chart"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    CliLaunch, BotsPlayARealSong,
    testing::Values(LineUp{"OnePlayer", {{"guitar,expert", Instrument::Guitar, Difficulty::Expert}}},
                    LineUp{"FourPlayers",
                           {{"guitar,expert", Instrument::Guitar, Difficulty::Expert},
                            {"bass,hard", Instrument::Bass, Difficulty::Hard},
                            {"guitar,medium", Instrument::Guitar, Difficulty::Medium},
                            {"guitar,easy", Instrument::Guitar, Difficulty::Easy}}}),
    [](const testing::TestParamInfo<LineUp>& info) { return std::string(info.param.name); });

// A one-second song with one note on expert guitar.
fs::path GuitarOnlySong(const fs::path& folder) {
    fs::create_directories(folder);
    WriteFile(folder / "song.ini", "[song]\nname = Guitar Only\n");
    WriteFile(folder / "notes.chart", "[Song]\n{\n  Resolution = 192\n}\n[ExpertSingle]\n{\n  0 = N 0 0\n}\n");
    audiotest::WriteAudio(folder / "song.wav", audiotest::Format::Wav, 8000, 1, std::vector<float>(8000, 0.0f));
    return folder;
}

// A link in the folder that points at itself cannot be read, as the song scan finds too; the launch
// passes it by and the song plays to the results. About 12 s.
TEST(CliLaunch, AFolderWithAnUnreadableEntryBesideItsFilesPlays) {
    testsupport::TempDir songs("songs");
    const fs::path folder = GuitarOnlySong(songs / "looping");
    fs::create_symlink("loop", folder / "loop");
    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    const ProcessRun run = RunZanvel({"-s", folder.string(), "-p", "guitar,expert"}, "EndOfSong", collector.Url("/events"), 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Error while loading CLI chart"), std::string::npos) << run.output;
    const auto finished = Received(collector, "SongFinished");
    ASSERT_TRUE(finished) << run.output;
    EXPECT_EQ((*finished)["groupNotesHit"], 1);
}

// Headless, nobody can press the error box's "OK": a launch that cannot start prints why and ends with
// exit code 1 within seconds, whatever went wrong, and without any quit asked for from outside.
TEST(CliLaunch, ALaunchThatCannotStartSaysWhyAndEndsWithAnError) {
    testsupport::TempDir songs("songs");
    const fs::path missing = songs / "gone";
    // Guitar only: a rhythm player has nothing to play.
    const fs::path guitarOnly = GuitarOnlySong(songs / "guitar-only");

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"-s", missing.string(), "-p", "guitar,expert"}, missing.string() + " does not exist."},
        {{"-s", guitarOnly.string(), "-p", "rhythm"}, "No players were loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[3]);
        testsupport::TempDir data("data"), persistent("persistent");
        const ProcessRun run = testsupport::RunZanvel(c.arguments, {{"ZANVEL_DATA_DIR", data.path().string()},
                                                                  {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}},
                                                      60);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_LT(run.seconds, 30.0) << run.output;
        EXPECT_NE(run.output.find("zanvel: Error while loading CLI chart: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
