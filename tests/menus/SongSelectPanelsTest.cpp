// The smaller panels of song select: the drum options list, the score panel, the filter header and
// the button tips, on the fixture library (five groups of six songs, "Alpha 0" ... "Echo 5").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Song/ScoreRecord.h"
#include "Song/SongLibrary.h"
#include "Song/SongScores.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerProfile.h"
#include "menus/ButtonTips.h"
#include "menus/DrumSongOptionsMenu.h"
#include "menus/FilterDisplayPanel.h"
#include "menus/MenuSkin.h"
#include "menus/ScoringPanel.h"
#include "menus/SongSelectSearch.h"
#include "tests/menus/SongSelectFixture.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;
using StrikeCore::ControllerType;
using zanvel::ButtonTip;

using SongSelectPanelsTest = SongSelectFixture;

// The strings switch between songlistMenuStrings and setlistMenuStrings by whether a set list is
// shown, so they are compared after a frame has run. Choose takes an option key, runs its action
// and hides the list, which is why the test opens the list again before each further key.
TEST_F(SongSelectPanelsTest, DrumOptionsFollowTheSetListAndRunSongSelectActions) {
    SongSelect& s = Open();
    zanvel::DrumSongOptionsMenu& drums = *s.drumSongOptionsMenu;
    drums.Open();
    driver.Step();
    EXPECT_EQ(drums.menuStrings, drums.songlistMenuStrings);
    EXPECT_EQ(drums.textObjects[0]->text, "Change Sort") << "option keys are shown translated";

    EXPECT_TRUE(drums.Choose("drumsorttip"));
    EXPECT_EQ(SongLibrary::CurrentSortName(), "Artist") << "the next sort, as yellow gives it";
    EXPECT_FALSE(drums.gameObject()->activeSelf()) << "an action hides the list";
    drums.Open();
    EXPECT_TRUE(drums.Choose("drumbluetip"));
    EXPECT_TRUE(s.songSelectSearch->gameObject()->activeSelf()) << "blue's action: the search";
    // Nothing in the test closes the search itself, so it is switched off here before the drum
    // list is opened again.
    s.songSelectSearch->gameObject()->SetActive(false);
    drums.Open();
    EXPECT_FALSE(drums.Choose("drumunknowntip"));
    EXPECT_TRUE(drums.gameObject()->activeSelf()) << "an unknown key does nothing";

    // The list is still open from the unknown key, so one frame after the set list begins is
    // enough for it to swap its strings. Without the step the old strings would still be compared.
    Select(2);
    ASSERT_TRUE(s.BeginSetlistFromCursor());
    driver.Step();
    EXPECT_EQ(drums.menuStrings, drums.setlistMenuStrings) << "with a set list shown its own list";
    Tap(A::Red);
    EXPECT_FALSE(drums.gameObject()->activeSelf());
}

// A drummer who navigates with the pads reaches the list with orange, where a guitarist jumps to
// the next group.
TEST_F(SongSelectPanelsTest, OrangeOpensTheDrumOptionsForADrummerWhoNavigatesWithPads) {
    SongSelect& s = Open();
    Tap(A::Orange);
    // The screen opens on row 1, the first song of A. B's header is on row 7, so its first song is
    // on row 8.
    EXPECT_EQ(s.SelectedIndex(), 8) << "a guitarist jumps to the next group";
    EXPECT_FALSE(s.drumSongOptionsMenu->gameObject()->activeSelf());
    // The profile is changed while the screen is open, so the controller type has to be read when
    // orange is pressed and not just once at opening. The setting holds an int, hence the cast.
    session.playerSlots[0]->profile->controllerType.SetCurrentValue(static_cast<int>(ControllerType::Drums));
    Tap(A::Orange);
    EXPECT_TRUE(s.drumSongOptionsMenu->gameObject()->activeSelf());
    // The cursor is still on row 8, so the same press does not both open the list and jump on to
    // row 15 in C.
    EXPECT_EQ(s.SelectedIndex(), 8);
}

TEST_F(SongSelectPanelsTest, ScorePanelShowsTheBestScoreOrItsAbsence) {
    // Hours are not padded, minutes and seconds are, and a day part appears only from 24 hours on:
    // 90061 s is 86400 + 3600 + 60 + 1, so "1:1:01:01". A negative span counts as zero.
    const std::pair<std::int64_t, const char*> spans[] = {{0, "0:00:00"}, {59, "0:00:59"}, {3600, "1:00:00"}, {90061, "1:1:01:01"}, {-5, "0:00:00"}};
    for (const auto& [seconds, text] : spans) EXPECT_EQ(zanvel::ScoringPanel::TimeSpanText(seconds), text) << seconds;

    zanvel::SongEntry& song = *SongLibrary::Songs[1];  // "Alpha 1", three minutes long
    // The record and the play count are set before Open(), so they are in place for the first
    // draw. The values that matter below are Expert, 93 percent, no full combo and a score of
    // 123456.
    song.scores->Merge(zanvel::ScoreRecord(StrikeCore::Instrument::Guitar, StrikeCore::Difficulty::Expert, 93, false, 5,
                                           StrikeCore::Modifier::None, 123456, 100));
    song.scores->playCount = 3;
    SongSelect& s = Open();
    zanvel::ScoringPanel& panel = *s.scorePanel;
    // Row 0 is the header of A, so in this group row r holds Songs[r - 1] and row 2 is "Alpha 1".
    Select(2);
    Hold(A::Blue);
    ASSERT_TRUE(panel.shown) << "blue held shows the scores";
    EXPECT_EQ(panel.highScoreTitle->text, "Current High Score:");
    EXPECT_EQ(panel.songTitle->text, "<noparse>Alpha 1</noparse>");
    EXPECT_EQ(panel.currentScore->text, "123456");
    EXPECT_EQ(panel.currentModifiers->text,
              "93% + " + zanvel::PlayerProfile::DescribeModifiers(StrikeCore::Modifier::None, StrikeCore::Instrument::Guitar));
    EXPECT_EQ(panel.currentInstrument->text, "Expert Lead Guitar");
    EXPECT_EQ(panel.playCount->text, "Play Count: 3");
    // Time played is worked out from the play count and the song's length: 3 plays of 180 s are
    // 540 s, or nine minutes.
    EXPECT_EQ(panel.timeplayed->text, "Time Played: 0:09:00");

    // Show is called directly with an empty score to reach the branch for a missing record. The
    // message takes the place of the score, the instrument line is hidden, and a song never played
    // gives "None" and not "0:00:00".
    panel.Show(*SongLibrary::Songs[2], {}, StrikeCore::Instrument::Drums);
    EXPECT_EQ(panel.currentScore->text, "No scores saved for this song on Drums");
    EXPECT_FALSE(panel.currentInstrument->gameObject()->activeSelf());
    EXPECT_EQ(panel.timeplayed->text, "Time Played: None");

    Tap(A::Red);
    EXPECT_FALSE(panel.shown) << "back closes the panel";
    EXPECT_TRUE(s.gameObject()->activeSelf()) << "and only the panel";
}

