// The real executable from start-up to a played song with scripted keyboard input only: Start joins seat
// 0, Guest, Quickplay, the song, Lead Guitar on Expert, ready; the song is played to its end (no-fail is
// on by default) and the analytics collector on loopback gets the song's record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

std::optional<nlohmann::json> Received(const testsupport::HttpTestServer& collector, const std::string& eventName) {
    for (const auto& request : collector.requests()) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.value("eventName", "") == eventName) return body["parameters"];
    }
    return std::nullopt;
}

TEST(MainMenuRoad, KeyboardPlayerGoesFromStartUpThroughGuestAndQuickplayToTheEndOfASong) {
    testsupport::TempDir data("data"), persistent("persistent"), scripts("script");
    fs::create_directories(data.path() / "Songs");
    fs::copy(testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "pony-canyon-boxxle",
             data.path() / "Songs" / "pony-canyon-boxxle", fs::copy_options::recursive);

    // Player 0 is the keyboard; 16 is Start, 0 confirms. Each press is held for a tenth of a second.
    const fs::path script = scripts.path() / "road.txt";
    {
        std::ofstream out(script);
        out << "# seconds player action\n";
        const std::pair<double, int> presses[] = {
            {4.0, 16},  // join seat 0
            {4.5, 0},   // Guest
            {5.0, 0},   // Quickplay: the song through song select
            {6.0, 0},   // Lead Guitar
            {6.5, 0},   // Expert
            {7.0, 0},   // modifiers: on to the confirm page
            {7.5, 0},   // Ready
        };
        for (const auto& [time, action] : presses) {
            out << time << " 0 " << action << " down\n" << time + 0.1 << " 0 " << action << " up\n";
        }
    }

    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    const testsupport::ZanvelRun run =
        testsupport::RunZanvel({}, {{"ZANVEL_DATA_DIR", data.path().string()},
                                    {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                    {"ZANVEL_QUIT_ON_SCENE", "EndOfSong"},
                                    {"ZANVEL_FRAME_DT", "0.02"},
                                    {"ZANVEL_INPUT_SCRIPT", script.string()},
                                    {"ZANVEL_SERVICES_URL", collector.Url("/events")}},
                               300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto finished = Received(collector, "SongFinished");
    ASSERT_TRUE(finished) << run.output;
    EXPECT_EQ((*finished)["gameMode"], "Quickplay");
    EXPECT_EQ((*finished)["songName"], "Boxxle");
    EXPECT_EQ((*finished)["playerCount"], 1);
    EXPECT_EQ((*finished)["hasGuitar"], true);
    EXPECT_EQ((*finished)["hasExpert"], true);
    EXPECT_EQ((*finished)["hasBots"], false);
}

}  // namespace
