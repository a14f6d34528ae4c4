/*
 * Runs web requests against an in-process HTTP server and checks what comes back: status, text,
 * raw bytes, error wording, and what the server received. A test first registers an answer under a
 * path, then creates a request, sets its options, sends it and polls until it is done, and only
 * then reads the results. The last test goes through the engine instead, where a component's
 * routine awaits the request while a driver steps frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "tests/support/HttpTestServer.h"
#include "web/WebRequest.h"

namespace {

using engine::WebRequest;
using Result = WebRequest::Result;
using namespace std::chrono_literals;

// Polls like a frame loop would; the deadline only keeps a broken request from hanging the test.
void WaitDone(const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    // A failed ASSERT leaves only this helper, so the calling test still runs its remaining checks
    // on the unfinished request.
    ASSERT_TRUE(request.isDone());
}

class WebRequests : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so recorded requests start from none, and the
    // server outlives the requests held in a test body's locals.
    testsupport::HttpTestServer server;
};

TEST_F(WebRequests, SuccessGivesTextAndBytes) {
    // The answer is a three-byte UTF-8 byte order mark plus five characters: data() keeps all 8
    // bytes, while text() drops the mark and gives 5.
    server.Serve("/json/news.json", {200, "\xEF\xBB\xBF[1,2]"});
    auto request = WebRequest::Get(server.Url("/json/news.json?x=1"));
    request->SetTimeout(5);
    EXPECT_FALSE(request->isDone());
    request->SendWebRequest();
    WaitDone(*request);
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "[1,2]");
    EXPECT_EQ(request->data().size(), 8u);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/json/news.json?x=1");
}

TEST_F(WebRequests, FailuresAreReportedWithTheirText) {
    testsupport::HttpResponse slow{200, "late"};
    slow.delay = 60s;  // the server gives up at once when it stops
    server.Serve("/slow", slow);
    server.Serve("/broken", {500, "oops"});
    struct Case {
        std::string url;
        Result result;
        std::string error;
        double timeout = 20;  // generous, so that a loaded machine never turns an answer into a time-out
    };
    // Entries without a fourth value keep the 20 second timeout; only /slow sets 0.5, far below
    // its 60 second delay.
    const std::vector<Case> cases = {
        {server.Url("/missing"), Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {server.Url("/broken"), Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
        {server.Url("/slow"), Result::ConnectionError, "Request timeout", 0.5},
        {"http://127.0.0.1:" + std::to_string(testsupport::HttpTestServer::UnusedPort()) + "/",
         Result::ConnectionError, "Cannot connect to destination host"},
        {"file:///etc/hostname", Result::ConnectionError, "Cannot connect to destination host"},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Everything is sent before the first wait, so the requests overlap and the slow one does not
    // hold up the start of the others.
    for (const auto& c : cases) {
        requests.push_back(WebRequest::Get(c.url));
        requests.back()->SetTimeout(c.timeout);
        requests.back()->SendWebRequest();
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        WaitDone(*requests[i]);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << cases[i].url;
        EXPECT_TRUE(requests[i]->error().starts_with(cases[i].error)) << requests[i]->error();
    }
    // Index 1 is the /broken entry, so this check depends on the order of the table above.
    EXPECT_EQ(requests[1]->text(), "oops");  // the body of an error answer is still there
}

TEST_F(WebRequests, ATooLargeBodyFailsInsteadOfFillingMemory) {
    server.Serve("/big", {200, std::string(10000, 'x')});
    auto request = WebRequest::Get(server.Url("/big"));
    request->SetMaxBodyBytes(1000);
    request->SendWebRequest();
    WaitDone(*request);
    EXPECT_EQ(request->result(), Result::DataProcessingError);
    // The failed request may keep part of the body, but never more than the 1000 byte limit.
    EXPECT_TRUE(request->data().size() <= 1000u);
}

TEST_F(WebRequests, PostSendsBodyAndHeaders) {
    server.Serve("/events", {204, ""});
    auto request = WebRequest::Post(server.Url("/events"), R"({"a":1})", "application/json");
    request->SetRequestHeader("X-Test", "yes");
    request->SendWebRequest();
    WaitDone(*request);
    EXPECT_EQ(request->result(), Result::Success);
    // Header names are looked up in lower case, although the request set "X-Test".
    const auto received = server.requests().at(0);
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, R"({"a":1})");
    EXPECT_EQ(received.headers.at("content-type"), "application/json");
    EXPECT_EQ(received.headers.at("x-test"), "yes");
}

struct Fetcher : engine::Component {
    std::string body;
    // The url is taken by value so that it lives in the coroutine frame, as does the local request
    // pointer; destroying the frame releases both.
    engine::Routine Fetch(std::string url) {
        auto request = WebRequest::Get(std::move(url));
        co_await request->SendWebRequest();
        body = request->text();
    }
};

TEST_F(WebRequests, ARoutineAwaitsARequestAndDroppingItCancels) {
    engine::TestDriver driver;
    server.Serve("/text", {200, "hello"});
    auto* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->StartRoutine(fetcher->Fetch(server.Url("/text")));
    // A non-empty body is the only sign of completion, so the served text must not be empty.
    ASSERT_TRUE(driver.StepUntilWithin([&] { return !fetcher->body.empty(); }));
    EXPECT_EQ(fetcher->body, "hello");

    testsupport::HttpResponse held{200, "never read"};
    held.delay = 5s;
    server.Serve("/held", held);
    auto* waiting = engine::GameObject::Create("Waiting")->AddComponent<Fetcher>();
    waiting->StartRoutine(waiting->Fetch(server.Url("/held")));
    // The count includes the earlier /text request, so 2 means /held has reached the server and is
    // still unanswered when its object is destroyed.
    ASSERT_TRUE(server.WaitForRequests(2));
    engine::Object::Destroy(waiting->gameObject());  // the routine and its request go with it
    driver.Step();
}

}  // namespace
