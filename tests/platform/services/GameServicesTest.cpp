/*
 * Runs the static GameServices calls against a test HTTP server and checks which requests reach
 * it. A test points the service at the server with UseAddress, goes through StartUp for
 * initialising, sign-in and consent check in that order, sends events, and waits for Flush before
 * it reads the recorded requests. An event is posted only when an address is set, the sign-in has
 * worked, the required consents are given and the player has not opted out. Reset stands for a new
 * run: the player id, the opt-out and a given consent are expected to outlive it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/Debug.h"
#include "engine/RunOptions.h"
#include "services/GameServices.h"
#include "tests/support/GameServicesForTest.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::GameServices;
using namespace std::chrono_literals;

class Services : public ::testing::Test {
protected:
    static void UseAddress(const std::string& url) { testsupport::GameServicesForTest::UseAddress(url); }
    // Polls every 2 ms and gives up after 30 s, so an operation that hangs fails the test instead
    // of blocking it. True means finished, not successful: a refused sign-in ends with true as
    // well.
    static bool Await(const std::shared_ptr<engine::AsyncOp>& op) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!op->isDone()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Expects the service not to be ready yet, so a second start within one test needs Reset
    // first. A failed ASSERT here leaves only this function, not the test that called it.
    static void StartUp() {
        ASSERT_TRUE(GameServices::InitializeAsync("production")->isDone());
        EXPECT_FALSE(GameServices::IsReady());
        ASSERT_TRUE(Await(GameServices::SignInAnonymouslyAsync()));
        EXPECT_TRUE(GameServices::IsReady());
        ASSERT_TRUE(Await(GameServices::CheckForRequiredConsentsAsync()));
    }
    // A service that signs everyone in, asks for the given consents and takes every event.
    static void ServeService(testsupport::HttpTestServer& service, const std::string& consents = "[]") {
        service.Serve("/auth/anonymous", {200, "{}"});
        // The consents go into the body as raw JSON, so they must be the text of an array:
        // ["pipl"] gives {"required":["pipl"]}.
        service.Serve("/consents", {200, R"({"required":)" + consents + "}"});
        service.Serve("/events", {204});
    }
    static std::vector<std::string> EventNames(const testsupport::HttpTestServer& service) {
        std::vector<std::string> names;
        // The server also records sign-in and consent requests; the path filter leaves the events,
        // in the order they were recorded.
        for (const auto& request : service.requests()) {
            if (request.path == "/events") names.push_back(nlohmann::json::parse(request.body)["eventName"]);
        }
        return names;
    }
    testsupport::GameServicesForTest services;
};

TEST_F(Services, EventsArePostedInOrderAsJsonToTheCollector) {
    testsupport::HttpTestServer collector;
    ServeService(collector);
    UseAddress(collector.Url(""));
    StartUp();
    GameServices::SendEvent("clientInfo", {{"version", std::string("0.1.0")}, {"players", 2}, {"vsync", true}});
    GameServices::SendEvent("SongFinished", {{"score", 123456LL}, {"accuracy", 0.5}});
    ASSERT_TRUE(GameServices::Flush(30s));
    std::vector<testsupport::HttpRequest> received;
    for (const auto& request : collector.requests()) {
        if (request.path == "/events") received.push_back(request);
    }
    // Checked with ASSERT because the lines below index both entries.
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
    // Removed before the flush, so the last text in the list was logged during SendEvent at the
    // latest, and before the captured list goes out of scope.
    engine::Debug::logMessageReceivedThreaded.Remove(token);
    EXPECT_TRUE(GameServices::Flush(1s));
    EXPECT_TRUE(collector.requests().empty());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("SongQuit"), std::string::npos);
}

TEST_F(Services, TheAnonymousIdAndTheOptOutAreKept) {
    testsupport::HttpTestServer collector;
    ServeService(collector);
    UseAddress(collector.Url(""));
    StartUp();
    const std::string id = GameServices::PlayerId();
    EXPECT_EQ(id.size(), 36u);
    GameServices::OptOut();
    GameServices::Reset();  // the next run
    StartUp();
    EXPECT_EQ(GameServices::PlayerId(), id);
    EXPECT_TRUE(GameServices::IsOptedOut());
    GameServices::SendEvent("PracticeQuit", {});
    // The opted-out event does not count as waiting, so Flush reports success although nothing was
    // posted.
    EXPECT_TRUE(GameServices::Flush(1s));
    EXPECT_TRUE(EventNames(collector).empty());
    EXPECT_TRUE(GameServices::CheckForRequiredConsents().empty());
}

TEST_F(Services, SignInSucceedsFailsOrTimesOutAndAFailureLeavesTheRunOffline) {
    struct Case {
        const char* name;
        testsupport::HttpResponse answer;
        bool signedIn;
        const char* error;
    };
    testsupport::HttpResponse slow(200, "{}");
    // The answer comes after 8 s while the test allows 7 s, so the case passes only if the client
    // gives up without it.
    slow.delay = 8s;
    const Case cases[] = {{"success", {200, "{}"}, true, ""},
                          {"refused", {401, "no"}, false, "401"},
                          {"time-out", slow, false, "timeout"}};
    for (const Case& c : cases) {
        GameServices::Reset();
        testsupport::HttpTestServer service;
        ServeService(service);
        // Replaces the sign-in answer that ServeService has just set for the same path.
        service.Serve("/auth/anonymous", c.answer);
        UseAddress(service.Url("/"));
        ASSERT_TRUE(GameServices::InitializeAsync("production")->isDone());
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(Await(GameServices::SignInAnonymouslyAsync())) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 7s) << c.name << ": the sign-in gives up in time";
        EXPECT_EQ(GameServices::IsSignedIn(), c.signedIn) << c.name;
        EXPECT_NE(GameServices::LastError().find(c.error), std::string::npos) << c.name << ": " << GameServices::LastError();
        ASSERT_TRUE(Await(GameServices::CheckForRequiredConsentsAsync()));
        GameServices::SendEvent("clientInfo", {});
        // After a failed sign-in Flush still has to return true: events of an offline run do not
        // keep it waiting.
        EXPECT_TRUE(GameServices::Flush(30s));
        EXPECT_EQ(EventNames(service).size(), c.signedIn ? 1u : 0u) << c.name << ": offline, nothing is posted";
    }
}

TEST_F(Services, NoEventLeavesBeforeTheRequiredConsentIsGivenAndTheConsentIsKept) {
    testsupport::HttpTestServer service;
    ServeService(service, R"(["pipl"])");
    UseAddress(service.Url("/"));
    GameServices::SendEvent("early", {});  // before sign-in and consent check
    StartUp();
    EXPECT_EQ(GameServices::CheckForRequiredConsents(), std::vector<std::string>{"pipl"});
    GameServices::SendEvent("clientInfo", {});
    // Held events do not make Flush fail; true here does not mean that they were posted.
    EXPECT_TRUE(GameServices::Flush(1s));
    EXPECT_TRUE(EventNames(service).empty()) << "held until the player consents";

    GameServices::ProvideOptInConsent("pipl", true);
    ASSERT_TRUE(GameServices::Flush(30s));
    EXPECT_EQ(EventNames(service), (std::vector<std::string>{"early", "clientInfo"}));
    // The last request is the post of clientInfo, which was held until the consent above.
    const auto first = nlohmann::json::parse(service.requests().back().body);
    EXPECT_EQ(first["playerId"], GameServices::PlayerId()) << "held events carry the id of the sign-in";

    GameServices::Reset();  // the next run: the consent given is remembered
    StartUp();
    GameServices::SendEvent("SongFinished", {});
    ASSERT_TRUE(GameServices::Flush(30s));
    EXPECT_EQ(EventNames(service).back(), "SongFinished");
}

TEST_F(Services, WithdrawingTheConsentDropsTheHeldEvents) {
    testsupport::HttpTestServer service;
    ServeService(service, R"(["pipl"])");
    UseAddress(service.Url("/"));
    StartUp();
    GameServices::SendEvent("clientInfo", {});
    GameServices::ProvideOptInConsent("pipl", false);
    GameServices::ProvideOptInConsent("pipl", true);
    // Refusing opts the player out, and the consent given afterwards does not lift that or bring
    // the dropped event back.
    EXPECT_TRUE(GameServices::IsOptedOut());
    EXPECT_TRUE(GameServices::Flush(1s));
    EXPECT_TRUE(EventNames(service).empty());
}

}  // namespace
