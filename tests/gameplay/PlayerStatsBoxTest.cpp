// A results panel: the statistics rows of a played song and of hand-made results, the song-section rows,
// and the panel's paging and ready state as a seat drives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/PlayerStatsBox.h"
#include "gameplay/PlayerStatsRows.h"
#include "gameplay/SongResults.h"
#include "input/Input.h"
#include "menus/MenuServices.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

using zanvel::PlayerStatsBox;
using zanvel::PlayerStatsRows;
using zanvel::StatsBoxState;

// Translations are the keys themselves and sounds are written down.
class RecordingServices : public zanvel::MenuServices {
public:
    std::string Translate(std::string_view key) const override { return std::string(key); }
    void PlaySound(zanvel::SoundEffectId id) const override { sounds.push_back(id); }
    // Mutable because PlaySound is const in the interface but has to add to this list.
    mutable std::vector<zanvel::SoundEffectId> sounds;
};

class PlayedRows : public GameplayTest {};

TEST_F(PlayedRows, ABotPlayedFixtureShowsItsNotesStreakAndScoringRows) {
    std::vector<std::string> lines;
    // Writes one single note every 192 ticks, cycling through five frets with length 0: i = 0
    // gives "768 = N 0 0" and i = 11 gives "2880 = N 1 0". Four notes fall before tick 1536 and
    // belong to Intro, the other eight to Verse.
    for (int i = 0; i < 12; ++i) lines.push_back(std::to_string(768 + 192 * i) + " = N " + std::to_string(i % 5) + " 0");
    StartSong(GuitarChart(lines, {"768 = E \"section Intro\"", "1536 = E \"section Verse\""}), 9.0, {{.bot = true}}, 0.01);
    PlayToEnd();
    // Stops here if the song did not end, since the rows below only make sense for a complete
    // result.
    ASSERT_TRUE(manager_->finished);
    const StrikeCore::PlayerStats& stats = zanvel::SongResults::playerStats()[0];
    // The second argument selects the drum rows, so false gives the guitar set. Rows are found by
    // position, so inserting one shifts the indices used here.
    const auto rows = PlayerStatsRows::Build(stats, false);
    EXPECT_EQ(rows[0].name, "Total Notes");
    EXPECT_EQ(rows[0].value, "12");
    EXPECT_EQ(rows[1].value, "12");
    // The missed count is the total minus the hits, 12 - 12.
    EXPECT_EQ(rows[2].value, "0");
    EXPECT_EQ(rows[3].value, "12");
    // Every note hit on a rising combo: the average multiplier is above 1.
    EXPECT_GT(std::stod(rows[4].value), 1.0);
    EXPECT_EQ(rows[4].value.back(), 'x');
    EXPECT_EQ(rows[5].name, "Overstrums");
    EXPECT_EQ(rows[5].value, "0");
    EXPECT_EQ(rows[12].value, std::to_string(stats.noteScore));
    EXPECT_EQ(rows[13].value, std::to_string(stats.comboScore));
    EXPECT_GT(stats.comboScore, 0);
    // On guitar this row is blank but keeps its place; on drums it holds the ghost notes. That way
    // the rows from 12 on have the same index for both.
    EXPECT_EQ(rows[11].name, "");
    // The section rows: both sections were played whole.
    ASSERT_EQ(zanvel::SongResults::sectionNames.size(), 2u);
    const auto intro = PlayerStatsRows::Section(stats, zanvel::SongResults::sectionNames, 0);
    EXPECT_EQ(intro.name, "Intro");
    EXPECT_EQ(intro.percent, "100%");
    EXPECT_EQ(intro.missed, "0");
}

