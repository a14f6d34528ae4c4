/*
 * Tests WebDownloader's text and data downloads against a local HTTP server. A download is a
 * routine: Begin sends the request, repeated Advance calls poll for the answer, and the callback
 * runs only on success, while failures go to the engine log. The static ActiveRequests counter
 * runs through the tests, since it must return to zero however a download ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "shell/WebDownloader.h"
#include "tests/shell/EngineLogRecorder.h"
#include "tests/support/HttpTestServer.h"

using namespace std::chrono_literals;
using zanvel::WebDownloader;

namespace {
// Steps a started routine the way a component's runner does, a few milliseconds apart, until it ends.
bool StepUntilEnded(engine::Routine& routine, std::chrono::seconds limit = 20s) {
    // The steady clock keeps the limit correct if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!routine.Advance(false)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class WebDownloaderTest : public ::testing::Test {
protected:
    // The counter is static and survives from test to test, so it is reset in case an earlier test
    // failed midway.
    void SetUp() override { WebDownloader::ActiveRequests = 0; }

    // Runs a text download to its end; the text when Complete was called.
    std::optional<std::string> DownloadText(const std::string& url) {
        std::optional<std::string> received;
        engine::Routine routine = WebDownloader::DownloadText(url, [&](const std::string& text) { received = text; });
        routine.Begin();
        // Begin alone must count the request, before the first Advance.
        EXPECT_EQ(WebDownloader::ActiveRequests, 1);
        EXPECT_TRUE(StepUntilEnded(routine));
        EXPECT_EQ(WebDownloader::ActiveRequests, 0);
        return received;
    }

    testsupport::HttpTestServer server;
    EngineLogRecorder log;
};
}  // namespace

TEST_F(WebDownloaderTest, TextAndBytesReachTheCallback) {
    server.Serve("/sources.txt", {200, "one'='One\ntwo'='Two\n"});
    EXPECT_EQ(DownloadText(server.Url("/sources.txt")), "one'='One\ntwo'='Two\n");

    // The explicit length keeps the zero bytes; without it the string would end after the first
    // four.
    const std::string bytes("\x89PNG\0\xff\x00\x01", 8);
    server.Serve("/icon.png", {200, bytes});
    std::vector<std::uint8_t> received;
    engine::Routine routine =
        WebDownloader::DownloadData(server.Url("/icon.png"), [&](const std::vector<std::uint8_t>& data) { received = data; });
    routine.Begin();
    ASSERT_TRUE(StepUntilEnded(routine));
    EXPECT_EQ(received, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(WebDownloaderTest, FailuresAreLoggedAndNeverCallBack) {
    EXPECT_EQ(DownloadText(server.Url("/missing")), std::nullopt);
    // Nothing listens on this port, so the connection itself fails, unlike the 404 above, where a
    // server answers.
    EXPECT_EQ(DownloadText("http://127.0.0.1:" + std::to_string(testsupport::HttpTestServer::UnusedPort()) + "/"),
              std::nullopt);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("404"), std::string::npos) << errors[0];
}

TEST_F(WebDownloaderTest, AnAnswerLaterThanFiveSecondsIsATimeOut) {
    testsupport::HttpResponse slow(200, "late");
    slow.delay = 7s;
    server.Serve("/slow", slow);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(DownloadText(server.Url("/slow")), std::nullopt);
    // The answer at 7 s was not taken, and the request was not given up early; how much later than
    // 5 s it ended depends on the machine's load.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 4900ms);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("timeout"), std::string::npos) << log.Errors()[0];
}

// The count rises as each download sends its request and falls as each answer is handled.
TEST_F(WebDownloaderTest, ActiveRequestsCountsDownloadsInFlight) {
    std::vector<engine::Routine> routines;
    std::vector<int> countsSeenByCallbacks;
    for (int i = 0; i < 3; ++i) {
        testsupport::HttpResponse answer(200, std::to_string(i));
        // The answers come after 100, 500 and 900 ms, in the order in which the routines are
        // stepped below.
        answer.delay = std::chrono::milliseconds(100 + 400 * i);
        server.Serve("/" + std::to_string(i), answer);
        routines.push_back(WebDownloader::DownloadText(server.Url("/" + std::to_string(i)), [&](const std::string&) {
            countsSeenByCallbacks.push_back(WebDownloader::ActiveRequests);
        }));
        routines.back().Begin();
    }
    EXPECT_EQ(WebDownloader::ActiveRequests, 3);
    for (auto& routine : routines) ASSERT_TRUE(StepUntilEnded(routine));
    // A request still counts while its own callback runs and is released afterwards, so the first
    // callback sees 3. Later answers stay counted until their own routine is stepped.
    EXPECT_EQ(countsSeenByCallbacks, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(WebDownloader::ActiveRequests, 0);
}

TEST_F(WebDownloaderTest, AbandonedOrThrowingDownloadsReleaseTheirRequest) {
    testsupport::HttpResponse slow(200, "never read");
    slow.delay = 60s;  // far beyond any stall between the request arriving and the step below
    server.Serve("/slow", slow);
    bool called = false;
    {
        engine::Routine routine = WebDownloader::DownloadText(server.Url("/slow"), [&](const std::string&) { called = true; });
        routine.Begin();
        // Waiting until the server has the request makes sure that the routine is abandoned in
        // flight, not before sending.
        ASSERT_TRUE(server.WaitForRequests(1));
        EXPECT_FALSE(routine.Advance(false));
        EXPECT_EQ(WebDownloader::ActiveRequests, 1);
    }
    // The routine was destroyed at the end of the block without finishing, and that alone must
    // release its request.
    EXPECT_EQ(WebDownloader::ActiveRequests, 0);

    server.Serve("/fine", {200, "ok"});
    engine::Routine throwing =
        WebDownloader::DownloadText(server.Url("/fine"), [](const std::string&) { throw std::runtime_error("bad list"); });
    throwing.Begin();
    ASSERT_TRUE(StepUntilEnded(throwing));
    // The callback's exception ends the routine and is kept in it rather than escaping from
    // Advance, so the counter still drops.
    EXPECT_TRUE(throwing.exception() != nullptr);
    EXPECT_EQ(WebDownloader::ActiveRequests, 0);
    EXPECT_FALSE(called);
}
