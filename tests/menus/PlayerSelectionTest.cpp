// The player selection panels driven by scripted input on their seats, against songs that chart only
// some parts.
#include <gtest/gtest.h>

#include "Song/SongEntry.h"
#include "input/InputActions.h"
#include "menus/PlayerSelectionCanvas.h"
#include "menus/PlayerSelectionMenu.h"
#include "gameplay/PlayerProfile.h"
#include "menus/OfflineServices.h"
#include "tests/menus/MenuFixture.h"

namespace {

using StrikeCore::ControllerType;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;
using zanvel::PlayerSelectionMenu;
using zanvel::SelectionPage;

// Builds player selection panels on fixture seats, feeds them action taps and checks the page
// shown, the rows offered and what ends up in the seat's profile. Seat fills a slot's profile,
// Panel then builds the menu for that slot, and Choose steers it by comparing the panel's own
// option texts and cursor. The order matters because a panel looks at its slot as soon as it is
// activated, and a slot without a profile leaves its panel hidden. The last two tests add a canvas
// that watches the panels and count calls of its start callback, first offline and then with a
// recording online game installed.
constexpr int ConfirmAction = 0;
constexpr int BackAction = 1;
// Choose depends on this action lowering SelectedIndex and on DownAction raising it.
constexpr int UpAction = 5;
constexpr int DownAction = 14;

// Set runs once per pair, so a part may be listed twice to chart two levels: {Bass, Hard} and
// {Bass, Easy} make the difficulty page offer both. The charts are put straight into the entry,
// and no song file is created at the path.
std::shared_ptr<zanvel::SongEntry> SongCharting(std::initializer_list<std::pair<Instrument, Difficulty>> parts) {
    auto song = std::make_shared<zanvel::SongEntry>("/nonexistent/zanvel-selection-song");
    for (const auto& [part, level] : parts) song->charts.Set(part, level);
    return song;
}

class PlayerSelectionTest : public menustest::MenuFixture {
protected:
    // Returns the slot by reference so that a test can change its profile further before building
    // the panel. A second call for the same seat switches its controller type.
    zanvel::PlayerSlot& Seat(int seat, ControllerType type) {
        zanvel::PlayerSlot& slot = Join(seat);
        slot.profile->controllerType.SetCurrentValue(static_cast<int>(type));
        return slot;
    }

    // The object stays inactive until playerIndex, song and the text rows are set, so activation
    // finds them complete. The single step afterwards gives the panel a frame to open its page,
    // which lets tests read menuStrings as soon as this returns.
    PlayerSelectionMenu& Panel(int seat, std::shared_ptr<zanvel::SongEntry> song) {
        engine::GameObject* object = engine::GameObject::Create("Player" + std::to_string(seat));
        object->SetActive(false);
        auto* panel = object->AddComponent<PlayerSelectionMenu>();
        panel->playerIndex = seat;
        panel->song = std::move(song);
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i), object->transform());
            panel->textObjects.push_back(row->AddComponent<engine::ui::Text>());
        }
        object->SetActive(true);
        driver.Step();
        return *panel;
    }

    // Moves the cursor to the option with that text and confirms it.
    void Choose(PlayerSelectionMenu& panel, const std::string& option) {
        // Takes the first row whose text matches exactly, so the option must be on the page that
        // is open now.
        const auto at = std::find(panel.menuStrings.begin(), panel.menuStrings.end(), option);
        // A failed ASSERT returns from Choose but not from the test that called it, so the test
        // body goes on. That is why the tests check the page or the ready state again after
        // choosing.
        ASSERT_NE(at, panel.menuStrings.end()) << option << " is not offered";
        const int target = static_cast<int>(at - panel.menuStrings.begin());
        // The index is read again after each tap, so the walk doesn't assume how far one tap
        // moves. From row 0 to target 2 it taps down until the panel reports 2. The guard ends the
        // loop after 40 taps if the cursor never arrives, and the ASSERT below then reports it.
        for (int guard = 0; panel.SelectedIndex() != target && guard < 40; ++guard) {
            Tap(panel.SelectedIndex() < target ? DownAction : UpAction, panel.playerIndex);
        }
        ASSERT_EQ(panel.SelectedIndex(), target);
        Tap(ConfirmAction, panel.playerIndex);
    }
};

