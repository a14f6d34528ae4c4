// The six-fret highway without a picture: columns and their colours, the left-handed mirror, the
// black, white, both-rows and open looks of the note object, and the tails of unplayed, missed and
// held notes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "gameplay/PlayerProfile.h"
#include "highway/GHLNoteContainer.h"
#include "highway/GHLNoteRenderer.h"
#include "highway/HighwayTuning.h"
#include "highway/TrackFadeManager.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

using zanvel::GHLNoteContainer;
using zanvel::GHLNoteRenderer;
using zanvel::NoteColorPalette;
using zanvel::NoteFlags;
using zanvel::NoteType;
using zanvel::HighwayTuning::SixFretLanes;

// The columns lie symmetrically around x = 0, from firstNoteXPos to its negative, with laneCount -
// 1 gaps between them. Three lanes starting at -1 would be 1 apart, at -1, 0 and 1.
constexpr float kSpacing = -2 * SixFretLanes.firstNoteXPos / (SixFretLanes.laneCount - 1);
// Keep this a whole number: Make casts it to int for the profile, while the expected positions use
// the float.
constexpr float kNoteSpeed = 7;

float ColumnX(int column) { return SixFretLanes.firstNoteXPos + kSpacing * static_cast<float>(column); }

class SixFretHighwayTest : public ::testing::Test {
protected:
    SixFretHighwayTest() : palette_(DistinctPalette()) { testsupport::RegisterGameSettingsOnce(); }

    // Builds a renderer on the given notes and runs one frame, so its pools are already filled on
    // return. The speed and lefty settings are written first because the renderer is created from
    // the profile. The two hooks are fixed to false to keep pausing and star power out of the
    // results.
    GHLNoteRenderer& Make(const zanvel::NoteList& notes, bool lefty = false) {
        profile_.noteSpeed.SetCurrentValue(static_cast<int>(kNoteSpeed));
        profile_.leftyFlip.SetCurrentValue(lefty ? 1 : 0);
        auto& renderer = AddRenderer<GHLNoteRenderer>(notes, SixFretLanes, profile_, palette_.get(), now_);
        renderer.paused = [] { return false; };
        renderer.starPowerLook = [] { return false; };
        driver_.Step();
        return renderer;
    }

    engine::TestDriver driver_;
    zanvel::PlayerProfile profile_{-1, ""};
    std::unique_ptr<NoteColorPalette> palette_;
    // No test here moves the time on from 0, so a note at time t stands at z = t * kNoteSpeed.
    double now_ = 0;
};

TEST_F(SixFretHighwayTest, FretsFallIntoThreeColumnsAndOpenIntoTheMiddle) {
    using Member = engine::Color NoteColorPalette::*;
    // Each fret is one bit: 1, 2, 4 are the black row, 8, 16, 32 the white row and 64 is open. The
    // column is the bit's place within its row, so 16 gives 1. Masks that are not exactly one
    // known fret, such as 9 (1 + 8) or 128, give lane -1 and white.
    struct Case {
        std::uint16_t mask;
        int lane;
        Member colour;  // null: white
    };
    const Case cases[] = {
        {1, 0, &NoteColorPalette::sixFretGuitarNoteBlackLeft},   {2, 1, &NoteColorPalette::sixFretGuitarNoteBlackMiddle},
        {4, 2, &NoteColorPalette::sixFretGuitarNoteBlackRight},  {8, 0, &NoteColorPalette::sixFretGuitarNoteWhiteLeft},
        {16, 1, &NoteColorPalette::sixFretGuitarNoteWhiteMiddle}, {32, 2, &NoteColorPalette::sixFretGuitarNoteWhiteRight},
        {64, 3, nullptr}, {9, -1, nullptr}, {128, -1, nullptr},
    };
    const zanvel::NoteList none;
    const GHLNoteRenderer& renderer = Make(none);
    for (const Case& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        EXPECT_EQ(renderer.GetLane(c.mask), c.lane);
        EXPECT_EQ(renderer.GetLaneColor(c.mask), c.colour ? (*palette_).*c.colour : engine::Color(1.0f));
    }

    // Black and white left together are one object in column 0; white right, and open in the middle.
    const zanvel::NoteList notes = MakeNotes({{0.5f, 0, 9}, {0.5f, 0, 32}, {0.5f, 0, 64}});
    for (const bool lefty : {false, true}) {
        SCOPED_TRACE(lefty ? "lefty" : "right-handed");
        GHLNoteRenderer& drawn = Make(notes, lefty);
        // GetLane gives -1 for mask 9, yet this note has to stand in column 0, so its place cannot
        // come from GetLane on the whole mask.
        const auto shown = ActiveObjects(drawn.poolObjects);
        ASSERT_EQ(shown.size(), 3u);
        // The mirror only changes the sign of x: column 0 moves to where column 2 was, and an open
        // note stays at 0.
        const float side = lefty ? -1.0f : 1.0f;
        const float expected[] = {side * ColumnX(0), side * ColumnX(2), 0.0f};
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(shown[i]->transform()->localPosition().x, expected[i]) << "note " << i;
    }
}

