// The online lobby: its option list follows the connection, each option does its own thing, and
// backing out depends on whether a game is connected, connecting or offline.
#include <gtest/gtest.h>

#include "Song/SongLibrary.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileServices.h"
#include "input/InputActions.h"
#include "shell/GlobalVariables.h"
#include "tests/online/LobbyFixture.h"
#include "ui/Text.h"

namespace {

using onlinetest::T;
using zanvel::LobbyConnection;
using zanvel::OnlineMenu;

class OnlineMenuTest : public onlinetest::LobbyFixture {};

// The test sets client.connection by hand and then steps the driver; the check after each step
// shows that the lobby picks up the new state in that step. Only the connection and the host flag
// decide the list, so a change to either in the lobby shows up here as a wrong list.
TEST_F(OnlineMenuTest, TheOptionListFollowsTheConnectionFromOfflineThroughConnectingToHostOrClient) {
    OpenLobby();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultUnconnectedOptions);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{T("Join Server"), T("Join as Spectator"), T("Create Server")}));

    // Hosting: connecting until the server accepts, then the host's list.
    lobby->StartServer({});
    // The list has changed before the driver took a step, so StartServer puts it up itself and
    // does not wait to see the client connecting.
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultConnectingOptions);
    client.connection = LobbyConnection::Connecting;
    driver.Step();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultConnectingOptions);
    client.connection = LobbyConnection::Connected;
    // The host flag has to be set before the step: the same Connected state without it leads to
    // the client's list, as the joining half shows.
    client.isHost = true;
    driver.Step();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultServerOptions);
    // Row 1 of the host's list carries the current mode after its label; in the client's list the
    // same option is row 0.
    EXPECT_EQ(ShownRows()[1], T("Game Mode") + ": " + T("Quickplay"));

    // Joining: a client's list, the host's once this player becomes host, and the offline list
    // when a client's connection drops.
    client = {};
    // Assigning {} puts the client back to its defaults, so the host flag from the hosting half is
    // gone and Connected now means a plain client. The links are made again before JoinServer uses
    // them.
    client.LinkTo(lobby->links);
    lobby->JoinServer({});
    client.connection = LobbyConnection::Connected;
    driver.Step();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultClientOptions);
    client.connection = LobbyConnection::Offline;
    driver.Step();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultUnconnectedOptions);
    // The client is still Offline here, so ShowHostOptions puts up the host's list without asking
    // about the connection.
    lobby->ShowHostOptions();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultServerOptions);

    // A start that fails to connect ends offline again.
    lobby->JoinServer({});
    // This attempt never reached Connected. A step that finds the client Offline still brings the
    // offline list back, so the player is not left with the connecting list.
    client.connection = LobbyConnection::Offline;
    driver.Step();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultUnconnectedOptions);

    // Reopened while connected as host, the lobby shows the host's list at once.
    client.connection = LobbyConnection::Connected;
    client.isHost = true;
    // The lobby is closed first, so that OpenLobby opens it afresh with the connection already up.
    lobby->gameObject()->SetActive(false);
    OpenLobby();
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultServerOptions);
}

// With starts false the client refuses both calls, yet it still records the join it was given.
// That record is what lets the test look at the spectator flag of a join that never ran.
TEST_F(OnlineMenuTest, AHostOrJoinThatCannotStartLeavesTheLobbyOfflineWithARedChatLine) {
    OpenLobby();
    client.starts = false;
    lobby->StartServer({});
    lobby->joinAsSpectator = true;
    lobby->JoinServer({});
    EXPECT_EQ(lobby->menuStrings, OnlineMenu::DefaultUnconnectedOptions);
    // This must be an ASSERT, because the lines below index into the vector and would read past
    // its end if a message were missing. The order follows the calls: the host's message first,
    // then the join's.
    ASSERT_EQ(client.chat.size(), 2u);
    EXPECT_EQ(client.chat[0], std::make_pair(T("serverclientnostart"), std::string("FF0000")));
    EXPECT_EQ(client.chat[1], std::make_pair(T("clientnostart"), std::string("FF0000")));
    ASSERT_EQ(client.joined.size(), 1u);
    EXPECT_TRUE(client.joined[0].joinAsSpectator) << "the join carries the spectator choice";
}