TEST_F(PlayerSelectionTest, FirstVisitGuidesThroughInstrumentDifficultyAndModifiersToReady) {
    Seat(0, ControllerType::Guitar);
    auto song = SongCharting({{Instrument::Guitar, Difficulty::Expert}, {Instrument::Bass, Difficulty::Hard},
                              {Instrument::Bass, Difficulty::Easy}});
    PlayerSelectionMenu& panel = Panel(0, song);
    ASSERT_EQ(panel.page, SelectionPage::Instrument);
    EXPECT_EQ(panel.menuStrings, (std::vector<std::string>{"Lead Guitar", "Bass Guitar"}));

    // Bass is picked because it is charted at two levels, neither of them the stored Expert, so
    // the difficulty page has to fall back.
    Choose(panel, "Bass Guitar");
    ASSERT_EQ(panel.page, SelectionPage::Difficulty);
    EXPECT_EQ(panel.menuStrings, (std::vector<std::string>{"Hard", "Easy"}));
    EXPECT_EQ(panel.SelectedIndex(), 0) << "the stored Expert is not charted: the first charted one is selected";

    Choose(panel, "Easy");
    ASSERT_EQ(panel.page, SelectionPage::Modifiers);
    EXPECT_EQ(panel.menuStrings.front(), "Ready");
    Choose(panel, "Mirror Mode");
    // Confirming a modifier ticks it and leaves the page open, which is why the next Choose still
    // finds "Ready" in the same list.
    EXPECT_TRUE(panel.ModifierTicked(14));
    EXPECT_EQ(panel.modifierLabels(), std::vector<Modifier>{Modifier::MirrorMode});
    Choose(panel, "Ready");
    ASSERT_EQ(panel.page, SelectionPage::Confirm);
    EXPECT_EQ(panel.menuStrings, (std::vector<std::string>{"Ready", "Instrument", "Difficulty", "Modifiers"}));

    // The earlier "Ready" row belonged to the modifiers page and led here; this one, on the
    // confirm page, makes the player ready.
    Choose(panel, "Ready");
    EXPECT_TRUE(panel.IsReady());
    const auto& profile = *session.playerSlots[0]->profile;
    EXPECT_EQ(profile.instrument, Instrument::Bass);
    EXPECT_EQ(profile.difficulty, Difficulty::Easy);
    EXPECT_EQ(profile.noteModifier, Modifier::MirrorMode);

    Tap(DownAction);
    EXPECT_TRUE(panel.IsReady()) << "moves are ignored while ready";
    Tap(BackAction);
    EXPECT_EQ(panel.page, SelectionPage::Confirm) << "back leaves ready";
}

// The same song gives different rows depending on the seat's controller, and the rows don't follow
// the order of the song's parts: Drums is charted before Pro Drums here but offered after it.
TEST_F(PlayerSelectionTest, InstrumentPagesFollowTheControllerKind) {
    auto song = SongCharting({{Instrument::Guitar, Difficulty::Expert},
                              {Instrument::Keys, Difficulty::Expert},
                              {Instrument::Drums, Difficulty::Expert},
                              {Instrument::ProDrums, Difficulty::Expert}});
    struct Case {
        ControllerType type;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {ControllerType::Guitar, {"Lead Guitar", "Keys"}},
        {ControllerType::GHLGuitar, {"Lead Guitar", "Keys"}},  // a five-fret-only song for a six-fret guitar
        {ControllerType::Drums, {"Pro Drums", "Drums"}},
        {ControllerType::FiveLaneDrums, {"Pro Drums", "Drums"}},
    };
    int seat = 0;
    // Each case takes a seat of its own, so the four cases fill seats 0 to 3 and no panel sees
    // another case's controller.
    for (const Case& c : cases) {
        Seat(seat, c.type);
        EXPECT_EQ(Panel(seat, song).menuStrings, c.offered) << static_cast<int>(c.type);
        ++seat;
    }
    // Seat 0 is used again with a six-fret guitar, and a new panel is built for it. With a
    // six-fret part charted, that part comes first and the five-fret part is still offered.
    Seat(0, ControllerType::GHLGuitar);
    auto sixFret = SongCharting({{Instrument::GHLBass, Difficulty::Hard}, {Instrument::Guitar, Difficulty::Hard}});
    EXPECT_EQ(Panel(0, sixFret).menuStrings, (std::vector<std::string>{"6 Fret Bass Guitar", "Lead Guitar"}));
}

