// The server details dialog: what each way of opening it lets the player type, the warnings that
// keep it open, and what a confirm starts.
#include <gtest/gtest.h>

#include "input/InputActions.h"
#include "shell/GameSettings.h"
#include "tests/online/LobbyFixture.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIInput.h"

namespace {

using onlinetest::T;
using zanvel::ServerDetails;

class ServerDetailsTest : public onlinetest::LobbyFixture {
protected:
    // The settings are static and outlive a test. The list of saved servers is copied so that it
    // can be put back, and the hosted name and port go back to their defaults so that each test
    // starts with an empty name and the usual port.
    ServerDetailsTest() {
        OpenLobby();
        savedBefore = zanvel::GameSettings::servers->CurrentValue();
        zanvel::GameSettings::hostedServerName->Reset();
        zanvel::GameSettings::hostedServerPort->Reset();
    }
    // Undoes what the tests wrote through the dialog, in particular the joined addresses added to
    // the saved servers. The input reset keeps typed characters from reaching a later test.
    ~ServerDetailsTest() override {
        zanvel::GameSettings::servers->SetCurrentValue(savedBefore);
        zanvel::GameSettings::hostedServerName->Reset();
        zanvel::GameSettings::hostedServerPort->Reset();
        engine::ui::UIInput::Reset();
    }
    // Typed into the focused field, as the keyboard does.
    void Type(const std::u32string& text) {
        engine::ui::UIInput::InjectCharacters(text);
        // Injected characters only reach the focused field when the interface runs, so a check
        // straight after the injection would still see the old text.
        driver.Step();
    }
    bool Warned(engine::GameObject* warning) const { return warning->activeSelf(); }