// Each window an option opens is closed by hand before the next option is tried, so that the next
// check for an open window starts from a closed one.
TEST_F(OnlineMenuTest, ConfirmRoutesEachOptionToItsAction) {
    OpenLobby();
    // Green on the first option, as a player presses it.
    Tap(engine::InputAction::Green);
    EXPECT_TRUE(browser->gameObject()->activeSelf());
    EXPECT_FALSE(lobby->joinAsSpectator);
    browser->gameObject()->SetActive(false);

    // Options are picked by their untranslated text, while ShownRows gives the translated one.
    // Both join options open the same browser; only joinAsSpectator tells them apart afterwards.
    lobby->SelectOptionByText("Join as Spectator");
    lobby->Confirm();
    EXPECT_TRUE(browser->gameObject()->activeSelf());
    EXPECT_TRUE(lobby->joinAsSpectator);
    browser->gameObject()->SetActive(false);

    lobby->SelectOptionByText("Create Server");
    lobby->Confirm();
    EXPECT_TRUE(details->isActive);
    EXPECT_EQ(details->state, zanvel::ServerDetails::State::CreatingServer);
    details->Close();

    // SetOptions puts up the connecting list without a real attempt. Confirm answers there with a
    // green line (00FF00), where a failed start prints a red one (FF0000).
    lobby->SetOptions(lobby->connectingOptions);
    lobby->Confirm();
    EXPECT_EQ(client.chat.back(), std::make_pair(T("alreadyconnecting"), std::string("00FF00")));

    client.connection = LobbyConnection::Connected;
    client.isHost = true;
    lobby->ShowHostOptions();
    lobby->SelectOptionByText("Start Game");
    lobby->Confirm();
    // Start Game asks the client for the song list scene, and exactly once. Switching the screens
    // is left to EnterSongSelect, tested at the end of this file.
    EXPECT_EQ(client.scenes, std::vector<ZVNet::NetScene>{ZVNet::NetScene::SongList});

    lobby->SelectOptionByText("Leave");
    lobby->Confirm();
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->shownTitle(), T("Are you sure you want to disconnect?"));
    // Leave by itself does not disconnect. Answer 0 is the one that agrees, and only confirming it
    // reaches the client, which then counts one leave.
    dialog->SetSelection(0, true);
    dialog->Confirm();
    EXPECT_EQ(client.leaves, 1);
    // The empty() check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(services->sounds.empty() || services->sounds.back() != zanvel::SoundEffectId::UIConfirm)
        << "the lobby plays no confirm sound of its own";
}

TEST_F(OnlineMenuTest, GameModeSwitchesOnlyForTheHost) {
    OpenLobby();
    client.connection = LobbyConnection::Connected;
    lobby->SetOptions(lobby->clientOptions);
    lobby->SelectOptionByText("Game Mode");
    lobby->Confirm();
    EXPECT_TRUE(client.modes.empty()) << "a client that is not the host changes nothing";

    client.isHost = true;
    lobby->Confirm();
    // The next mode is worked out from the session's mode, not from the last request. Starting at
    // Quickplay, the first confirm asks for Versus; with the session set to Versus here, the
    // second asks for Quickplay.
    session.gameMode = StrikeCore::GameMode::Versus;
    lobby->Confirm();
    EXPECT_EQ(client.modes, (std::vector<StrikeCore::GameMode>{StrikeCore::GameMode::Versus, StrikeCore::GameMode::Quickplay}));
    // The row's text is built by RefreshRows from the session's mode, so it reads Versus although
    // Quickplay was the last mode asked for.
    lobby->RefreshRows();
    EXPECT_EQ(ShownRows()[0], T("Game Mode") + ": " + T("Versus"));
}

TEST_F(OnlineMenuTest, BackingOutAsksWhileConnectedOnlyPrintsWhileConnectingAndLeavesWhileOffline) {
    OpenLobby();
    client.connection = LobbyConnection::Connecting;
    lobby->SetOptions(lobby->connectingOptions);
    lobby->Cancel();
    EXPECT_EQ(client.chat.back(), std::make_pair(T("Connecting"), std::string("00FF00")));
    EXPECT_TRUE(lobby->gameObject()->activeSelf()) << "the lobby stays while connecting";
    EXPECT_FALSE(dialog->gameObject()->activeSelf());

    client.connection = LobbyConnection::Connected;
    // No step has run since the connection changed, so Cancel has to go by the connection itself
    // and not by a list that an update would have swapped.
    lobby->Cancel();
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->shownTitle(), T("Are you sure you want to disconnect?"));
    // Cancelling the dialog counts as No, so the client must see no leave.
    dialog->Cancel();
    EXPECT_EQ(client.leaves, 0) << "No keeps the connection";

    client.connection = LobbyConnection::Offline;
    driver.Step();
    // The offline case goes through the red button and not through Cancel(), so it also covers the
    // way from the input to the lobby.
    Tap(engine::InputAction::Red);
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
}

