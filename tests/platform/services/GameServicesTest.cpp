#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/RunOptions.h"
#include "services/GameServices.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::GameServices;
using namespace std::chrono_literals;

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        previousPersistent = std::getenv("ZANVEL_PERSISTENT_DIR");
        ::setenv("ZANVEL_PERSISTENT_DIR", persistent.path().c_str(), 1);
        GameServices::Reset();
    }
    void TearDown() override {
        GameServices::Reset();
        UseAddress("");
        ::setenv("ZANVEL_PERSISTENT_DIR", previousPersistent.c_str(), 1);
    }
    static void UseAddress(const std::string& url) {
        engine::RunOptions options = engine::RunOptions::Current();
        options.servicesUrl = url;
        engine::RunOptions::SetCurrent(options);
    }
    static void StartUp() {
        ASSERT_TRUE(GameServices::InitializeAsync("production")->isDone());
        EXPECT_FALSE(GameServices::IsReady());
        ASSERT_TRUE(GameServices::SignInAnonymouslyAsync()->isDone());
        EXPECT_TRUE(GameServices::IsReady());
    }
    testsupport::TempDir persistent{"services"};
    std::string previousPersistent;
};

TEST_F(Services, EventsArePostedInOrderAsJsonToTheCollector) {
    testsupport::HttpTestServer collector;
    collector.Serve("/collect", {204});
    UseAddress(collector.Url("/collect"));
    StartUp();
    GameServices::SendEvent("clientInfo", {{"version", std::string("0.1.0")}, {"players", 2}, {"vsync", true}});
    GameServices::SendEvent("SongFinished", {{"score", 123456LL}, {"accuracy", 0.5}});
    ASSERT_TRUE(GameServices::Flush(30s));
    const auto received = collector.requests();
    ASSERT_EQ(received.size(), 2u);
    const auto first = nlohmann::json::parse(received[0].body);
    const auto second = nlohmann::json::parse(received[1].body);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(first["eventName"], "clientInfo");
    EXPECT_EQ(first["playerId"], GameServices::PlayerId());
    EXPECT_EQ(first["environment"], "production");
    EXPECT_EQ(first["parameters"], (nlohmann::json{{"version", "0.1.0"}, {"players", 2}, {"vsync", true}}));
    EXPECT_EQ(second["eventName"], "SongFinished");
    EXPECT_EQ(second["parameters"]["score"], 123456);
}

TEST_F(Services, WithoutAnAddressEventsAreOnlyLogged) {
    testsupport::HttpTestServer collector;
    std::vector<std::string> logged;
    const auto token = engine::Debug::logMessageReceivedThreaded.Add(
        [&](const std::string& text, const std::string&, engine::LogType) { logged.push_back(text); });
    StartUp();
    GameServices::SendEvent("SongQuit", {});
    engine::Debug::logMessageReceivedThreaded.Remove(token);
    EXPECT_TRUE(GameServices::Flush(1s));
    EXPECT_TRUE(collector.requests().empty());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("SongQuit"), std::string::npos);
}

TEST_F(Services, TheAnonymousIdAndTheOptOutAreKept) {
    testsupport::HttpTestServer collector;
    UseAddress(collector.Url("/collect"));
    StartUp();
    const std::string id = GameServices::PlayerId();
    EXPECT_EQ(id.size(), 36u);
    GameServices::OptOut();
    GameServices::Reset();  // the next run
    StartUp();
    EXPECT_EQ(GameServices::PlayerId(), id);
    EXPECT_TRUE(GameServices::IsOptedOut());
    GameServices::SendEvent("PracticeQuit", {});
    EXPECT_TRUE(GameServices::Flush(1s));
    EXPECT_TRUE(collector.requests().empty());
    EXPECT_TRUE(GameServices::CheckForRequiredConsents().empty());
    EXPECT_TRUE(GameServices::RemoteConfig().empty());
}

}  // namespace