TEST_F(SixFretHighwayTest, ANoteExactlyTheLookAheadAwayIsDrawn) {
    const float far = zanvel::HighwayTuning::farLimit;
    // The note's time equals the look-ahead time, so the test fails if the range check leaves out
    // its far end.
    const zanvel::NoteList notes = MakeNotes({{far / kNoteSpeed, 0, 2}});
    GHLNoteRenderer& renderer = Make(notes);
    // If the look-ahead were not farLimit / speed, the note would no longer lie on the edge and
    // the next check would prove nothing.
    ASSERT_FLOAT_EQ(renderer.lookAheadTime, far / kNoteSpeed);
    EXPECT_EQ(renderer.NotesUsed(), 1);
}

TEST_F(SixFretHighwayTest, TailsRunFromTheNoteInTheColumnColourWhiteWhenMissedAndHeldOnesFromTheStrikeLine) {
    // The values are time, length and fret mask. The held note is listed last although it starts
    // first, at 0.2.
    zanvel::NoteList notes = MakeNotes({{0.5f, 1.0f, 2}, {0.6f, 1.0f, 64}, {0.7f, 1.0f, 32}, {0.2f, 2.0f, 1}});
    notes[2]->missed = true;
    zanvel::Note& held = *notes[3];
    held.hit = true;
    held.sustaining = true;
    // The length still to play differs from the 2.0 in the chart, so the size check below shows
    // which one the tail uses: 1.5 * 7 = 10.5.
    held.length = 1.5f;
    // With a mod-chart modifier the notes hide; a held tail still shows.
    profile_.noteModifier = StrikeCore::Modifier::ModFull;
    GHLNoteRenderer& renderer = Make(notes);
    // Make has already drawn a frame without this list, so a second step is needed for the held
    // tail to appear.
    renderer.heldSustains = {&held};
    driver_.Step();
    ASSERT_TRUE(renderer.hideNotes);
    // Four tails for four notes: the held note is drawn from heldSustains and does not get a
    // second tail from the note list. The loop below indexes up to 3, so a wrong count must stop
    // the test.
    ASSERT_EQ(renderer.sustainsUsed, 4);
    struct Expected {
        float x, z;
        engine::Color colour;
        int sprite;
        bool active;
    };
    // Hidden tails are still placed and coloured, only inactive. The missed one stays at its note,
    // 0.7 * 7 = 4.9, but loses its column colour, while the held one starts at z = 0 whatever its
    // note's time.
    const Expected expected[] = {
        {ColumnX(1), 0.5f * kNoteSpeed, palette_->sixFretSustainColors[1], GHLNoteRenderer::Normal, false},
        {0.0f, 0.6f * kNoteSpeed, palette_->sixFretSustainColors[3], GHLNoteRenderer::Normal, false},
        {ColumnX(2), 0.7f * kNoteSpeed, engine::Color(1), GHLNoteRenderer::Missed, false},
        {ColumnX(0), 0.0f, palette_->sixFretSustainColors[0], GHLNoteRenderer::Held, true},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("tail " + std::to_string(i));
        const engine::GameObject& tail = *renderer.sustainObjects[i];
        EXPECT_FLOAT_EQ(tail.transform()->localPosition().x, expected[i].x);
        EXPECT_FLOAT_EQ(tail.transform()->localPosition().z, expected[i].z);
        EXPECT_EQ(renderer.sustainRenderers[i]->color, expected[i].colour);
        EXPECT_EQ(renderer.sustainRenderers[i]->sprite->rect(),
                  renderer.sustains[static_cast<std::size_t>(expected[i].sprite)].rect());
        EXPECT_EQ(tail.activeSelf(), expected[i].active);
        EXPECT_FLOAT_EQ(renderer.sustainRenderers[i]->size->y, (i == 3 ? 1.5f : 1.0f) * kNoteSpeed);
    }
    EXPECT_TRUE(renderer.sustainOverlayRenderers[3]->enabled()) << "a held tail bends through its overlay";
    EXPECT_FALSE(renderer.sustainOverlayRenderers[0]->enabled());
}