TEST_F(OnlineMenuTest, WhileADialogOrTheBrowserIsOpenTheLobbyIgnoresInput) {
    OpenLobby();
    lobby->SelectOptionByText("Create Server");
    lobby->Confirm();
    driver.Step();
    Tap(engine::InputAction::MenuDown);
    EXPECT_EQ(lobby->SelectedOption(), "Create Server");
    details->Close();
    // A step passes between closing the dialog and the next press, so that the press finds the
    // lobby listening again. One row up from Create Server, the third option, is Join as
    // Spectator.
    driver.Step();
    Tap(engine::InputAction::MenuUp);
    EXPECT_EQ(lobby->SelectedOption(), "Join as Spectator");
}

// One colour profile besides "Random", so that a drawn profile can be told apart.
class OneColourProfile final : public zanvel::ProfileServices {
public:
    // With a single name to draw from, a random draw can only give this one, so the test needs no
    // seed.
    std::vector<std::string> ColorProfileNames() const override { return {"Ember"}; }
    std::shared_ptr<StrikeCore::ColorSettings> GetColorProfile(const std::string&) const override { return ember; }
    // Each call to GetColorProfile hands out this same object, whatever the name, so a test can
    // recognise a drawn profile by comparing pointers.
    std::shared_ptr<StrikeCore::ColorSettings> ember = std::make_shared<StrikeCore::ColorSettings>();
};

TEST_F(OnlineMenuTest, APlayerWithRandomColoursGetsAFixedProfileBeforeJoiningButASpectatorKeepsRandom) {
    auto colours = std::make_shared<OneColourProfile>();
    zanvel::ProfileServices::Install(colours);
    zanvel::PlayerSlot& first = *session.playerSlots[0];
    zanvel::PlayerSlot& second = Join(1);
    for (zanvel::PlayerSlot* slot : {&first, &second}) slot->profile->colorProfileName.SetCurrentValue("Random");
    // Kept before any join, so that the last check can tell that the second seat still has the
    // very same settings object.
    const auto secondColours = second.profile->colorSettings;
    OpenLobby();

    lobby->joinAsSpectator = true;
    lobby->JoinServer({});
    EXPECT_NE(first.profile->colorSettings, colours->ember) << "a spectator shows no colours of its own";

    // Back to Offline, so that the second join starts from the same state as the first and differs
    // only in the spectator flag.
    client.connection = LobbyConnection::Offline;
    lobby->joinAsSpectator = false;
    lobby->JoinServer({});
    EXPECT_EQ(first.profile->colorSettings, colours->ember);
    // The draw replaces colorSettings and leaves colorProfileName alone; writing the drawn name
    // back would lose the player's choice of Random.
    EXPECT_EQ(first.profile->colorProfileName.CurrentValue(), "Random") << "the stored choice stays";
    EXPECT_EQ(second.profile->colorSettings, secondColours) << "only the first such seat";
    // Install is static, so the profile would otherwise stay in place for the tests that run after
    // this one.
    zanvel::ProfileServices::Install(nullptr);
}

TEST_F(OnlineMenuTest, TheServersSongListHandsTheLobbyOverToSongSelect) {
    engine::GameObject* songSelect = engine::GameObject::Create("Song Select");
    songSelect->SetActive(false);
    lobby->songSelect = songSelect;
    bool musicStopped = false;
    lobby->stopMenuMusic = [&] { musicStopped = true; };
    // A null entry is enough here: the test only needs a setlist that is not empty, to see that
    // EnterSongSelect clears what an earlier game left behind.
    zanvel::SongLibrary::SetlistSongs.push_back(nullptr);
    OpenLobby();
    lobby->EnterSongSelect();
    EXPECT_TRUE(zanvel::SongLibrary::SetlistSongs.empty());
    EXPECT_TRUE(musicStopped);
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    EXPECT_TRUE(songSelect->activeSelf());
}

}  // namespace