TEST_F(PlayerSelectionTest, DrumPartsSwitchTheModifierListAndNames) {
    Seat(0, ControllerType::Drums);
    PlayerSelectionMenu& panel = Panel(0, SongCharting({{Instrument::Drums, Difficulty::Expert}}));
    Choose(panel, "Drums");
    Choose(panel, "Expert");
    ASSERT_EQ(panel.page, SelectionPage::Modifiers);
    EXPECT_EQ(panel.ModifierList(), PlayerSelectionMenu::DrumModifiers);
    EXPECT_EQ(panel.menuStrings[2], "2x Kick");
    // The two kick modifiers contradict each other, so they are ticked one after the other to show
    // that the later choice wins. The equality on noteModifier below also proves that nothing of
    // the first one stays in the profile.
    Choose(panel, "No Kick");
    Choose(panel, "All Kicks");
    EXPECT_FALSE(panel.ModifierTicked(6)) << "all kicks excludes no kick";
    EXPECT_TRUE(panel.ModifierTicked(7));
    EXPECT_EQ(session.playerSlots[0]->profile->noteModifier, Modifier::KickOnly);
}

TEST_F(PlayerSelectionTest, ASongWithoutPartsOffersNoPartAndStoresNoneExpert) {
    Seat(0, ControllerType::Guitar);
    // The song does chart drums, but nothing a guitar seat can play, so from this panel's view it
    // has no part.
    PlayerSelectionMenu& panel = Panel(0, SongCharting({{Instrument::Drums, Difficulty::Easy}}));
    EXPECT_EQ(panel.menuStrings, std::vector<std::string>{"No Part"});
    Choose(panel, "No Part");
    ASSERT_EQ(panel.page, SelectionPage::Confirm) << "no part skips the difficulty page";
    EXPECT_EQ(panel.notSupportedText(), services->Translate("playernotsupported"));
    // Opening the difficulty page without a part gives two ways out instead of levels. "Go Back"
    // returns to the confirm page, where the next Choose finds "Ready".
    Choose(panel, "Difficulty");
    EXPECT_EQ(panel.menuStrings, (std::vector<std::string>{"Change Instrument", "Go Back"}));
    EXPECT_EQ(panel.noDifficultyNotice(), services->Translate("nodifficulty"));
    Choose(panel, "Go Back");
    Choose(panel, "Ready");
    EXPECT_TRUE(panel.IsReady());
    EXPECT_EQ(session.playerSlots[0]->profile->instrument, Instrument::None);
    EXPECT_EQ(session.playerSlots[0]->profile->difficulty, Difficulty::Expert);
}

TEST_F(PlayerSelectionTest, ChangingTheControllerForcesAnInstrumentChoice) {
    zanvel::PlayerSlot& slot = Seat(0, ControllerType::Guitar);
    // Must be set before the panel is built, because it decides the opening page: Confirm instead
    // of Instrument.
    slot.profile->selectedInstrumentForSession = true;
    PlayerSelectionMenu& panel =
        Panel(0, SongCharting({{Instrument::Guitar, Difficulty::Expert}, {Instrument::ProDrums, Difficulty::Expert}}));
    ASSERT_EQ(panel.page, SelectionPage::Confirm) << "a later visit opens on the confirm page";
    // The type changes under an open panel, without a new join; one frame is enough for the panel
    // to notice.
    slot.profile->controllerType.SetCurrentValue(static_cast<int>(ControllerType::Drums));
    driver.Step();
    ASSERT_EQ(panel.page, SelectionPage::Instrument);
    EXPECT_EQ(panel.menuStrings, std::vector<std::string>{"Pro Drums"});
    Tap(BackAction);
    EXPECT_EQ(panel.page, SelectionPage::Instrument) << "back does not leave until an instrument is chosen";
    // Leads straight back to Confirm, unlike a first visit, which goes on to difficulty and
    // modifiers.
    Choose(panel, "Pro Drums");
    EXPECT_EQ(panel.page, SelectionPage::Confirm);
}

