// The newer-build notice: version texts, their comparison, the build description from the web service,
// and the download link that opens only on the project's own https address after the player agrees.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "menus/BuildCheck.h"
#include "menus/BuildHyperlink.h"
#include "menus/BuildVersion.h"
#include "shell/Localizer.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/HttpTestServer.h"
#include "ui/Text.h"

namespace menustest {
namespace {

using zanvel::BuildCheck;
using zanvel::BuildVersion;
using zanvel::VersionNumbers;

// After a single point the first two digits are the minor number and the rest the patch: "1.2205"
// splits into 22 and 05, giving 1, 22, 5. A lone digit, as in "2.3", is the whole minor number.
// With a second point the patch is read on its own.
TEST(BuildVersionText, ReadsMajorMinorAndPatch) {
    struct Case {
        const char* text;
        std::optional<VersionNumbers> numbers;
    };
    // A refused text gives nullopt, not zeros: a part missing on either side of a point, a letter
    // anywhere, or a number too long to hold, as in the last row.
    const Case cases[] = {
        {"1.22", VersionNumbers{1, 22, 0}},
        {"1.2205", VersionNumbers{1, 22, 5}},
        {"2.3", VersionNumbers{2, 3, 0}},
        {"0.1.4", VersionNumbers{0, 1, 4}},
        {"10.0.12", VersionNumbers{10, 0, 12}},
        {"", std::nullopt},
        {"122", std::nullopt},
        {"1.", std::nullopt},
        {".22", std::nullopt},
        {"v1.22", std::nullopt},
        {"1.2x", std::nullopt},
        {"1.22beta", std::nullopt},
        {"1.2.", std::nullopt},
        {"99999999999.1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildVersion::Parse(c.text), c.numbers) << '"' << c.text << '"';
}

// The result is for showing only. It starts with "v", which Parse refuses, so it cannot be read
// back as a version.
TEST(BuildVersionText, DisplayLeavesOutOnlyAZeroPatch) {
    EXPECT_EQ(BuildVersion::DisplayText({1, 22, 5}), "v1.22.5");
    EXPECT_EQ(BuildVersion::DisplayText({1, 22, 0}), "v1.22");
    EXPECT_EQ(BuildVersion::DisplayText({0, 2, 0}), "v0.2");
    EXPECT_EQ(BuildVersion::DisplayText({0, 0, 4}), "v0.0.4");
}

// The parts are compared in order and the first difference decides: 2.0.0 beats 1.22.9 although
// its minor number is lower, and 0.99.99 loses to 1.0.0. Equal versions are not newer.
TEST(BuildVersionText, NewerOnlyWhenAPartGoesUpWithoutTheOnesBeforeItGoingDown) {
    struct Case {
        VersionNumbers latest, current;
        bool newer;
    };
    const Case cases[] = {
        {{1, 22, 0}, {1, 22, 0}, false}, {{2, 0, 0}, {1, 22, 9}, true}, {{1, 23, 0}, {1, 22, 9}, true},
        {{1, 22, 1}, {1, 22, 0}, true},  {{1, 21, 9}, {1, 22, 0}, false}, {{0, 99, 99}, {1, 0, 0}, false},
        {{1, 22, 0}, {1, 22, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildVersion::IsNewer(c.latest, c.current), c.newer)
            << BuildVersion::DisplayText(c.latest) << " against " << BuildVersion::DisplayText(c.current);
    }
}

// Entries of changeLog that are not strings are dropped, so the 3 vanishes and the two texts stay
// in order. A version of the wrong type is not forgiven in the same way: it throws.
TEST(BuildVersionText, DescriptionFromJsonAndItsFaults) {
    const BuildVersion read = BuildVersion::FromJson(
        R"({"version":"1.23","download":"https://zanvel.example/get","required":true,"changeLog":["Faster","Fixes",3]})");
    EXPECT_EQ(read.version, "1.23");
    EXPECT_EQ(read.download, "https://zanvel.example/get");
    EXPECT_TRUE(read.required);
    EXPECT_EQ(read.changeLog, (std::vector<std::string>{"Faster", "Fixes"}));
    for (const char* bad : {"", "not json", "[1,2]", R"({"version":5})"}) EXPECT_THROW(BuildVersion::FromJson(bad), std::runtime_error) << bad;
}

// The decision rests on the scheme, the whole host and the port, not on the site's name appearing
// somewhere in the text. Letter case in the host does not matter and a written-out 443 equals
// none, while 8443, a name before "@", a space or a line break is refused.
TEST(BuildCheckLink, OnlyHttpsAddressesOfTheProjectsOwnSite) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://zanvel.example/download", true},
        {"https://ZANVEL.example/releases/1.23?from=menu", true},
        {"https://zanvel.example:443/x", true},
        {"https://zanvel.example", true},
        {"http://zanvel.example/download", false},
        {"https://zanvel.example.evil.test/download", false},
        {"https://evil.test/zanvel.example", false},
        {"https://zanvel.example@evil.test/", false},
        {"https://zanvel.example:8443/", false},
        {"file:///etc/passwd", false},
        {"https://zanvel.example/a b", false},
        {"https://zanvel.example/\n--x", false},
        {"zanvel.example/download", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildCheck::IsProjectLink(c.url), c.allowed) << c.url;
}

class UpdateNoticeTest : public MenuFixture {
protected:
    // The opener is shared by the whole program. Replacing it records addresses instead of
    // starting a browser, and fixing the language keeps the label's text the same whichever test
    // ran before.
    UpdateNoticeTest() {
        engine::Application::urlOpener = [this](const std::string& url) { opened.push_back(url); };
        zanvel::Localizer::Instance().SetLanguage("English");
    }
    // The installed opener captures this fixture, so it has to go before the fixture does.
    ~UpdateNoticeTest() override { engine::Application::urlOpener = nullptr; }

    // A notice checking the test server, at this build's version 1.22.
    zanvel::BuildHyperlink& Notice(const std::string& body) {
        // The answer is put in place before the check learns the server's address. Notice may be
        // called several times in one test; label and check then point at the newest object.
        server.Serve("/json/version.json", {200, body});
        engine::GameObject* object = engine::GameObject::Create("Notice");
        label = object->AddComponent<engine::ui::Text>();
        check = object->AddComponent<BuildCheck>();
        check->UseService(server.Url("/"));
        check->currentMajor = 1;
        check->currentMinor = 22;
        auto* notice = object->AddComponent<zanvel::BuildHyperlink>();
        // Stands in for the question to the player. Each offer is noted in asked, whatever the
        // answer, and open runs only while agree is true.
        notice->confirm = [this](const std::string& link, std::function<void()> open) {
            asked.push_back(link);
            if (agree) open();
        };
        return *notice;
    }
    // Steps until the check has its answer (or has given up), and two frames more for the comparison
    // and the notice.
    bool Answered() {
        // The result is false when the wait runs out, so callers assert it before looking at the
        // label.
        const bool finished = driver.StepUntilWithin([this] { return check->finished; });
        driver.Step(3);
        return finished;
    }

    testsupport::HttpTestServer server;
    engine::ui::Text* label = nullptr;
    BuildCheck* check = nullptr;
    std::vector<std::string> opened, asked;
    bool agree = true;
};

// "1.2301" reads as 1.23.1, newer than the 1.22 set in Notice, and the label shows it in its
// display form.
TEST_F(UpdateNoticeTest, ANewerBuildShowsTheNoticeAndF12OpensItsPageOnlyAfterTheAnswer) {
    zanvel::BuildHyperlink& notice = Notice(R"({"version":"1.2301","download":"https://zanvel.example/get/1.23"})");
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(check->newerAvailable);
    EXPECT_EQ(check->downloadLink, "https://zanvel.example/get/1.23");
    EXPECT_TRUE(label->enabled());
    EXPECT_NE(label->text.find("v1.23.1"), std::string::npos) << label->text;
    EXPECT_NE(label->text.find('\n'), std::string::npos) << "%n is a line break";

    // agree is read when the question is put, so the same notice can be refused first and accepted
    // next.
    agree = false;
    notice.OfferDownload();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(opened.empty()) << "nothing opens while the player says no";
    agree = true;
    notice.OfferDownload();
    EXPECT_EQ(opened, std::vector<std::string>{"https://zanvel.example/get/1.23"});
}

// A refused link does not cancel the notice: the build still counts as newer, and the check has
// already swapped the address before the player is asked.
TEST_F(UpdateNoticeTest, ALinkOutsideTheProjectsSiteIsReplacedByItsDownloadPage) {
    zanvel::BuildHyperlink& notice = Notice(R"({"version":"2.0","download":"https://evil.test/setup.sh"})");
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(check->newerAvailable);
    EXPECT_EQ(check->downloadLink, BuildCheck::DownloadPage);
    notice.OfferDownload();
    EXPECT_EQ(opened, std::vector<std::string>{BuildCheck::DownloadPage});
}

// "1.22" equals the running version, and "soon" is valid JSON whose version cannot be parsed. Both
// checks still finish, which is what Answered waits for.
TEST_F(UpdateNoticeTest, TheSameBuildOrAMalformedAnswerLeavesTheNoticeHidden) {
    for (const char* body : {R"({"version":"1.22"})", R"({"version":"soon"})"}) {
        Notice(body);
        ASSERT_TRUE(Answered()) << body;
        EXPECT_FALSE(check->newerAvailable) << body;
        EXPECT_FALSE(label->enabled()) << body;
    }
    // This answer is not JSON at all, so no description is stored, yet the check ends instead of
    // waiting on.
    Notice("<html>busy</html>");
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(check->latest.has_value());
    EXPECT_FALSE(label->enabled());
}

}  // namespace
}  // namespace menustest