class SixFretNoteLookTest : public ::testing::Test {
protected:
    SixFretNoteLookTest()
        : palette_(DistinctPalette()), sprites_(zanvel::SixFretNoteSprites::FromAtlas(zanvel::SpriteAtlas::Shared("highway"))) {}

    // Makes a note object with no renderer around it. The palette is set before any Show, since
    // the layer colours are taken from it.
    GHLNoteContainer& Make() {
        auto* container = GHLNoteContainer::Create(sprites_, 0)->GetComponent<GHLNoteContainer>();
        container->SetPalette(palette_.get());
        return *container;
    }

    // A null sprite means that the layer must be empty. Otherwise the sprites are compared by
    // their rectangle, because the layer holds a sprite value and not a pointer to the one in the
    // set.
    static bool Shows(const engine::SpriteRenderer* layer, const engine::Sprite* sprite) {
        if (!sprite) return !layer->sprite.has_value();
        return layer->sprite && layer->sprite->rect() == sprite->rect();
    }

    engine::TestDriver driver_;
    std::unique_ptr<NoteColorPalette> palette_;
    zanvel::SixFretNoteSprites sprites_;
};

TEST_F(SixFretNoteLookTest, BlackWhiteBothAndOpenNotesTakeTheirSpritesAndRowColours) {
    // Indices follow the mask bits: 0 to 2 are the black row and 3 to 5 the white row, so the
    // other row's fret in the same column is 3 away.
    const auto& notes = palette_->sixFretNoteColors;
    const auto& taps = palette_->sixFretTapColors;
    const engine::Color none{1.0f};
    // A tap overlay uses the tap colour at 0.7 of its alpha.
    auto faded = [](engine::Color c) {
        c.a *= 0.7f;
        return c;
    };
    const zanvel::SixFretNoteSprites& s = sprites_;
    struct Case {
        const char* name;
        std::uint16_t mask;
        int column;
        NoteType type;
        bool lefty;
        const engine::Sprite *body, *body2, *overlay, *hopo;
        engine::Color bodyColour, overlayColour;
    };
    // The overlay takes the colour of the other row in the same column: black middle has body 1
    // and overlay 4, white right has 5 and 2. With both frets held the body is black and the
    // overlay white, so mask 36 (4 + 32) gives notes[2] and taps[5]. Lefty swaps only the overlay
    // sprites of the both-rows notes; single-row notes look the same.
    const Case cases[] = {
        {"black middle", 2, 1, NoteType::Strum, false, &s.blackBody, nullptr, &s.blackOverlay, nullptr, notes[1], notes[4]},
        {"white right", 32, 2, NoteType::Strum, false, &s.whiteBody, nullptr, &s.whiteOverlay, nullptr, notes[5], notes[2]},
        {"black left HOPO", 1, 0, NoteType::Hopo, false, &s.blackBody, nullptr, &s.blackOverlay, &s.blackHopoMark, notes[0], notes[3]},
        {"white left tap", 8, 0, NoteType::Tap, false, &s.whiteBody, &s.whiteOverlay, &s.whiteTapOverlay, nullptr, notes[3],
         faded(taps[0])},
        {"both left", 9, 0, NoteType::Strum, false, &s.bothBody, nullptr, &s.bothOverlay, nullptr, notes[0], notes[3]},
        {"both left, lefty", 9, 0, NoteType::Strum, true, &s.bothBody, nullptr, &s.bothOverlayLefty, nullptr, notes[0], notes[3]},
        {"both right tap, lefty", 36, 2, NoteType::Tap, true, &s.bothBody, &s.bothOverlayLefty, &s.bothTapOverlayLefty,
         &s.bothTapMark, notes[2], faded(taps[5])},
        {"black middle, lefty (no change)", 2, 1, NoteType::Strum, true, &s.blackBody, nullptr, &s.blackOverlay, nullptr, notes[1], notes[4]},
        {"open", 64, 3, NoteType::Strum, false, &s.openBody, nullptr, nullptr, nullptr, palette_->sixFretGuitarNoteOpen, none},
        {"open HOPO", 64, 3, NoteType::Hopo, false, &s.openBody, nullptr, nullptr, &s.openHopoMark, palette_->sixFretGuitarNoteOpen, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new container for each case, so no layer can carry over a sprite from the case before.
        GHLNoteContainer& note = Make();
        const zanvel::Note shown(0, 0, c.mask, c.type, NoteFlags::NONE, 0, 0);
        note.Show({}, c.column, shown, false, c.lefty);
        EXPECT_TRUE(Shows(note.body, c.body));
        EXPECT_TRUE(Shows(note.body2, c.body2));
        EXPECT_TRUE(Shows(note.overlay, c.overlay));
        EXPECT_TRUE(Shows(note.hopo, c.hopo));
        EXPECT_EQ(note.body->color, c.bodyColour);
        // Open notes have no overlay, so the colour in their rows is a filler that is not
        // compared.
        if (c.overlay) EXPECT_EQ(note.overlay->color, c.overlayColour);
        EXPECT_FALSE(note.spRim->sprite.has_value()) << "no rim without the star-power look";
    }
}

TEST_F(SixFretNoteLookTest, StarPowerAddsTheRimAndTheBolt) {
    GHLNoteContainer& note = Make();
    const zanvel::Note phrase(0, 0, 16, NoteType::Strum, NoteFlags::STAR_POWER, 0, 0);
    // The fourth argument turns the star-power look on, which adds the rim; the note's own flag
    // marks it as part of a phrase.
    note.Show({}, 1, phrase, true, false);
    EXPECT_TRUE(Shows(note.spRim, &sprites_.whiteSpRim));
    EXPECT_EQ(note.spRim->color, palette_->sixFretGuitarNoteSpActive);
    EXPECT_TRUE(Shows(note.spBolt, &sprites_.spBolt));
    EXPECT_EQ(note.spBolt->color, palette_->sixFretGuitarNoteSpPhraseActive);
    const zanvel::Note open(0, 0, 64, NoteType::Strum, NoteFlags::STAR_POWER, 0, 0);
    // The same object is shown again as an open note. Open notes have no rim and change their body
    // instead, so the rim from the first Show has to be cleared, as the last check confirms.
    note.Show({}, 3, open, true, false);
    EXPECT_TRUE(Shows(note.body, &sprites_.openSpBody));
    EXPECT_EQ(note.body->color, palette_->sixFretGuitarNoteSpPhraseActive);
    EXPECT_TRUE(Shows(note.spBolt, &sprites_.openBolt));
    EXPECT_FALSE(note.spRim->sprite.has_value());
}

}  // namespace
}  // namespace highwaytest
