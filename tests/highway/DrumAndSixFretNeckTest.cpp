// The necks of the drum and six-fret highways: a left-handed kit's mirrored masks, held pads that
// spring back, the kick bouncing every pad, phrase lightning per chord note, dynamics flames, and
// the six-fret buttons' pressed looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "highway/DrumsNeckController.h"
#include "highway/GHLNeckController.h"
#include "highway/SixFretButton.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/highway/NeckTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

using zanvel::DrumsNeckController;
using zanvel::Note;
using zanvel::NoteFlags;
using CallList = std::vector<std::string>;

// The mirror works on each bit separately and joins the results, so a chord such as 0x03 becomes
// 0x08 | 0x04 = 0x0C.
TEST(DrumsNeckMirror, PadsAndCymbalsTradeSidesOneByOneSoChordsMirrorToo) {
    struct Case {
        std::uint16_t mask, mirrored;
    };
    // Pads swap 0 with 3 and 1 with 2, and 0x10 swaps with 0x20. 0x40 has no cymbal bit opposite
    // it and lands on pad 0x01, so mirroring twice does not bring it back. The kick, 0x80, keeps
    // its place, and 0x100 is dropped.
    const Case cases[] = {{0x01, 0x08}, {0x02, 0x04}, {0x04, 0x02}, {0x08, 0x01}, {0x10, 0x20}, {0x20, 0x10},
                          {0x40, 0x01}, {0x80, 0x80}, {0x03, 0x0C}, {0x81, 0x88}, {0x100, 0x00}};
    for (const Case& c : cases) EXPECT_EQ(DrumsNeckController::MirrorMask(c.mask), c.mirrored) << "mask " << c.mask;
}

// The pads are recording frets that log the calls the neck makes, while the flames, flashes and
// lightning are real animators asked whether they play.
class DrumsNeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        engine::GameObject* object = engine::GameObject::Create("Neck");
        neck_ = object->AddComponent<DrumsNeckController>();
        for (int pad = 0; pad < DrumsNeckController::PadCount; ++pad) {
            pads_.push_back(engine::GameObject::Create("Pad", object->transform())->AddComponent<RecordingFret>());
            neck_->frets.push_back(pads_.back());
            neck_->hitFlameAnimators.push_back(MakeAnimator(object, "Flame", 4, 1));
            neck_->ghostFlameAnimators.push_back(MakeAnimator(object, "Ghost", 4, 1));
            neck_->accentFlameAnimators.push_back(MakeAnimator(object, "Accent", 4, 1));
            neck_->spPhraseFlashAnimators.push_back(MakeAnimator(object, "Flash", 4, 1));
            neck_->lightningAnimators.push_back(MakeAnimator(object, "Lightning", 4, 1));
        }
        // Added after the loop so that it follows the pads' own entries: the kick's lightning is
        // the one at index 4.
        neck_->lightningAnimators.push_back(MakeAnimator(object, "Kick Lightning", 4, 1));
        driver_.Step();
    }

    CallList Calls(int pad) {
        // Takes the log and leaves it empty, so each check sees only the calls since the last one
        // for that pad. The clear is needed because a moved-from vector has no guaranteed content.
        CallList calls = std::move(pads_[static_cast<std::size_t>(pad)]->calls);
        pads_[static_cast<std::size_t>(pad)]->calls.clear();
        return calls;
    }

    engine::TestDriver driver_;
    DrumsNeckController* neck_ = nullptr;
    std::vector<RecordingFret*> pads_;
};