TEST_F(PlayerSelectionTest, GameplayStartsOnceWhenEveryShownPanelIsReady) {
    Seat(0, ControllerType::Guitar);
    auto song = SongCharting({{Instrument::Guitar, Difficulty::Expert}});
    std::array<PlayerSelectionMenu*, 4> panels{};
    // Panels are built for all four seats although only seat 0 has a profile; the other three hide
    // themselves.
    for (int seat = 0; seat < 4; ++seat) panels[static_cast<size_t>(seat)] = &Panel(seat, song);
    EXPECT_FALSE(panels[1]->gameObject()->activeSelf()) << "a seat without a profile has no panel";

    int starts = 0;
    auto* canvas = engine::GameObject::Create("PlayerSelection")->AddComponent<zanvel::PlayerSelectionCanvas>();
    canvas->players = panels;
    canvas->startGameplay = [&] { ++starts; };
    driver.Step();

    // A second player joins while the first is choosing: his panel appears and must get ready too.
    Seat(2, ControllerType::Guitar);
    driver.Step();
    ASSERT_TRUE(panels[2]->gameObject()->activeSelf());
    // One option for each page in turn: instrument, difficulty, modifiers, confirm.
    for (const char* option : {"Lead Guitar", "Expert", "Ready", "Ready"}) Choose(*panels[0], option);
    ASSERT_TRUE(panels[0]->IsReady());
    driver.Step();
    EXPECT_EQ(starts, 0) << "seat 2 is not ready yet";
    for (const char* option : {"Lead Guitar", "Expert", "Ready", "Ready"}) Choose(*panels[2], option);
    // Several frames pass with both players still ready, so a canvas that started the game on each
    // frame would count more than 1. Hidden seats 1 and 3 must not hold up the start.
    for (int frame = 0; frame < 5; ++frame) driver.Step();
    EXPECT_EQ(starts, 1) << "exactly one scene change";
}

// Online the own panel tells the server every move, the part chosen and being ready; a remote
// player's panel follows the moves it is given and readies when the server says so; a ready player
// stays ready; and the server, not the screen, starts the song.
TEST_F(PlayerSelectionTest, OnlineTheOwnPanelReportsMovesChoicesAndReadyAndOnlyTheServerStartsTheSong) {
    // Stands in for the server connection and logs each call in order. LocalSlot returns 0, which
    // makes the panel on seat 0 the own one.
    struct RecordingOnlineGame : zanvel::OnlineGame {
        bool IsConnected() const override { return true; }
        int LocalSlot() const override { return 0; }
        void SendMenuMovement(int action) override { sent.push_back("move " + std::to_string(action)); }
        void SendProfileChoices(const zanvel::PlayerProfile& profile) override {
            sent.push_back(std::string("part ") + (profile.instrument == Instrument::Guitar ? "guitar" : "other") +
                           (profile.difficulty == Difficulty::Expert ? " expert" : " other"));
        }
        void SendReadyStatus() override { sent.push_back("ready"); }
        std::vector<std::string> sent;
    };
    auto online = std::make_shared<RecordingOnlineGame>();
    // Installed before the panels exist and removed at the end, so that later tests run offline
    // again. The test's own shared pointer keeps the log readable after the removal.
    zanvel::OnlineGame::Install(online);
    Seat(0, ControllerType::Guitar);
    Seat(1, ControllerType::Guitar).profile->isRemotePlayer = true;
    auto song = SongCharting({{Instrument::Guitar, Difficulty::Expert}, {Instrument::Bass, Difficulty::Expert}});
    PlayerSelectionMenu& own = Panel(0, song);
    PlayerSelectionMenu& remote = Panel(1, song);
    int starts = 0;
    auto* canvas = engine::GameObject::Create("PlayerSelection")->AddComponent<zanvel::PlayerSelectionCanvas>();
    canvas->players = {&own, &remote, nullptr, nullptr};
    canvas->startGameplay = [&] { ++starts; };

    for (const char* option : {"Lead Guitar", "Expert", "Ready", "Ready"}) Choose(own, option);
    ASSERT_TRUE(own.IsReady());
    Tap(BackAction);
    EXPECT_TRUE(own.IsReady()) << "back does not leave ready online";

    remote.PressVirtualButton(3);  // the remote player moved down to "Bass Guitar"
    EXPECT_EQ(remote.SelectedIndex(), 1);
    remote.MarkReady();
    EXPECT_TRUE(remote.IsReady());
    for (int frame = 0; frame < 5; ++frame) driver.Step();
    zanvel::OnlineGame::Install(nullptr);

    // Each chosen option is on row 0, so the four Chooses send four confirms and no cursor moves.
    // The fourth sends the part, then ready, and its own move last. A reported Back would have
    // added "move 1".
    EXPECT_EQ(online->sent, (std::vector<std::string>{"move 0", "move 0", "move 0", "part guitar expert", "ready", "move 0"}))
        << "only the own panel reports, and back while ready sends nothing";
    EXPECT_EQ(starts, 0) << "every panel is ready, but online the server starts the song";
}

}  // namespace
