// The server browser: the sort cycle and its reversals, confirm routing, and a refresh that finds a
// server answering on loopback.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "input/InputActions.h"
#include "menus/Marquees.h"
#include "tests/Networking/Server/AnsweringServer.h"
#include "tests/online/LobbyFixture.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using onlinetest::T;
using zanvel::ServerSortKey;
using ZVNet::DiscoveredServer;

// The port is built from the player count, 14003 for three players, so servers with different
// counts also have different end points.
DiscoveredServer Server(const std::string& name, bool accepting, bool password, int players, StrikeCore::GameMode mode) {
    DiscoveredServer server;
    server.serverName = name;
    server.accepting = accepting;
    server.hasPassword = password;
    server.playerCount = players;
    server.maxPlayers = 4;
    server.gameMode = mode;
    server.endPoint = *ZVNet::NetEndPoint::Parse("10.0.0.1", static_cast<std::uint16_t>(14000 + players));
    return server;
}

class ServerListMenuTest : public onlinetest::LobbyFixture {
protected:
    ServerListMenuTest() { OpenLobby(); }

    // The browser open with these servers found.
    void OpenWith(std::vector<DiscoveredServer> servers) {
        // Half a second between tries keeps the search running while a test presses its buttons;
        // the sort test relies on that and then waits the search out.
        browser->broadcastRetryTime = 0.5f;
        browser->Open();
        driver.Step();
        // The servers are put straight into the browser's list, after it has opened, because a new
        // search starts from an empty list.
        browser->Servers() = std::move(servers);
        driver.Step();  // the rows follow the new count
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const DiscoveredServer& server : browser->Servers()) names.push_back(server.serverName);
        return names;
    }
    float IconTurn(ServerSortKey key) const {
        // The icons are stored in the order of the sort keys, so the key's value is the index. The
        // angle is in radians: 0 for the arrow as drawn, pi for a half turn.
        const glm::quat rotation = browser->sortOrderIcons[static_cast<size_t>(key)]->transform()->localRotation();
        return glm::angle(rotation);
    }
    bool IconShown(ServerSortKey key) const {
        return browser->sortOrderIcons[static_cast<size_t>(key)]->gameObject()->activeSelf();
    }
    void LongPressBlue() {
        Down(engine::InputAction::Blue);
        // Holding for 0.1 seconds more than longPressTime makes sure that the press counts as
        // long. The steps after the release let the browser handle the release too, which for a
        // short tap would move on to the next key.
        driver.StepSeconds(browser->longPressTime + 0.1);
        Up(engine::InputAction::Blue);
        driver.Step();
        driver.Step();
    }
};

using StrikeCore::GameMode;