TEST_F(DrumsNeckTest, HeldPadsSpringBackAndAHeldKickWithANewPadBouncesTheKitAgain) {
    neck_->ShowHeldFrets(0x80);
    for (int pad = 0; pad < 4; ++pad) EXPECT_EQ(Calls(pad), CallList{"hit open"}) << "the kick bounces pad " << pad;
    // The neck compares the mask with the one before it, so a kick that is merely held must not
    // bounce the pads on each call.
    neck_->ShowHeldFrets(0x80);
    EXPECT_EQ(Calls(0), CallList{}) << "an unchanged mask does nothing";
    // The mask goes from 0x80 to 0x90. The new bit is enough to bounce all four pads again, and
    // pad 1 is then pressed as well, in that order.
    neck_->ShowHeldFrets(0x80 | 0x10);  // the kick still held, the yellow cymbal struck
    for (const int pad : {0, 2, 3}) EXPECT_EQ(Calls(pad), CallList{"hit open"}) << "the kit bounces again, pad " << pad;
    EXPECT_EQ(Calls(1), (CallList{"hit open", "press"})) << "a cymbal presses the pad of its lane";
    // Three steps make 0.06 s. The mask still holds the cymbal and ShowHeldFrets is not called
    // again, so the release comes from the passing of time alone.
    driver_.Step(3, 0.02f);
    EXPECT_EQ(Calls(1), CallList{"release"}) << "released a moment later";
    // A pad that was only bounced gets no release.
    EXPECT_EQ(Calls(2), CallList{});
}

TEST_F(DrumsNeckTest, ALeftHandedKitShowsEveryHeldPadOfAChordOnItsMirroredPad) {
    neck_->ApplyLeftyFlip();
    // Red and yellow, 0x03, mirror to 0x0C, which are pads 3 and 2.
    neck_->ShowHeldFrets(0x01 | 0x02);  // red and yellow
    EXPECT_EQ(Calls(3), CallList{"press"});
    EXPECT_EQ(Calls(2), CallList{"press"});
    EXPECT_EQ(Calls(0), CallList{});
}

TEST_F(DrumsNeckTest, AChordThatCompletesAPhrasePlaysLightningForEachNoteAndDynamicsPickTheFlame) {
    // A red pad and a kick struck together; the red one was an accent struck hard enough.
    Note red(1, 0, 0x01, zanvel::NoteType::Drum, NoteFlags::DRUMS_ACCENT, 0, 0);
    Note kick(1, 0, 0x80, zanvel::NoteType::Drum, NoteFlags::NONE, 0, 0);
    // Only the red note is passed to ShowNoteHit, so the kick's lightning can be found only by
    // following these links.
    red.nextInChord = &kick;
    kick.previousInChord = &red;
    // An accent needs this mark to get its own flame. The ghost further down is left without it
    // and falls back to the plain flame.
    red.dynamicsHit = true;
    neck_->ShowNoteHit(red, true, false);
    EXPECT_TRUE(neck_->lightningAnimators[0]->isPlaying()) << "the red pad's lightning";
    EXPECT_TRUE(neck_->lightningAnimators[4]->isPlaying()) << "the kick's lightning";
    EXPECT_TRUE(neck_->spPhraseFlashAnimators[0]->isPlaying());
    EXPECT_FALSE(neck_->lightningAnimators[1]->isPlaying());
    EXPECT_TRUE(neck_->accentFlameAnimators[0]->isPlaying()) << "an accent struck hard shows the accent flame";
    // The accent flame takes the place of the plain one; the two do not play together.
    EXPECT_FALSE(neck_->hitFlameAnimators[0]->isPlaying());
    EXPECT_EQ(Calls(0), CallList{"hit"});

    Note ghost(2, 0, 0x04, zanvel::NoteType::Drum, NoteFlags::DRUMS_GHOST, 0, 0);
    // This hit completes no phrase but comes with star power on, which colours the flame and
    // leaves its choice alone.
    neck_->ShowNoteHit(ghost, false, true);
    EXPECT_TRUE(neck_->hitFlameAnimators[2]->isPlaying()) << "a ghost struck too hard shows the plain flame";
    EXPECT_EQ(neck_->hitFlameAnimators[2]->renderer()->color, (engine::Color{0, 1, 1, 1})) << "in the star-power colour";
}

