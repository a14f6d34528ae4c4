// A drum chart whose one chord holds 30,000 notes, played by bots in the real executable: the song
// plays to its end and every note of the chord is judged, hit or missed, in the song's record. How
// long the chord's frames take is measured by bench/hostile_chord_run.sh.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr int ChordNotes = 30000;
constexpr int AudioSeconds = 3;

// The five drum lanes over and over, all at one tick: a chord of `ChordNotes` notes.
void WriteHostileSong(const fs::path& folder, int chordTick) {
    std::vector<std::string> chord;
    for (int i = 0; i < ChordNotes; ++i) chord.push_back(testsupport::Note(chordTick, i % 5));
    testsupport::WriteChartSong(folder, {.name = "Hostile Chord",
                                         .silence = AudioSeconds,
                                         .namesItsAudio = false,
                                         .tracks = {{"ExpertDrums", chord}},
                                         .ini = "charter = Zanvel Tests\n"});
}

std::optional<nlohmann::json> Received(const testsupport::HttpTestServer& collector, const std::string& eventName) {
    for (const auto& request : collector.requests()) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.value("eventName", "") == eventName) return body["parameters"];
    }
    return std::nullopt;
}

// At a beat with one bot, and at tick 0 (where every note of the chord is a candidate of its own) with
// three.
TEST(HostileChordRun, BotsPlayA30000NoteDrumChordToTheSongsEndAndJudgeEveryNote) {
    struct Case {
        const char* name;
        int chordTick;
        int bots;
    };
    for (const Case& c : {Case{"at a beat", 384, 1}, Case{"at tick 0", 0, 3}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir songs("songs"), data("data"), persistent("persistent");
        const fs::path song = songs / "hostile";
        WriteHostileSong(song, c.chordTick);
        testsupport::HttpTestServer collector;
        collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
        std::vector<std::string> arguments{"-s", song.string()};
        for (int i = 0; i < c.bots; ++i) arguments.insert(arguments.end(), {"-p", "drums,expert"});

        testsupport::ZanvelProcess game(arguments,
                                        {{"ZANVEL_DATA_DIR", data.path().string()},
                                         {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                         {"ZANVEL_QUIT_ON_SCENE", "EndOfSong"},
                                         {"ZANVEL_SERVICES_URL", collector.Url("/events")}},
                                        180);
        ASSERT_TRUE(game.WaitForOutput("Loading Song: Zanvel Tests - Hostile Chord", std::chrono::seconds(120))) << game.Output();
        const testsupport::ZanvelRun run = game.Wait();
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto finished = Received(collector, "SongFinished");
        ASSERT_TRUE(finished) << run.output;
        EXPECT_EQ((*finished)["playerCount"], c.bots);
        const int hit = (*finished)["groupNotesHit"].get<int>();
        const int missed = (*finished)["groupNotesMissed"].get<int>();
        // How many are hit depends on how many frames fall inside the window at the machine's pace.
        EXPECT_EQ(hit + missed, c.bots * ChordNotes) << hit << " hit, " << missed << " missed";
    }
}

}  // namespace