TEST_F(ServerListMenuTest, BlueCyclesTheSortKeysRepeatingAKeyReversesAndALongPressReversesWithoutCycling) {
    OpenWith({Server("charlie", true, false, 3, GameMode::Versus), Server("alpha", false, true, 1, GameMode::Quickplay),
              Server("bravo", true, true, 2, GameMode::Quickplay)});

    // The list starts unsorted, so the first tap goes to the name key. Each further tap moves one
    // key on and sorts afresh.
    Tap(engine::InputAction::Blue);
    EXPECT_EQ(browser->sortKey, ServerSortKey::Name);
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "bravo", "charlie"}));
    EXPECT_TRUE(IconShown(ServerSortKey::Name));
    EXPECT_NEAR(IconTurn(ServerSortKey::Name), glm::pi<float>(), 1e-4) << "an ascending sort's arrow is turned";
    EXPECT_EQ(browser->itemObjects[0].name->label()->text, "alpha");

    Tap(engine::InputAction::Blue);
    EXPECT_EQ(browser->sortKey, ServerSortKey::Joinable);
    // "alpha" is the only server that does not accept players, so it alone can come first whatever
    // the order of the other two.
    EXPECT_EQ(Names().front(), "alpha") << "not joinable first";
    EXPECT_FALSE(IconShown(ServerSortKey::Name));

    // The first call comes from another key and sorts upwards; the second finds the name key
    // already in use and turns the list round.
    browser->SortName();
    browser->SortName();
    EXPECT_TRUE(browser->reversed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"charlie", "bravo", "alpha"}));
    EXPECT_NEAR(IconTurn(ServerSortKey::Name), 0.0f, 1e-4) << "the arrow turns back for the reversed list";

    // The list was reversed before the press, so reversing it again gives the ascending order back
    // while the key stays the same.
    LongPressBlue();
    EXPECT_EQ(browser->sortKey, ServerSortKey::Name) << "the release of a long press does not cycle the key";
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "bravo", "charlie"}));
    // The mark that swallows the release has to be used up by it; left set, it would also swallow
    // the next real tap.
    EXPECT_FALSE(browser->skipNextCycle);

    // Sorting by spectators directly jumps to the key before the game mode, so two taps are enough
    // to show the end of the cycle and the wrap.
    browser->SortSpectators();
    Tap(engine::InputAction::Blue);
    EXPECT_EQ(browser->sortKey, ServerSortKey::GameMode);
    EXPECT_EQ(Names().back(), "charlie") << "quickplay before versus";
    Tap(engine::InputAction::Blue);
    EXPECT_EQ(browser->sortKey, ServerSortKey::Name) << "the cycle wraps from the game mode to the name";

    // Once the search has ended, yellow searches again: the list and the sort start over.
    Tap(engine::InputAction::Yellow);
    EXPECT_EQ(browser->sortKey, ServerSortKey::Name) << "no new search while one runs";
    // Three tries of 0.5 seconds each plus a little, 1.55 seconds in all, are enough for the
    // search to end. Only then does yellow start a new one.
    driver.StepSeconds(3 * browser->broadcastRetryTime + 0.05);
    ASSERT_FALSE(browser->refreshing);
    Tap(engine::InputAction::Yellow);
    EXPECT_EQ(browser->sortKey, ServerSortKey::None);
    EXPECT_TRUE(browser->Servers().empty());
    EXPECT_FALSE(IconShown(ServerSortKey::Name));
}

TEST_F(ServerListMenuTest, ConfirmJoinsAnOpenServerAsksThePasswordOfALockedOneAndDoesNothingOnAnEmptyList) {
    browser->Open();
    driver.Step();
    // Opening the browser may have played a sound of its own; clearing the record leaves only what
    // the confirm adds.
    services->sounds.clear();
    browser->Confirm();
    EXPECT_TRUE(browser->gameObject()->activeSelf());
    EXPECT_TRUE(services->sounds.empty()) << "no sound on an empty list";

    // The open server is listed first and so is the selected row. Having no password, it is joined
    // at once and the details dialog stays shut.
    OpenWith({Server("open", true, false, 1, GameMode::Quickplay), Server("locked", true, true, 2, GameMode::Quickplay)});
    Tap(engine::InputAction::Green);
    EXPECT_FALSE(browser->gameObject()->activeSelf());
    ASSERT_EQ(client.joined.size(), 1u);
    EXPECT_EQ(client.joined[0].endPoint, browser->Servers().empty() ? std::nullopt : std::optional(browser->Servers()[0].endPoint));
    EXPECT_FALSE(details->isActive);

    // The browser closed itself on the last confirm, so it is opened again with the same list. One
    // step down then selects the locked server.
    OpenWith({Server("open", true, false, 1, GameMode::Quickplay), Server("locked", true, true, 2, GameMode::Quickplay)});
    browser->MoveDown();
    browser->Confirm();
    EXPECT_FALSE(browser->gameObject()->activeSelf());
    // The count is still the one join from the open server: a locked server goes to the details
    // dialog, which joins only when it is confirmed.
    EXPECT_EQ(client.joined.size(), 1u) << "the password comes first";
    ASSERT_TRUE(details->isActive);
    EXPECT_EQ(details->state, zanvel::ServerDetails::State::JoinFromBrowser);
    EXPECT_EQ(details->servername->text(), "locked");
    details->Close();

    // Orange types an address instead.
    browser->Open();
    driver.Step();
    Tap(engine::InputAction::Orange);
    EXPECT_FALSE(browser->gameObject()->activeSelf());
    EXPECT_EQ(details->state, zanvel::ServerDetails::State::JoinNewServer);
}