TEST(PlayerStatsRows, ValuesFollowTheInstrumentAndGuardTheirDivisions) {
    StrikeCore::PlayerStats stats;
    stats.totalNotes = 1234;
    stats.notesHit = 1000;
    stats.score = 7000;
    // The average multiplier is score over base score: 7000 / 3000 = 2.3333, shown as "2.333x".
    stats.chartBaseScore = 3000;
    stats.starPowerAccrued = 1257;  // 12.57 bars
    // Held in hundredths like the value above, so 1234 is shown as "12.34s".
    stats.timeInSP = 1234;
    stats.accentNotes = 3;
    stats.accentNotesTotal = 4;
    stats.ghostNotes = 5;
    stats.ghostNotesTotal = 6;
    stats.sustainScore = 77;
    // Each pair is the number of notes, then the number hit: {3, 2} gives 2 / 3, or 66%, with 1
    // missed.
    stats.sectionNotesInfo = {{3, 2}, {0, 0}};
    const auto guitar = PlayerStatsRows::Build(stats, false);
    EXPECT_EQ(guitar[0].value, "1,234");
    EXPECT_EQ(guitar[2].value, "234");
    EXPECT_EQ(guitar[4].value, "2.333x");
    EXPECT_EQ(guitar[7].value, "12.57");
    EXPECT_EQ(guitar[9].value, "12.34s");
    EXPECT_EQ(guitar[16].name, "Sustains");
    EXPECT_EQ(guitar[16].value, "77");
    // The same numbers are read again as drums, so any difference comes from the instrument switch
    // alone.
    const auto drums = PlayerStatsRows::Build(stats, true);
    EXPECT_EQ(drums[5].name, "Overhits");
    EXPECT_EQ(drums[10].value, "3/4");
    EXPECT_EQ(drums[11].value, "5/6");
    // Three accents give 150 and five ghosts give 250, which is 50 points for each note hit.
    EXPECT_EQ(drums[16].value, "150");
    EXPECT_EQ(drums[17].value, "250");
    // A score over a base of 0 (a remote entry) has no multiplier to show.
    stats.chartBaseScore = 0;
    EXPECT_EQ(PlayerStatsRows::Build(stats, false)[4].value, "0.000x");
    // A section's percent truncates; one without notes shows N/A and no missed count.
    const std::vector<std::string> names{"Intro", "Empty"};
    const auto first = PlayerStatsRows::Section(stats, names, 0);
    EXPECT_EQ(first.percent, "66%");
    EXPECT_EQ(first.missed, "1");
    // With no notes in the section there is nothing to divide by, hence the text instead of a
    // percentage.
    const auto empty = PlayerStatsRows::Section(stats, names, 1);
    EXPECT_EQ(empty.percent, "N/A");
    EXPECT_EQ(empty.missed, "");
}

class StatsBox : public ::testing::Test {
protected:
    // Fills seat 0 only; the other seats stay empty. The song results are static and outlive a
    // test, so the statistics are reset here.
    StatsBox() {
        zanvel::MenuServices::Install(services);
        zanvel::GameplaySession::SetCurrent(&session);
        auto& slot = *session.playerSlots[0];
        slot.inputPlayer = &engine::Input::GetPlayer(0);
        slot.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        zanvel::SongResults::playerStats() = {};
    }
    // The body runs before the members are destroyed, so the global pointers to the services and
    // the session are cleared while both still exist.
    ~StatsBox() override {
        zanvel::MenuServices::Install(nullptr);
        zanvel::GameplaySession::SetCurrent(nullptr);
        zanvel::SongResults::sectionNames.clear();
    }
    PlayerStatsBox& Box(int seat, int sections) {
        // The list is static, so names from an earlier box have to go before the new count is
        // built.
        zanvel::SongResults::sectionNames.clear();
        for (int i = 0; i < sections; ++i) zanvel::SongResults::sectionNames.push_back("S" + std::to_string(i));
        auto* box = engine::GameObject::Create("Box")->AddComponent<PlayerStatsBox>();
        // These fields have to be set before Setup, which works out the visible rows and the
        // scroll range from them.
        box->seatIndex = seat;
        box->sectionRowCount = 3;
        // Settle runs ten frames of 0.02 s, 0.2 s in all, which is well past this time. A single
        // frame covers only about a fifth of it.
        box->scrollTime = 0.1f;
        box->Setup();
        return *box;
    }
    // Lets the page animation finish, as the box's own frames do.
    void Settle() { driver.Step(10); }