TEST_F(SongSelectPanelsTest, FilterHeaderOpensWhileAFilterIsOn) {
    SongSelect& s = Open();
    auto* header = engine::Object::FindObjectOfType<zanvel::FilterDisplayPanel>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->height(), header->closedSize);
    s.ApplyNamedFilter("Current Playlist");
    // Half the animation time must leave the height strictly between both sizes, which fails if
    // the header jumps straight to its new size.
    driver.StepSeconds(header->animationTime / 2);
    EXPECT_GT(header->height(), header->closedSize);
    EXPECT_LT(header->height(), header->openSize);
    // By now one and a half animation times have passed. The height has to stop at openSize, and
    // because the comparison is exact, a value that only comes close or runs past it fails.
    driver.StepSeconds(header->animationTime);
    EXPECT_EQ(header->height(), header->openSize) << "the animation ends on the size exactly";
    EXPECT_EQ(header->filterLabel->text, "<noparse>Current Playlist</noparse>");
    s.ClearListFilter();
    // Closing gets the same surplus of time, so it too must end on its size without running past
    // it.
    driver.StepSeconds(header->animationTime * 1.5);
    EXPECT_EQ(header->height(), header->closedSize);
}

TEST_F(SongSelectPanelsTest, TipsFollowTheControllerAndDrumNavigation) {
    const zanvel::MenuSkin& skin = zanvel::MenuSkin::Shared();
    // Sprites are compared by address with those of the shared skin, so GlyphFor has to hand out
    // the skin's own sprites and not copies. Frets and pads carry no label; the key glyph is
    // shared by several buttons and needs its text to tell them apart.
    const struct {
        ControllerType type;
        ButtonTip button;
        const engine::Sprite* sprite;
        const char* label;
    } cases[] = {
        {ControllerType::Guitar, ButtonTip::Green, &skin.glyphFret, ""},
        {ControllerType::GHLGuitar, ButtonTip::W3, &skin.glyphSixFret, ""},
        {ControllerType::Drums, ButtonTip::Red, &skin.glyphPad, ""},
        {ControllerType::FiveLaneDrums, ButtonTip::Orange, &skin.glyphPad, ""},
        {ControllerType::Drums, ButtonTip::Start, &skin.glyphKey, "START"},
        {ControllerType::Guitar, ButtonTip::Esc, &skin.glyphKey, "ESC"},
    };
    for (const auto& c : cases) {
        const auto glyph = zanvel::ButtonTipIcons::GlyphFor(c.type, c.button);
        // The result can be empty, so it is checked with ASSERT before it is dereferenced.
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->sprite, c.sprite);
        EXPECT_EQ(glyph->label, c.label);
    }
    EXPECT_NE(zanvel::ButtonTipIcons::GlyphFor(ControllerType::Guitar, ButtonTip::Green)->color,
              zanvel::ButtonTipIcons::GlyphFor(ControllerType::Guitar, ButtonTip::Red)->color);
    // A button or controller number without a glyph gives an empty result, which callers must test
    // for before using it.
    EXPECT_FALSE(zanvel::ButtonTipIcons::GlyphFor(ControllerType::Guitar, static_cast<ButtonTip>(7)));
    EXPECT_FALSE(zanvel::ButtonTipIcons::GlyphFor(static_cast<ControllerType>(9), ButtonTip::Green)) << "no glyphs: none, no crash";

    Open();
    auto* tips = engine::Object::FindObjectOfType<zanvel::InstrumentSensitiveMenuTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->sortTipIcon->activeSelf());
    EXPECT_FALSE(tips->drumOptionsTipText->activeSelf());
    // The flag is set by hand and takes effect through Apply, with no profile involved. For a
    // drummer navigating with pads the sort, search, jump and song options tips give way to the
    // single tip for the drum list, which offers such actions instead.
    tips->drumNavigation = true;
    tips->Apply();
    for (engine::GameObject* tip : {tips->sortTipText, tips->searchTipIcon, tips->jumpTipText, tips->songOptionsTipIcon})
        EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(tips->drumOptionsTipIcon->activeSelf());
    EXPECT_TRUE(tips->selectTipText->activeSelf()) << "select and back are always shown";
}

}  // namespace
}  // namespace menustest
