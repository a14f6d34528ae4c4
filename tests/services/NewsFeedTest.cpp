/*
 * Checks the news feed at two levels: parsing and row layout run directly on literal data, while
 * fetching runs against a local HTTP server. A fetch is started with FetchNews and carried on by
 * repeated Poll calls until fetching() turns false; built() then tells whether it produced rows.
 * The last-read date lives in PlayerPrefs and decides which rows are new, so the fetch fixture
 * deletes it before and after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "services/NewsFeed.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
using zanvel::NewsFeed;
using zanvel::NewsItem;

// The result is dereferenced unchecked, so pass only text that ParseDate accepts. A day alone and
// a day with a time are both used below.
NewsFeed::TimePoint At(const char* text) { return *NewsFeed::ParseDate(text); }

// Two-line titles are those that contain a line break.
float HeightOf(const std::string& title) { return title.find('\n') == std::string::npos ? 28.0f : 60.0f; }

TEST(NewsFeedTest, RowsShowTheDateAsWrittenMarkNewerItemsAndStackWithoutGaps) {
    const std::vector<NewsItem> items{
        {"Big update\nwith two lines", "2023-02-05", "", "https://example.test/a"},
        {"Same day as last read", "2022-11-13", "", "https://example.test/b"},
        {"Older", "2021-1-9", "", "https://example.test/c"},
    };
    // The last argument is the title height up to which a row stays short. The first title
    // measures 60 and gets a tall row; the others measure exactly 28, which still counts as short.
    const auto rows = NewsFeed::BuildRows(items, At("2022-11-13"), HeightOf, 28);
    ASSERT_EQ(rows.size(), 3u);
    // Day digits are copied from the source, not reformatted: "02-05" keeps its zero as "05", and
    // "1-9" gives a plain "9".
    EXPECT_EQ(rows[0].dateText, "05 Feb, 2023");
    EXPECT_EQ(rows[2].dateText, "9 Jan, 2021");
    EXPECT_TRUE(rows[0].isNew);
    EXPECT_FALSE(rows[1].isNew) << "an item on the last-read day is not new";
    EXPECT_FALSE(rows[2].isNew);
    EXPECT_EQ(rows[0].height, NewsFeed::TallRowHeight);
    EXPECT_EQ(rows[1].height, NewsFeed::ShortRowHeight);
    EXPECT_EQ(rows[0].top, 0);
    // Tops run downwards as negative numbers, each one the previous top less the previous height:
    // 0 - 120 = -120 after the tall row, then -120 - 90 = -210 after a short one.
    EXPECT_EQ(rows[1].top, -120);
    EXPECT_EQ(rows[2].top, -210);
}

TEST(NewsFeedTest, ADateThatDoesNotReadEndsTheRowsThere) {
    // The cases are a missing day, wrong separators, a month past 12, empty text and a year that
    // is no number. The item after the bad one has a valid date, so a size of 1 shows that the
    // rows stop there instead of skipping one entry.
    for (const char* bad : {"2023-02", "2023/02/05", "2023-13-01", "", "x-1-1"}) {
        const std::vector<NewsItem> items{{"Kept", "2023-01-01", "", ""}, {"Bad", bad, "", ""}, {"After", "2023-01-02", "", ""}};
        const auto rows = NewsFeed::BuildRows(items, At("2022-11-13"), HeightOf, 28);
        ASSERT_EQ(rows.size(), 1u) << bad;
        EXPECT_EQ(rows[0].title, "Kept");
    }
}

TEST(NewsFeedTest, ParseAcceptsNewsDocumentsOnly) {
    std::string error;
    const auto items = NewsFeed::Parse(R"({"news":[{"name":"<b>Hi</b>","date":"2023-1-2","excerpt":"e","url":"u","extra":1}]})");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->at(0).name, "<b>Hi</b>") << "titles are kept as plain text";
    // In order: no text, a top-level array, a "news" that is no array, an entry that is no object,
    // and JSON that is cut off.
    for (const char* bad : {"", "[1]", R"({"news":5})", R"({"news":[3]})", "{\"news\":["}) {
        EXPECT_FALSE(NewsFeed::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

class NewsFetchTest : public ::testing::Test {
protected:
    NewsFetchTest() { engine::PlayerPrefs::DeleteKey(NewsFeed::LastReadKey); }
    // The opener set in a test captures a local vector by reference, so it must be removed before
    // anything later could call it.
    ~NewsFetchTest() override {
        engine::Application::urlOpener = nullptr;
        engine::PlayerPrefs::DeleteKey(NewsFeed::LastReadKey);
    }

    // Polls on the test's own thread, with a deadline so that a stuck fetch fails instead of
    // hanging. The assertion returns from this helper only, so the calling test carries on after a
    // failure.
    void Finish(NewsFeed& feed) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (feed.fetching() && std::chrono::steady_clock::now() < deadline) {
            feed.Poll();
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_FALSE(feed.fetching());
    }

    testsupport::HttpTestServer server;
};

TEST_F(NewsFetchTest, FetchesTheDocumentFromTheServiceAddressOnce) {
    server.Serve("/json/news.json",
                 {200, R"({"news":[{"name":"One","date":"2030-1-1","url":"https://example.test/1"},)"
                       R"({"name":"Two","date":"2020-1-1","url":"file:///etc/passwd"}]})"});
    NewsFeed feed;
    feed.serviceAddress = server.Url("/");
    feed.FetchNews();
    Finish(feed);
    ASSERT_TRUE(feed.built());
    ASSERT_EQ(feed.GetItemCount(), 2);
    EXPECT_TRUE(feed.rows()[0].isNew);
    feed.FetchNews();
    EXPECT_FALSE(feed.fetching()) << "a built feed is not fetched again";
    EXPECT_EQ(server.requests().size(), 1u);

    std::vector<std::string> opened;
    engine::Application::urlOpener = [&](const std::string& url) { opened.push_back(url); };
    // Index 0 is an https address and opens. Index 1 is a file address, and index 2 equals the
    // item count, so both are refused without reaching the opener.
    EXPECT_TRUE(feed.OpenItemUrl(0));
    EXPECT_FALSE(feed.OpenItemUrl(1)) << "only web addresses are opened";
    EXPECT_FALSE(feed.OpenItemUrl(2));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/1"});

    feed.SelectItem(1);
    EXPECT_EQ(feed.selectedIndex(), 1);
    EXPECT_FLOAT_EQ(feed.scrollPosition(), 0);
    feed.SelectItem(2);
    EXPECT_EQ(feed.selectedIndex(), 1) << "an index equal to the count does nothing";

    // Marking as read also updates rows that are already built: the 2030 item is older than the
    // new 2031 read time, so its mark goes without another fetch.
    feed.MarkNewsRead(At("2031-05-06 07:08:09"));
    EXPECT_FALSE(feed.rows()[0].isNew);
    EXPECT_EQ(NewsFeed::GetLastReadDate(), At("2031-05-06 07:08:09")) << "the read time persists";
}

TEST_F(NewsFetchTest, FailuresLeaveTheFeedUnbuiltSoTheNextShowRetries) {
    NewsFeed feed;
    feed.FetchNews();
    EXPECT_FALSE(feed.fetching()) << "without an address nothing is fetched";

    feed.serviceAddress = server.Url("/");
    // The same feed object goes through every failure, one by status and one by an unreadable
    // body, so each round also shows that the failure before it did not block a new fetch.
    for (testsupport::HttpResponse response : {testsupport::HttpResponse{500, "oops"}, testsupport::HttpResponse{200, "not json"}}) {
        server.Serve("/json/news.json", response);
        feed.FetchNews();
        Finish(feed);
        EXPECT_FALSE(feed.built());
    }
    server.Serve("/json/news.json", {200, R"({"news":[]})"});
    feed.FetchNews();
    Finish(feed);
    EXPECT_FALSE(feed.built()) << "an empty list leaves the panel empty";
    EXPECT_EQ(feed.GetItemCount(), 0);

    feed.serviceAddress = "http://127.0.0.1:" + std::to_string(testsupport::HttpTestServer::UnusedPort());
    feed.FetchNews();
    Finish(feed);
    EXPECT_FALSE(feed.built());
}

}  // namespace