    // Members are built in this order before the constructor body runs, so the driver comes first
    // and the services and session are ready to be installed.
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 0.02}};
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    zanvel::GameplaySession session;
};

TEST_F(StatsBox, AnEmptySeatHidesItsBoxWhichCountsAsReady) {
    // Seat 2 has neither a profile nor an input player in this fixture.
    PlayerStatsBox& box = Box(2, 0);
    EXPECT_TRUE(box.IsReady());
    EXPECT_FALSE(box.gameObject()->activeSelf());
}

TEST_F(StatsBox, DownPagesToTheSectionsWhichScrollUntilTheLastRowsShow) {
    PlayerStatsBox& box = Box(0, 5);
    EXPECT_EQ(box.state, StatsBoxState::NotReady);
    EXPECT_EQ(box.sectionRows, 3);
    // Five sections in three rows leave 5 - 3 = 2 as the last top row, which shows S2 to S4.
    EXPECT_EQ(box.sectionTopMax, 2);
    struct Step {
        bool down;
        int page, sectionTop;
        const char* firstRow;
    };
    // Down goes through the pages until page 3, where the top row becomes 0; further presses
    // scroll the list, and one at the limit of 2 does nothing. Up undoes the scrolling first and
    // leaves page 3 only from top row 0. Off that page the top is -1, yet the rows still begin
    // with S0.
    for (const Step& s : {Step{true, 1, -1, "S0"}, Step{true, 2, -1, "S0"}, Step{true, 3, 0, "S0"}, Step{true, 3, 1, "S1"},
                          Step{true, 3, 2, "S2"}, Step{true, 3, 2, "S2"}, Step{false, 3, 1, "S1"}, Step{false, 3, 0, "S0"},
                          Step{false, 2, -1, "S0"}, Step{false, 1, -1, "S0"}, Step{false, 0, -1, "S0"}, Step{false, 0, -1, "S0"}}) {
        s.down ? box.MoveDown() : box.MoveUp();
        // The scroll must have finished by the last check, as inputReady is false while the page
        // moves.
        Settle();
        EXPECT_EQ(box.page, s.page);
        EXPECT_EQ(box.sectionTop, s.sectionTop);
        EXPECT_EQ(box.VisibleSectionRows().front().name, s.firstRow);
        EXPECT_TRUE(box.inputReady);
    }
    // The page moves in real time and refuses input until it arrives.
    box.MoveDown();
    EXPECT_FALSE(box.inputReady);
    driver.Step(1);
    // After one frame the page lies strictly between its start and its target, so it slides rather
    // than jumps.
    EXPECT_GT(box.scrollPosition, 0.0f);
    EXPECT_LT(box.scrollPosition, box.scrollPageAmount);
    Settle();
    EXPECT_FLOAT_EQ(box.scrollPosition, box.scrollPageAmount);
}

TEST_F(StatsBox, ArrowsShowWhereThereIsMoreToSee) {
    PlayerStatsBox& fits = Box(0, 2);
    // Two sections fit in three rows, and the limit stops at 0 instead of going to -1.
    EXPECT_EQ(fits.sectionTopMax, 0);
    EXPECT_TRUE(fits.DownArrowShown());
    EXPECT_FALSE(fits.UpArrowShown());
    // No frames run between these calls and all three count: MoveDown changes the page at once,
    // and inputReady does not hold back a direct call.
    for (int i = 0; i < 3; ++i) fits.MoveDown();
    // All sections fit: page 3 has nothing further down.
    EXPECT_EQ(fits.page, 3);
    EXPECT_FALSE(fits.DownArrowShown());
    EXPECT_TRUE(fits.UpArrowShown());
    // Once the box is ready it takes no more movement, so both arrows disappear.
    fits.ReadyUp();
    EXPECT_FALSE(fits.DownArrowShown());
    EXPECT_FALSE(fits.UpArrowShown());
}