    std::vector<std::string> savedBefore;
};

// The test confirms twice, first with an empty name and then with a complete form, so the same
// dialog shows both the refusal and the start.
TEST_F(ServerDetailsTest, CreatingAServerNeedsANameStartsItOnEveryAddressAndOffersItsNameAndPortNextTime) {
    details->StartCreateServer();
    driver.Step();
    EXPECT_TRUE(details->servername->interactable);
    EXPECT_FALSE(details->serveraddress->interactable);
    EXPECT_EQ(details->serverport->text(), "14242");
    // The warning is up as soon as the dialog opens on an empty name, before anyone has pressed
    // confirm.
    EXPECT_TRUE(Warned(details->nameWarning));

    details->OnConfirm();
    EXPECT_TRUE(details->isActive) << "an empty name keeps the dialog open";
    EXPECT_TRUE(client.hosted.empty());

    Type(U"Friday Jam");  // the name field has the focus first
    EXPECT_FALSE(Warned(details->nameWarning));
    // SetText fills a field without moving the focus, which stays on the name, so the return typed
    // below still arrives there.
    details->serverpassword->SetText("secret");
    details->serverport->SetText("15100");
    Type(U"\r");  // return in the field confirms
    EXPECT_FALSE(details->isActive);
    ASSERT_EQ(client.hosted.size(), 1u);
    EXPECT_EQ(client.hosted[0].address, "0.0.0.0");
    EXPECT_EQ(client.hosted[0].serverName, "Friday Jam");
    EXPECT_EQ(client.hosted[0].password, "secret");
    EXPECT_EQ(client.hosted[0].port, 15100);
    EXPECT_EQ(lobby->menuStrings, zanvel::OnlineMenu::DefaultConnectingOptions);
    EXPECT_EQ(commits, 1) << "the name and port are saved";

    // The next server starts from the last one's name and port, never from its password; joining a
    // typed address still starts from the usual port.
    details->StartCreateServer();
    driver.Step();
    EXPECT_EQ(details->servername->text(), "Friday Jam");
    EXPECT_EQ(details->serverport->text(), "15100");
    EXPECT_EQ(details->serverpassword->text(), "");
    EXPECT_FALSE(Warned(details->nameWarning));
    // StartJoin is called with the create dialog still open and must replace its port. The stored
    // 15100 belongs to hosting, so the join form shows 14242 again.
    details->StartJoin();
    driver.Step();
    EXPECT_EQ(details->serverport->text(), "14242");
}

TEST_F(ServerDetailsTest, PortAndAddressWarningsKeepTheDialogOpen) {
    details->StartJoin();
    driver.Step();
    EXPECT_EQ(details->serveraddress->text(), "");
    EXPECT_TRUE(Warned(details->addressWarning));
    // The warning goes away within SetText, with no step in between, so the check runs on the
    // change of text and not once a frame.
    details->serveraddress->SetText("gamebox.lan");
    EXPECT_FALSE(Warned(details->addressWarning));

    // Empty, 0 and 99999 lie outside 1 to 65535 and warn; 1 is the lowest port allowed. The
    // address is good by now, so the port alone keeps the dialog open.
    const std::pair<const char*, bool> ports[] = {{"", true}, {"0", true}, {"99999", true}, {"1", false}, {"14242", false}};
    for (const auto& [port, warned] : ports) {
        details->serverport->SetText(port);
        EXPECT_EQ(Warned(details->portWarning), warned) << '"' << port << '"';
        // A good port must not be confirmed here: the dialog would join and close, and the rest of
        // the table would run against a closed dialog.
        if (!warned) continue;
        details->OnConfirm();
        EXPECT_TRUE(details->isActive) << '"' << port << '"';
    }
    // The port still holds 14242 from the last row of the table, so now only the address can be
    // what stops the confirm.
    details->serveraddress->SetText("not a host");
    details->OnConfirm();
    EXPECT_TRUE(Warned(details->addressWarning));
    EXPECT_TRUE(details->isActive);
    EXPECT_TRUE(client.joined.empty());
}

TEST_F(ServerDetailsTest, JoiningATypedAddressSavesItOnceForTheBrowserAndJoinsIt) {
    // The same address is entered twice on purpose. Both rounds join and both commit the settings,
    // but the saved list gets the address once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        details->StartJoin();
        driver.Step();
        details->serveraddress->SetText("192.168.1.20");
        details->serverport->SetText("15000");
        details->serverpassword->SetText("pw");
        details->OnConfirm();
        EXPECT_FALSE(details->isActive);
    }
    ASSERT_EQ(client.joined.size(), 2u);
    EXPECT_EQ(client.joined[1].address, "192.168.1.20");
    EXPECT_EQ(client.joined[1].port, 15000);
    EXPECT_EQ(client.joined[1].password, "pw");
    // A typed address travels as text with a port; only a server picked in the browser brings a
    // ready end point.
    EXPECT_FALSE(client.joined[1].endPoint);
    const auto saved = zanvel::GameSettings::servers->CurrentValue();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "192.168.1.20:15000"), 1);
    EXPECT_EQ(commits, 2);
}

