/*
 * Runs the updater's download pass against a local HTTP server and a temporary folder. A test
 * writes the files kept from an earlier run, serves the remote lists and files, makes the updater
 * and runs one pass. The result is judged by what lies on disk afterwards, by the updater's server
 * list and by which paths the server was asked for. The `updated` flag can turn true while icons
 * are still loading, so the tests that need the icons wait for the downloads too.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "StrikeCore/Digest.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "services/RemoteIconAndSourceUpdater.h"
#include "shell/WebDownloader.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zanvel::RemoteIconAndSourceUpdater;

// Two lowercase digits a byte with a leading zero, so byte 10 gives "0a" and a SHA-1 is 40
// characters long.
std::string Sha1Hex(const std::string& bytes) {
    const auto digest = StrikeCore::Digest::Sha1Of(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    std::string hex;
    for (std::uint8_t b : digest) hex += fmt::format("{:02x}", b);
    return hex;
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A missing file reads as empty text, so comparing with non-empty text also proves that the file
// exists. Binary mode keeps line breaks as they were written.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

class RemoteContentTest : public ::testing::Test {
protected:
    // The counter is static; a value left by an earlier test would keep RunPass waiting for
    // downloads that are not its own.
    RemoteContentTest() { zanvel::WebDownloader::ActiveRequests = 0; }

    RemoteIconAndSourceUpdater* MakeUpdater(bool withAddresses = true) {
        auto* updater = engine::GameObject::Create("Updater")->AddComponent<RemoteIconAndSourceUpdater>();
        updater->folder = folder.path();
        // The content address ends in a slash and the online address does not: the pass asks for
        // /content/icons.json and /online/servers.
        updater->contentAddress = withAddresses ? server.Url("/content/") : "";
        updater->onlineAddress = withAddresses ? server.Url("/online") : "";
        return updater;
    }

    // Runs one pass, then waits until the icon list is on disk (it is written once the icon downloads end).
    void RunPass(RemoteIconAndSourceUpdater* updater) {
        updater->StartUpdate(false);
        ASSERT_TRUE(driver.StepUntilWithin([&] { return updater->updated; }));
        driver.StepUntilWithin([&] { return zanvel::WebDownloader::ActiveRequests == 0; });
        // The counter reaches zero before the icon list is written, so two more steps give the
        // updater time to write it.
        driver.Step(2);
    }

    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }

    engine::TestDriver driver;
    testsupport::HttpTestServer server;
    testsupport::TempDir folder{"remote-content"};
};

TEST_F(RemoteContentTest, ChangedAndMissingIconsAreKeptAndTraversalNamesAndWrongHashesAreRefused) {
    const std::string keep = "kept icon bytes", changedOld = "old", changedNew = "new changed bytes";
    const std::string fresh = "a brand new icon", tampered = "not the bytes the list names";
    WriteText(folder / "iconCache/keep.png", keep);
    WriteText(folder / "iconCache/changed.png", changedOld);
    // The second entry is spelled "Changed.png" while the file and the remote list use
    // "changed.png". Its hash is the old one, so the icon has to be fetched again.
    const nlohmann::json local = {{{"name", "keep.png"}, {"sha1", Sha1Hex(keep)}},
                                  {{"name", "Changed.png"}, {"sha1", Sha1Hex(changedOld)}}};
    WriteText(folder / "icons.json", local.dump());
    // The first three entries are good, and the first differs from the local one only in the case
    // of its hash. The fourth names a hash its bytes do not have. The last four have names to
    // refuse: a parent folder, an absolute path, a subfolder and a script.
    const nlohmann::json remote = {
        {{"name", "keep.png"}, {"sha1", Upper(Sha1Hex(keep))}},
        {{"name", "changed.png"}, {"sha1", Sha1Hex(changedNew)}},
        {{"name", "fresh.png"}, {"sha1", Sha1Hex(fresh)}},
        {{"name", "tampered.png"}, {"sha1", Sha1Hex("what was promised")}},
        {{"name", "../escape.png"}, {"sha1", Sha1Hex(fresh)}},
        {{"name", "/tmp/absolute.png"}, {"sha1", Sha1Hex(fresh)}},
        {{"name", "sub/inner.png"}, {"sha1", Sha1Hex(fresh)}},
        {{"name", "script.sh"}, {"sha1", Sha1Hex(fresh)}},
    };
    server.Serve("/content/icons.json", {200, remote.dump()});
    server.Serve("/content/icons/changed.png", {200, changedNew});
    server.Serve("/content/icons/fresh.png", {200, fresh});
    server.Serve("/content/icons/tampered.png", {200, tampered});
    // Any other path is answered with 200, so asking for a refused name would succeed and show up
    // below instead of being hidden by an error reply.
    server.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "anything"); });

    RemoteIconAndSourceUpdater* updater = MakeUpdater();
    RunPass(updater);

    EXPECT_EQ(ReadText(folder / "iconCache/keep.png"), keep) << "a hash differing only in case is not fetched again";
    EXPECT_EQ(ReadText(folder / "iconCache/changed.png"), changedNew);
    EXPECT_EQ(ReadText(folder / "iconCache/fresh.png"), fresh);
    EXPECT_FALSE(fs::exists(folder / "iconCache/tampered.png")) << "bytes that do not match their SHA-1 are not kept";
    EXPECT_FALSE(fs::exists(folder / "escape.png"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.png"));
    // Refused names must not even be requested. tampered.png is not among these checks, because
    // its hash can only be compared once its bytes have arrived.
    for (const std::string& path : RequestedPaths()) {
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_NE(path, "/content/icons/keep.png");
        EXPECT_EQ(path.find("script"), std::string::npos) << path;
        EXPECT_EQ(path.find("inner"), std::string::npos) << path;
    }

    // The kept list names the refused icon nowhere, so the next run asks for it again.
    const auto kept = RemoteIconAndSourceUpdater::ParseIconList(ReadText(folder / "icons.json"));
    ASSERT_TRUE(kept);
    std::vector<std::string> names;
    for (const auto& icon : kept->icons) names.push_back(icon.name);
    // The kept list follows the order and spelling of the remote one, so "changed.png" replaces
    // the local "Changed.png".
    EXPECT_EQ(names, (std::vector<std::string>{"keep.png", "changed.png", "fresh.png"}));
}

TEST_F(RemoteContentTest, TheServerListKeepsOnlyHostAndPortEntriesAndSourcesAreStoredAsSent) {
    server.Serve("/content/icons.json", {200, "[]"});
    // Only the first two entries are valid. The others have a space in the host, a port above
    // 65535, characters no host name has, a number in place of text, and no port at all.
    server.Serve("/online/servers",
                 {200, R"({"servers":["play.example.org:14242","10.0.0.7:9000","bad host:1","x:99999","x;rm -rf:1",7,"noport"]})"});
    // The uneven spacing around the equals signs and the final line break would be lost if the
    // text were parsed and written out again.
    const std::string sources = "'pack one' = 'Pack One'\n'two'='Two'\n";
    server.Serve("/content/sources.txt", {200, sources});

    RemoteIconAndSourceUpdater* updater = MakeUpdater();
    RunPass(updater);
    EXPECT_EQ(updater->servers, (std::vector<std::string>{"play.example.org:14242", "10.0.0.7:9000"}));
    EXPECT_EQ(ReadText(folder / "sources.txt"), sources);
}

TEST_F(RemoteContentTest, FailedDownloadsLeaveTheKeptFilesAsTheyWereAndThePassStillEnds) {
    WriteText(folder / "icons.json", R"([{"name":"a.png","sha1":"00"}])");
    WriteText(folder / "sources.txt", "old sources");
    testsupport::HttpResponse broken(500, "down");
    // No path is served in this test, so every request of the pass gets the 500.
    server.SetFallback([&](const testsupport::HttpRequest&) { return broken; });

    RemoteIconAndSourceUpdater* updater = MakeUpdater();
    RunPass(updater);
    EXPECT_TRUE(updater->updated);
    EXPECT_EQ(ReadText(folder / "icons.json"), R"([{"name":"a.png","sha1":"00"}])");
    EXPECT_EQ(ReadText(folder / "sources.txt"), "old sources");
    EXPECT_TRUE(updater->servers.empty());
}

TEST_F(RemoteContentTest, WithoutAddressesNothingIsFetchedAndThePassEndsAtOnce) {
    RemoteIconAndSourceUpdater* updater = MakeUpdater(false);
    updater->StartUpdate(false);
    // A single step has to be enough, since there is no reply to wait for.
    driver.Step(1);
    EXPECT_TRUE(updater->updated);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RemoteContentTest, AtMostSixteenIconDownloadsRunAtOnce) {
    nlohmann::json remote = nlohmann::json::array();
    for (int i = 0; i < 40; ++i) {
        const std::string name = fmt::format("icon{}.png", i);
        const std::string bytes = "bytes of " + name;
        remote.push_back({{"name", name}, {"sha1", Sha1Hex(bytes)}});
        testsupport::HttpResponse slow(200, bytes);
        // The delay keeps each request open long enough to overlap with others; with instant
        // replies the peak could stay at 1 and prove nothing.
        slow.delay = 150ms;
        server.Serve("/content/icons/" + name, slow);
    }
    server.Serve("/content/icons.json", {200, remote.dump()});
    // The local list is empty, so all 40 icons are missing and have to be downloaded, more than
    // twice the limit.
    WriteText(folder / "icons.json", "[]");

    RemoteIconAndSourceUpdater* updater = MakeUpdater();
    RunPass(updater);
    ASSERT_TRUE(driver.StepUntilWithin([&] { return fs::exists(folder / "iconCache/icon39.png"); }));
    // maxConcurrent is the peak over the whole pass, so the upper bound covers every moment of it,
    // and a peak of 2 or more rules out one download after another.
    EXPECT_LE(server.maxConcurrent(), RemoteIconAndSourceUpdater::MaxIconDownloads);
    EXPECT_GE(server.maxConcurrent(), 2) << "the downloads run side by side";
}

}  // namespace