// Answers for the browser's version, under a name of its own.
class AnsweringServer : public zvnettest::AnsweringServer {
public:
    // Only the name in the prepared answer is changed, so the seats, mode and marks checked below
    // are those of the base class.
    AnsweringServer() : zvnettest::AnsweringServer("lobby-test", 9) { answer.serverName = "Loopback Jam"; }
};

TEST_F(ServerListMenuTest, ARefreshListsALoopbackServerWithItsNameSeatsAndMode) {
    AnsweringServer server;
    // The browser is pointed at the port the server really listens on. This has to happen before
    // Open, which sends the first request.
    broadcastPort = server.transport->LocalPort();
    browser->maxBroadcastTries = 3;
    browser->broadcastRetryTime = 0.05f;
    browser->Open();
    // The server answers only while it is polled, so the condition does that on every step.
    // Without the poll the request would lie unread until the ten seconds ran out.
    const bool listed = driver.StepUntilWithin([&] {
        server.transport->PollEvents();
        return browser->shownCount == 1;
    }, std::chrono::seconds(10));
    ASSERT_TRUE(listed);
    const zanvel::ServerListMenu::ItemRow& row = browser->itemObjects[0];
    EXPECT_TRUE(row.object->activeSelf());
    EXPECT_EQ(row.name->label()->text, "Loopback Jam");
    EXPECT_EQ(row.players->text, "2/4");
    EXPECT_EQ(row.spectators->text, "1/8");
    EXPECT_EQ(row.gameMode->text, T("Versus"));
    EXPECT_TRUE(row.passwordMark->gameObject()->activeSelf());
    EXPECT_TRUE(row.joinableMark->gameObject()->activeSelf());
    // The rows exist ahead of the servers and are switched on as needed, so with one server listed
    // the second row must stay off.
    EXPECT_FALSE(browser->itemObjects[1].object->activeSelf());
    EXPECT_TRUE(browser->thisSelection->gameObject()->activeSelf());

    // The three requests go out and the search ends with the server still listed.
    ASSERT_TRUE(driver.StepUntilWithin([&] {
        server.transport->PollEvents();
        return !browser->refreshing;
    }, std::chrono::seconds(10)));
    // The server is asked several times during one search, and its repeated answers must update
    // its row and not add new ones.
    EXPECT_EQ(browser->Servers().size(), 1u) << "each server once";
    EXPECT_TRUE(browser->statusText->text.empty());
    EXPECT_FALSE(browser->loadIcon->activeSelf());
}

TEST_F(ServerListMenuTest, AServerThatAnswersAfterTheSearchEndedIsStillListed) {
    AnsweringServer server;
    // The server takes in the requests but keeps its answers back until AnswerWaiting, so the
    // search is sure to end without a result.
    server.holdAnswers = true;
    // Broadcasts go to a port where this server does not listen. It can be reached only through
    // its saved address, so the count of direct requests tells how often that was asked.
    broadcastPort = 1;
    // The second entry has no address and port to read. It must be passed over without stopping
    // the search or the request to the entry before it.
    savedServers = {"127.0.0.1:" + std::to_string(server.transport->LocalPort()), "bad line"};
    browser->broadcastRetryTime = 0.05f;
    browser->Open();
    ASSERT_TRUE(driver.StepUntilWithin([&] {
        server.transport->PollEvents();
        return !browser->refreshing;
    }, std::chrono::seconds(10)));
    EXPECT_EQ(server.directRequests, 3) << "a saved server is asked directly on every try";
    EXPECT_EQ(browser->statusText->text, T("noserversfound"));
    EXPECT_EQ(browser->shownCount, 0);

    // The search is over, yet the browser still listens while it is open: the late answer adds a
    // row and takes away the message that no servers were found.
    server.AnswerWaiting();
    ASSERT_TRUE(driver.StepUntilWithin([&] {
        server.transport->PollEvents();
        return browser->shownCount == 1;
    }, std::chrono::seconds(10)));
    EXPECT_EQ(browser->itemObjects[0].name->label()->text, "Loopback Jam");
    EXPECT_TRUE(browser->statusText->text.empty());
}

}  // namespace