// Each button gets seven sprites with different frame numbers, so the number found on a layer
// tells which look was chosen.
class SixFretNeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        palette_ = DistinctPalette();
        engine::GameObject* object = engine::GameObject::Create("Neck");
        neck_ = object->AddComponent<zanvel::GHLNeckController>();
        neck_->SetPalette(palette_.get());
        for (int column = 0; column < 3; ++column) {
            engine::GameObject* button = engine::GameObject::Create("Column", object->transform());
            button->AddComponent<engine::SpriteRenderer>();
            auto* fret = button->AddComponent<zanvel::SixFretButton>();
            fret->singlePressSpriteA = Frame(1);
            fret->singlePressSpriteB = Frame(2);
            fret->bothPressedSprite = Frame(3);
            fret->overlaySpriteA = Frame(4);
            fret->overlaySpriteB = Frame(5);
            fret->bothOverlaySprite = Frame(6);
            fret->bothOverlaySpriteLefty = Frame(7);
            buttons_.push_back(fret);
            neck_->frets.push_back(fret);
        }
        driver_.Step();
    }

    // The frame numbers a button shows on its base and overlay, 0 for none.
    std::pair<int, int> Shown(int column) const {
        const zanvel::SixFretButton& b = *buttons_[static_cast<std::size_t>(column)];
        // The frame number is read back from the x of the sprite's rectangle, and a layer without
        // a sprite counts as 0.
        auto number = [](const engine::SpriteRenderer* r) { return r->sprite ? static_cast<int>(r->sprite->rect().x) : 0; };
        return {number(b.baseRenderer), number(b.overlayRenderer)};
    }

    engine::TestDriver driver_;
    std::unique_ptr<zanvel::NoteColorPalette> palette_;
    zanvel::GHLNeckController* neck_ = nullptr;
    std::vector<zanvel::SixFretButton*> buttons_;
};

TEST_F(SixFretNeckTest, EachButtonShowsItsColumnsHeldRowsInTheStrikerColours) {
    // Bits 0 to 2 are the black row and bits 3 to 5 the white row, so a bit's column is its number
    // modulo 3: 16 is bit 4, in column 1, and 4 and 32 are bits 2 and 5, both in column 2.
    neck_->ShowHeldFrets(1 | 16 | 4 | 32);  // black left, white middle, both right
    EXPECT_EQ(Shown(0), std::make_pair(1, 4)) << "black only: the A look";
    EXPECT_EQ(Shown(1), std::make_pair(2, 5)) << "white only: the B look";
    EXPECT_EQ(Shown(2), std::make_pair(3, 6)) << "both rows";
    // The black row's colours are at the column's index and the white row's three further on. The
    // base takes the held row's colour and the overlay the other's, so column 1 with white held
    // has entry 4 below entry 1.
    const auto& bases = palette_->sixFretStrikerBaseColors;
    EXPECT_EQ(buttons_[0]->baseRenderer->color, bases[0]);
    EXPECT_EQ(buttons_[0]->overlayRenderer->color, bases[3]);
    EXPECT_EQ(buttons_[1]->baseRenderer->color, bases[4]) << "the white row's colour on the base";
    EXPECT_EQ(buttons_[1]->overlayRenderer->color, bases[1]);
    neck_->ShowHeldFrets(0);
    EXPECT_EQ(Shown(2), std::make_pair(0, 0)) << "nothing held shows nothing";
}

TEST_F(SixFretNeckTest, ALeftHandedNeckShowsTheRowsTheOtherWayRound) {
    // The flip does two things: it swaps the outer columns and exchanges the A and B looks of the
    // rows.
    neck_->ApplyLeftyFlip();
    // The buttons trade places: column 0's frets now drive the button that stood at column 2.
    neck_->ShowHeldFrets(1 | 8);
    EXPECT_EQ(Shown(2), std::make_pair(3, 7)) << "both rows, leaning the other way";
    // The middle column keeps its place under the flip, so this checks the exchange of the rows by
    // itself.
    neck_->ShowHeldFrets(2);
    EXPECT_EQ(Shown(1), std::make_pair(2, 5)) << "black only shows the B look for a left-handed player";
}

}  // namespace
}  // namespace highwaytest