TEST_F(ServerDetailsTest, AnIpv6AddressWithItsPortJoinsThatPortAndIsSavedInBrackets) {
    struct Case {
        const char* address;
        const char* portField;
        const char* joinedHost;
        std::uint16_t joinedPort;
        const char* saved;
    };
    // In the first row the address's own port 14300 wins over the 14242 in the port field. In the
    // last row the address has no port, so the field's 15000 is used, and the brackets are added
    // on saving to keep the port apart from the IPv6 groups.
    const Case cases[] = {
        {"[::1]:14300", "14242", "::1", 14300, "[::1]:14300"},
        {"[::1]:14301", "", "::1", 14301, "[::1]:14301"},  // the address's port needs none in its field
        {"2001:db8::42", "15000", "2001:db8::42", 15000, "[2001:db8::42]:15000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The client keeps its joins over the whole loop, so each case checks that exactly one was
        // added and then looks at the last.
        const std::size_t before = client.joined.size();
        details->StartJoin();
        driver.Step();
        details->serveraddress->SetText(c.address);
        details->serverport->SetText(c.portField);
        details->OnConfirm();
        ASSERT_EQ(client.joined.size(), before + 1);
        EXPECT_EQ(client.joined.back().address, c.joinedHost);
        EXPECT_EQ(client.joined.back().port, c.joinedPort);
        const auto saved = zanvel::GameSettings::servers->CurrentValue();
        EXPECT_EQ(std::count(saved.begin(), saved.end(), c.saved), 1);
    }
    details->StartJoin();
    driver.Step();
    details->serveraddress->SetText("[::1");
    details->OnConfirm();
    EXPECT_TRUE(details->isActive) << "a broken literal keeps the dialog open";
    EXPECT_TRUE(Warned(details->addressWarning));
}

TEST_F(ServerDetailsTest, AServerPickedInTheBrowserAsksOnlyItsPasswordAndJoinsItsEndPoint) {
    ZVNet::DiscoveredServer server;
    server.serverName = "Band Room";
    server.endPoint = *ZVNet::NetEndPoint::Parse("10.0.0.7", 14300);
    server.hasPassword = true;
    details->StartJoin(server);
    driver.Step();
    EXPECT_EQ(details->servername->text(), "Band Room");
    EXPECT_EQ(details->serverport->text(), "14300");
    // Name and port come from the discovered server and are shown for reading only; changing them
    // would no longer match the end point that is joined.
    EXPECT_FALSE(details->servername->interactable);
    EXPECT_FALSE(details->serverport->interactable);
    EXPECT_TRUE(details->serverpassword->interactable);
    EXPECT_EQ(details->FocusOrder().front(), details->serverpassword) << "the password field has the focus";

    Type(U"opensesame");
    // The field draws one star for each character, ten for "opensesame", while the text behind it
    // stays whole.
    EXPECT_EQ(details->serverpassword->textComponent->text, "**********") << "masked until shown";
    details->passwordToggle->SetIsOn(true);
    driver.Step();
    EXPECT_EQ(details->serverpassword->textComponent->text, "opensesame");

    // The flag is set on the lobby and the dialog is never told of it, yet it arrives in the join:
    // the dialog's confirm goes through the lobby, which adds it.
    lobby->joinAsSpectator = true;
    details->OnConfirm();
    ASSERT_EQ(client.joined.size(), 1u);
    EXPECT_EQ(client.joined[0].endPoint, server.endPoint);
    EXPECT_EQ(client.joined[0].password, "opensesame");
    EXPECT_TRUE(client.joined[0].joinAsSpectator);
}

TEST_F(ServerDetailsTest, ControllersMoveTheFocusConfirmAndCloseWithoutActingOnTheLobby) {
    details->StartCreateServer();
    driver.Step();
    // With a name in place the form could be confirmed, so a missing name cannot be the reason why
    // nothing is hosted at the end.
    details->servername->SetText("Pad Party");
    // Name, port, password, show password, OK, Cancel.
    Tap(engine::InputAction::MenuDown);
    EXPECT_EQ(details->Focused(), details->serverport);
    Tap(engine::InputAction::MenuDown);
    Tap(engine::InputAction::MenuDown);
    EXPECT_EQ(details->Focused(), details->passwordToggle);
    // Green acts on the focused control. On the toggle it shows the password and does not confirm
    // the form.
    Tap(engine::InputAction::Green);
    EXPECT_TRUE(details->passwordToggle->isOn());
    EXPECT_EQ(details->serverpassword->contentType, engine::ui::InputField::ContentType::Standard);
    Tap(engine::InputAction::MenuUp);
    Tap(engine::InputAction::MenuUp);
    Tap(engine::InputAction::MenuUp);
    Tap(engine::InputAction::MenuUp);
    // From the toggle, four steps up pass the password, the port and the name, and the fourth goes
    // from the first control round to the last. The locked address field is not a stop on the way.
    EXPECT_EQ(details->Focused(), details->cancelButton) << "the focus wraps round";
    Tap(engine::InputAction::Red);
    EXPECT_FALSE(details->isActive);
    // One more step gives the lobby the chance to act on the same red press, which would close it
    // as well if the press were not used up.
    driver.Step();
    EXPECT_TRUE(lobby->gameObject()->activeSelf()) << "the press that closed the dialog did not leave the lobby";
    EXPECT_TRUE(client.hosted.empty());
}

}  // namespace