TEST_F(StatsBox, ConfirmReadiesUpAndReadyIgnoresEverythingAfter) {
    PlayerStatsBox& box = Box(0, 0);
    // With no setlist callbacks set there is nothing to ask, so a single confirm readies the box.
    box.Confirm();
    EXPECT_TRUE(box.IsReady());
    EXPECT_EQ(box.page, PlayerStatsBox::FinishPage);
    // Ready is final: neither moving nor cancelling may take the box off its finish page.
    box.MoveUp();
    box.Cancel();
    EXPECT_EQ(box.page, PlayerStatsBox::FinishPage);
    EXPECT_TRUE(box.IsReady());
}

TEST_F(StatsBox, BeforeTheNextSetlistSongConfirmAsksAboutAPlayerChangeAndCancelAsksToQuit) {
    PlayerStatsBox& box = Box(0, 0);
    int quits = 0;
    // The box reaches the setlist through these callbacks, so the test can pose as a running
    // setlist without a real one.
    box.setlistRunning = [] { return true; };
    box.nextSetlistSongFollows = [] { return true; };
    box.nextSongHasPart = [] { return false; };
    box.quitToMainMenu = [&quits] { ++quits; };

    // Cancel: the quit question; "No" keeps Quitting, and the next confirm asks the player change.
    box.Cancel();
    EXPECT_EQ(box.state, StatsBoxState::Quitting);
    EXPECT_TRUE(box.questionOpen);
    // While a question is open, Down moves between its answers instead of the pages: 0 is "Yes", 1
    // is "No", and it stops at 1.
    box.MoveDown();
    EXPECT_EQ(box.option, 1);
    box.MoveDown();
    EXPECT_EQ(box.option, 1);
    box.Confirm();
    EXPECT_FALSE(box.questionOpen);
    EXPECT_EQ(box.state, StatsBoxState::Quitting);
    EXPECT_EQ(quits, 0);

    // The state is still Quitting but no question is open, so this confirm counts as a new one and
    // asks about the player change.
    box.Confirm();
    EXPECT_EQ(box.state, StatsBoxState::Readying);
    // "No": ready with the same players.
    box.MoveDown();
    box.Confirm();
    EXPECT_TRUE(box.IsReady());

    // "Yes": the pages give way to the seat's player selection, which readies the box when it is done.
    PlayerStatsBox& other = Box(0, 0);
    engine::GameObject* pages = engine::GameObject::Create("Stats Menu");
    engine::GameObject* selection = engine::GameObject::Create("Player Selection");
    selection->SetActive(false);
    other.statsMenu = pages;
    other.playerSelectionMenu = selection;
    other.nextSetlistSongFollows = [] { return true; };
    other.Confirm();
    // The first confirm opens the question and this one answers it. "Yes" is preselected, so no
    // movement is needed.
    other.Confirm();
    EXPECT_FALSE(pages->activeSelf());
    EXPECT_TRUE(selection->activeSelf());
    EXPECT_FALSE(other.IsReady()) << "not ready while the player change runs";
    // Stands in for the end of the player selection: it swaps the two menus back and readies the
    // box.
    other.OpenStatsMenu();
    EXPECT_TRUE(other.IsReady());
    EXPECT_TRUE(pages->activeSelf());
    EXPECT_FALSE(selection->activeSelf());

    // "Yes" to the quit question leaves.
    PlayerStatsBox& leaving = Box(0, 0);
    leaving.setlistRunning = [] { return true; };
    leaving.quitToMainMenu = [&quits] { ++quits; };
    leaving.Cancel();
    // Takes the preselected "Yes". The counter is shared with the first box, where "No" left it at
    // 0, so 1 means exactly one quit.
    leaving.Confirm();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace gameplaytest
