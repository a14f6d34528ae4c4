// The drum highway without a picture: pads and cymbals in their lanes and lane colours (mirrored for
// a left-handed kit), the kick across the middle, roll stripes, the coda stripe, fill stripes only
// while star power can be activated, and the looks of the drum note object.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "gameplay/PlayerProfile.h"
#include "highway/DrumsNoteContainer.h"
#include "highway/DrumsNoteRenderer.h"
#include "highway/HighwayTuning.h"
#include "highway/NoteAnimator.h"
#include "highway/TrackFadeManager.h"
#include "render/Renderer.h"
#include "render/SortingLayer.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

using zanvel::DrumsNoteRenderer;
using zanvel::NoteColorPalette;
using zanvel::NoteFlags;
using zanvel::HighwayTuning::DrumLanes;

// The lanes run from firstNoteXPos to its negative in laneCount - 1 equal steps, so the mirrored
// lane of a pad has the same x with the sign changed.
constexpr float kSpacing = -2 * DrumLanes.firstNoteXPos / (DrumLanes.laneCount - 1);
constexpr float kNoteSpeed = 7;

// Holds for the pad lanes only. The kick's lane number is past them and its notes are expected at
// x 0.
float PadX(int lane) { return DrumLanes.firstNoteXPos + kSpacing * static_cast<float>(lane); }

zanvel::Note MakeNote(std::uint16_t mask, NoteFlags flags = NoteFlags::NONE, float time = 0.5f) {
    return zanvel::Note(time, 0, mask, zanvel::NoteType::Drum, flags, 0, 0);
}

// The renderer reads its stripes, coda, star-power state and clock from the fixture's fields, so a
// test sets the scene by filling those fields.
class DrumHighwayTest : public ::testing::Test {
protected:
    DrumHighwayTest() : palette_(DistinctPalette()) { testsupport::RegisterGameSettingsOnce(); }

    // Runs one frame before it returns, so lanes_, fills_, coda_ and canActivate_ have to be set
    // before the call. Highways from earlier calls are not destroyed, and they go on reading the
    // same fields.
    DrumsNoteRenderer& Make(const zanvel::NoteList& notes, bool lefty = false) {
        profile_.noteSpeed.SetCurrentValue(static_cast<int>(kNoteSpeed));
        profile_.leftyFlip.SetCurrentValue(lefty ? 1 : 0);
        auto& renderer = AddRenderer<DrumsNoteRenderer>(notes, DrumLanes, profile_, palette_.get(), now_);
        // The renderer gets the address of the vector, so the vector itself must stay in place
        // while its content may be replaced.
        renderer.drumLanes = &lanes_;
        renderer.fillEvents = &fills_;
        // A null pointer stands for a song without a coda.
        renderer.coda = [this] { return coda_ ? &*coda_ : nullptr; };
        renderer.canActivateStarPower = [this] { return canActivate_; };
        driver_.Step();
        return renderer;
    }

    // The active objects of a pool.
    engine::TestDriver driver_;
    zanvel::PlayerProfile profile_{-1, ""};
    std::unique_ptr<NoteColorPalette> palette_;
    std::vector<zanvel::NoteLane> lanes_;
    std::vector<zanvel::GeneratedChartEvent> fills_;
    std::optional<zanvel::CodaSection> coda_;
    bool canActivate_ = false;
    double now_ = 0;
};

TEST_F(DrumHighwayTest, PadsTakeTheirLanesAndTheLaneColoursMirroredForALeftHandedKit) {
    using Member = engine::Color NoteColorPalette::*;
    // The colours are given as pointers to palette members, so one table can name a different
    // colour for each hand.
    struct Case {
        std::uint16_t mask;
        int lane, mirroredLane;
        Member colour, mirroredColour;  // null: white
    };
    // A pad lane mirrors to 3 minus itself, while lane 4, shared by the kick and the coda, stays.
    // Masks without a lane give -1 and white. 0x40 becomes a red cymbal when mirrored, a colour
    // that no mask has on a right-handed kit.
    const Case cases[] = {
        {0x01, 0, 3, &NoteColorPalette::drumNoteTomRed, &NoteColorPalette::drumNoteTomGreen},
        {0x02, 1, 2, &NoteColorPalette::drumNoteTomYellow, &NoteColorPalette::drumNoteTomBlue},
        {0x04, 2, 1, &NoteColorPalette::drumNoteTomBlue, &NoteColorPalette::drumNoteTomYellow},
        {0x08, 3, 0, &NoteColorPalette::drumNoteTomGreen, &NoteColorPalette::drumNoteTomRed},
        {0x10, 1, 2, &NoteColorPalette::drumNoteCymYellow, &NoteColorPalette::drumNoteCymBlue},
        {0x20, 2, 1, &NoteColorPalette::drumNoteCymBlue, &NoteColorPalette::drumNoteCymYellow},
        {0x40, 3, 0, &NoteColorPalette::drumNoteCymGreen, &NoteColorPalette::drumNoteCymRed},
        {0x80, 4, 4, &NoteColorPalette::drumNoteKick, &NoteColorPalette::drumNoteKick},
        {zanvel::CodaLaneMask, 4, 4, nullptr, nullptr},
        {0x100, -1, -1, nullptr, nullptr},
        {0x200, -1, -1, nullptr, nullptr},
    };
    // Lane and colour depend on the mask and the flip alone, so an empty list will do.
    const zanvel::NoteList none;
    for (const bool lefty : {false, true}) {
        const DrumsNoteRenderer& renderer = Make(none, lefty);
        for (const Case& c : cases) {
            SCOPED_TRACE("mask " + std::to_string(c.mask) + (lefty ? " lefty" : ""));
            EXPECT_EQ(renderer.GetLane(c.mask), lefty ? c.mirroredLane : c.lane);
            const Member colour = lefty ? c.mirroredColour : c.colour;
            // The palette's colours are distinct, so a match shows that this very entry was used
            // and not a neighbour's.
            EXPECT_EQ(renderer.GetLaneColor(c.mask), colour ? (*palette_).*colour : engine::Color(1.0f));
        }
    }
}

TEST_F(DrumHighwayTest, NotesStandInTheirLanesAndTheKickInTheMiddleWhateverTheFlip) {
    // A snare, a yellow cymbal and a kick at 0.5 s, and a bass-pedal note that no lane shows.
    const zanvel::NoteList notes = MakeNotes({{0.5f, 0, 0x01}, {0.5f, 0, 0x10}, {0.5f, 0, 0x80}, {0.5f, 0, 0x100}});
    // The flip moves the two hand notes to lanes 3 and 2, while the kick stays at x 0 because it
    // belongs to no single pad.
    for (const bool lefty : {false, true}) {
        SCOPED_TRACE(lefty ? "lefty" : "right-handed");
        DrumsNoteRenderer& renderer = Make(notes, lefty);
        const auto shown = ActiveObjects(renderer.poolObjects);
        // The fourth note takes no pool object, so the three shown stay in list order and can be
        // checked by index.
        ASSERT_EQ(shown.size(), 3u) << "the note of no lane is not drawn";
        const float expected[] = {lefty ? PadX(3) : PadX(0), lefty ? PadX(2) : PadX(1), 0.0f};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FLOAT_EQ(shown[i]->transform()->localPosition().x, expected[i]) << "note " << i;
            EXPECT_FLOAT_EQ(shown[i]->transform()->localPosition().z, 0.5f * kNoteSpeed);
        }
        const auto* snare = shown[0]->GetComponent<zanvel::DrumsNoteContainer>();
        EXPECT_EQ(snare->body->color, lefty ? palette_->drumNoteTomGreen : palette_->drumNoteTomRed)
            << "a pad's colour follows the lane it is drawn in";
    }
}

TEST_F(DrumHighwayTest, RollStripesLieOnTheirLanesAndAKickStripeSpansFourPads) {
    const zanvel::NoteList notes = MakeNotes({{0.4f, 0, 0x01}, {0.4f, 0, 0x80}});
    zanvel::NoteLane red, kick;
    // A stripe takes its lane and colour from the section's first note, so the notes have to
    // outlive the sections that point at them.
    red.firstNote = notes[0].get();
    kick.firstNote = notes[1].get();
    red.time = kick.time = 0.4f;
    red.length = kick.length = 0.5f;
    // Filled before Make, whose own step draws the stripes that are checked below.
    lanes_ = {red, kick};
    DrumsNoteRenderer& renderer = Make(notes);
    ASSERT_EQ(renderer.laneMarkersUsed, 2);
    // The stripe covers the section at note speed plus 0.25: 0.5 * 7 + 0.25 = 3.75.
    const float length = 0.5f * kNoteSpeed + 0.25f;
    struct Expected {
        float x, width;
        engine::Color colour;
    };
    // The kick's stripe is 1.0 wide, four times a pad's 0.25, and is centred on x 0.
    const Expected expected[] = {{PadX(0), 0.25f, palette_->drumNoteTomRed}, {0.0f, 1.0f, palette_->drumNoteKick}};
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::SpriteRenderer& stripe = *renderer.laneMarkerRenderers[i];
        EXPECT_FLOAT_EQ(renderer.laneMarkerObjects[i]->transform()->localPosition().x, expected[i].x);
        EXPECT_FLOAT_EQ(renderer.laneMarkerObjects[i]->transform()->localPosition().z, 0.4f * kNoteSpeed);
        // The size is optional, and reading an empty one is undefined, so the test stops here if
        // it was not set.
        ASSERT_TRUE(stripe.size.has_value());
        EXPECT_FLOAT_EQ(stripe.size->x, expected[i].width);
        EXPECT_FLOAT_EQ(stripe.size->y, length);
        engine::Color colour = expected[i].colour;
        // Stripes keep the colour's red, green and blue but have a fixed alpha of 0.75.
        colour.a = 0.75f;
        EXPECT_EQ(stripe.color, colour);
    }
    // Stripes beyond the number used have to be inactive, or they would show a stripe that belongs
    // to no section.
    EXPECT_FALSE(renderer.laneMarkerObjects[2]->activeSelf());
}

TEST_F(DrumHighwayTest, TheCodaIsOneWhiteStripeAcrossThePadsAndASongWithoutOneHasNone) {
    const zanvel::NoteList notes = MakeNotes({{0.3f, 0, 0x02}});
    DrumsNoteRenderer& without = Make(notes);
    // Checked before coda_ is filled, because this renderer asks the same fixture field and would
    // see the coda from the next step on.
    EXPECT_EQ(without.laneMarkersUsed, 0);
    EXPECT_TRUE(ActiveObjects(without.laneMarkerObjects).empty());

    zanvel::CodaSection coda;
    coda.time = 0.6f;
    coda.length = 0.4f;
    coda_ = coda;
    DrumsNoteRenderer& with = Make(notes);
    // The coda uses the same stripe pool as the rolls. With no rolls here it gets stripe 0.
    ASSERT_EQ(with.laneMarkersUsed, 1);
    const engine::SpriteRenderer& stripe = *with.laneMarkerRenderers[0];
    EXPECT_EQ(stripe.color, (engine::Color{1, 1, 1, 0.75f}));
    EXPECT_FLOAT_EQ(stripe.size->x, 1.0f);
    // 0.4 s at speed 7 plus 0.25 gives 3.05, and the start at 0.6 s lies 4.2 units out.
    EXPECT_FLOAT_EQ(stripe.size->y, 0.4f * kNoteSpeed + 0.25f);
    EXPECT_FLOAT_EQ(with.laneMarkerObjects[0]->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(with.laneMarkerObjects[0]->transform()->localPosition().z, 0.6f * kNoteSpeed);
}

TEST_F(DrumHighwayTest, FillStripesShowOnlyWhileStarPowerCanBeActivatedAndSkipDisarmedFills) {
    // Two fills: the first disarmed by the player, the second ending on a blue cymbal.
    zanvel::NoteList notes = MakeNotes({{0.5f, 0, 0x04}, {1.0f, 0, 0x20}});
    // The flag marks the note that ends the armed fill: 0.6 + 0.4 = 1.0 s, the note's own time.
    notes[1]->flags = NoteFlags::DRUM_ACTIVATION;
    zanvel::GeneratedChartEvent disarmed, armed;
    disarmed.owner = notes[0].get();
    disarmed.time = 0.2f;
    disarmed.length = 0.3f;
    // This marks the fill as disarmed. The other one keeps the default, and that is the only
    // difference in kind between the two.
    disarmed.isFill = false;
    armed.owner = notes[1].get();
    armed.time = 0.6f;
    armed.length = 0.4f;
    fills_ = {disarmed, armed};

    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "star power can be activated" : "it cannot");
        // Set before Make, since the frame drawn there asks for it.
        canActivate_ = available;
        DrumsNoteRenderer& renderer = Make(notes);
        const auto stripes = ActiveObjects(renderer.activationObjects);
        const zanvel::DrumsNoteContainer* activation = nullptr;
        for (engine::GameObject* object : ActiveObjects(renderer.poolObjects)) {
            // The notes are 3.5 and 7 units out, so a limit of 0.75 * 7 = 5.25 picks the one at
            // 1.0 s.
            if (object->transform()->localPosition().z > 0.75f * kNoteSpeed) activation = object->GetComponent<zanvel::DrumsNoteContainer>();
        }
        ASSERT_NE(activation, nullptr);
        // The note stays on the highway either way; only its look follows the star-power state.
        EXPECT_EQ(activation->activationLook, available);
        if (!available) {
            EXPECT_TRUE(stripes.empty());
            continue;
        }
        ASSERT_EQ(stripes.size(), 1u) << "only the armed fill";
        // The fill has no lane of its own. It takes the lane and colour of the note it points at,
        // here 0x20, the blue cymbal in lane 2.
        EXPECT_FLOAT_EQ(stripes[0]->transform()->localPosition().x, PadX(2)) << "on the activation note's lane";
        EXPECT_FLOAT_EQ(stripes[0]->transform()->localPosition().z, 0.6f * kNoteSpeed);
        engine::Color colour = palette_->drumNoteCymBlue;
        colour.a = 0.75f;
        EXPECT_EQ(renderer.activationRenderers[0]->color, colour);
    }
}

// These tests call Show on a note object directly, without a renderer, so lane, position and
// star-power look are given by hand.
class DrumNoteLookTest : public ::testing::Test {
protected:
    DrumNoteLookTest()
        : palette_(DistinctPalette()),
          sprites_(zanvel::DrumNoteSprites::FromAtlas(zanvel::SpriteAtlas::Shared("highway"))) {
        // The animation frame is shared by all notes and kept between tests, so it is put back to
        // the start to make the sprites comparable.
        zanvel::NoteAnimator::noteFrame = 0;
    }

    zanvel::DrumsNoteContainer& Make() {
        engine::GameObject* object = zanvel::DrumsNoteContainer::Create(sprites_, 0);
        auto* container = object->GetComponent<zanvel::DrumsNoteContainer>();
        container->SetPalette(palette_.get());
        // With a base scale of 1, the scale read from the transform is the note's own factor, such
        // as 0.85 for a ghost.
        container->SetBaseScale(glm::vec3(1));
        return *container;
    }

    // Sprites are told apart by their rectangle, and a layer with no sprite matches nothing.
    static bool Shows(const engine::SpriteRenderer* layer, const engine::Sprite& sprite) {
        return layer->sprite && layer->sprite->rect() == sprite.rect();
    }

    engine::TestDriver driver_;
    std::unique_ptr<NoteColorPalette> palette_;
    zanvel::DrumNoteSprites sprites_;
};

TEST_F(DrumNoteLookTest, PadKindsDynamicsAndStarPowerPickTheirSpritesColoursAndSize) {
    using S = zanvel::DrumNoteSprites;
    using Member = engine::Color NoteColorPalette::*;
    const NoteFlags ghost = NoteFlags::DRUMS_GHOST, accent = NoteFlags::DRUMS_ACCENT;
    // One row is one call of Show. The first fields are its input, and those from head on are the
    // expected result.
    struct Case {
        const char* name;
        std::uint16_t mask;
        int lane;
        NoteFlags flags;
        bool dynamicsHidden, squareToms, look;
        engine::Sprite S::*head;
        engine::Sprite S::*body;
        Member bodyColour;  // null: the lane's entry of the tom or cymbal colours
        float scale;
        bool accentOverlay;
    };
    // Three rules meet here: hiding the dynamics turns a ghost back into a plain note, square
    // shapes replace the round tom ones but keep the ghost size, and the star-power look changes
    // the body colour without touching the shape. The kick ignores the ghost flag.
    const Case cases[] = {
        {"plain snare", 0x01, 0, NoteFlags::NONE, false, false, false, &S::tomHead, &S::tomBody, nullptr, 1, false},
        {"ghost snare", 0x01, 0, ghost, false, false, false, &S::tomGhostHead, &S::tomGhostBody, nullptr, 0.85f, false},
        {"ghost snare, dynamics hidden", 0x01, 0, ghost, true, false, false, &S::tomHead, &S::tomBody, nullptr, 1, false},
        {"accent tom", 0x04, 2, accent, false, false, false, &S::tomHead, &S::tomBody, nullptr, 1, true},
        {"square tom", 0x02, 1, NoteFlags::NONE, false, true, false, &S::squareHead, &S::squareBody, nullptr, 1, false},
        {"ghost square tom", 0x02, 1, ghost, false, true, false, &S::squareGhostHead, &S::squareGhostBody, nullptr, 0.85f, false},
        {"cymbal", 0x40, 3, NoteFlags::NONE, false, false, false, &S::cymHead, &S::cymBody, nullptr, 1, false},
        {"ghost cymbal", 0x10, 1, ghost, false, false, false, &S::cymGhostHead, &S::cymGhostBody, nullptr, 0.85f, false},
        {"accent green cymbal, star-power look", 0x40, 3, accent, false, false, true, &S::cymHead, &S::cymBody,
         &NoteColorPalette::drumNoteCymSpActive, 1, true},
        {"tom under the star-power look", 0x08, 3, NoteFlags::NONE, false, false, true, &S::tomHead, &S::tomBody,
         &NoteColorPalette::drumNoteTomSpActive, 1, false},
        {"kick", 0x80, 4, NoteFlags::NONE, false, false, false, &S::kickHead, &S::kickBody, &NoteColorPalette::drumNoteKick, 1, false},
        {"a kick never shrinks for a ghost flag", 0x80, 4, ghost, false, false, false, &S::kickHead, &S::kickBody,
         &NoteColorPalette::drumNoteKick, 1, false},
        {"star-power kick", 0x80, 4, NoteFlags::STAR_POWER, false, false, true, &S::kickHead, &S::kickBody,
         &NoteColorPalette::drumNoteKickSpPhraseActive, 1, false},
    };
    // Kicks are sorted on a layer of their own, so the layer expected below depends on the lane.
    const int kickLayer = engine::SortingLayer::NameToID(zanvel::HighwayTuning::SortingLayerKickOpen);
    const int notesLayer = engine::SortingLayer::NameToID(zanvel::HighwayTuning::SortingLayerNotes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps the sprites, scale and overlay of the row before out of
        // the result.
        zanvel::DrumsNoteContainer& note = Make();
        note.dynamicsHidden = c.dynamicsHidden;
        note.squareToms = c.squareToms;
        // 0x70 covers the three cymbal bits. The flag is added for them so that the note's mask
        // and flags agree, as in {0x40, accent}, which becomes an accented cymbal.
        const zanvel::Note shown = MakeNote(c.mask, c.flags | (c.mask & 0x70 ? NoteFlags::DRUMS_CYMBAL : NoteFlags::NONE));
        note.Show({0.25f, 0, 2}, c.lane, shown, c.look, false);
        EXPECT_TRUE(Shows(note.head, sprites_.*c.head));
        EXPECT_TRUE(Shows(note.body, sprites_.*c.body));
        const auto lane = static_cast<std::size_t>(c.lane);
        // The low four bits are toms and the rest of the pads cymbals. The colour lists are
        // indexed by pad, so lane 4 must not be looked up; the kick rows name their body colour
        // and never use this white.
        const engine::Color laneColour = c.lane < 4 ? ((c.mask & 0x0F) ? palette_->drumNoteTomColors[lane] : palette_->drumNoteCymColors[lane])
                                                    : engine::Color(1);
        EXPECT_EQ(note.body->color, c.bodyColour ? (*palette_).*c.bodyColour : laneColour);
        EXPECT_FLOAT_EQ(note.transform()->localScale().x, c.scale);
        // An accent is recognised by an overlay sprite at sorting order 1. The lane test leaves
        // the kick rows out of this check.
        EXPECT_EQ(note.overlay->sprite.has_value() && note.overlay->sortingOrder == 1 && c.lane != 4, c.accentOverlay);
        EXPECT_EQ(note.sortingGroup->sortingLayerID, c.lane == 4 ? kickLayer : notesLayer);
        // A ghost's head is also drawn at alpha 0.85, the same number as its scale, so the scale
        // column tells which rows are ghosts.
        EXPECT_EQ(note.head->color.a, c.scale < 1 ? 0.85f : 1.0f);
    }
}

TEST_F(DrumNoteLookTest, TheFillsActivationNoteShinesDoubleWhileStarPowerCanBeActivated) {
    zanvel::DrumsNoteContainer& note = Make();
    const zanvel::Note activation = MakeNote(0x02, NoteFlags::DRUM_ACTIVATION);
    // The look is a field that stays until it is changed, so it has to be set before each Show
    // that depends on it.
    note.activationLook = true;
    note.Show({}, 1, activation, false, false);
    const engine::Color tom = palette_->drumNoteTomColors[1];
    // All four channels are doubled, alpha included, and the result is not clamped to 1.
    EXPECT_EQ(note.body->color, (engine::Color{tom.r * 2, tom.g * 2, tom.b * 2, 2}));
    const engine::Color active = palette_->drumNoteTomSpActive;
    // The head changes colour as well: it takes the star-power tom colour doubled, while the body
    // keeps its lane's colour.
    EXPECT_EQ(note.head->color, (engine::Color{active.r * 2, active.g * 2, active.b * 2, 2}));
    // Once star power is on, the next frame draws it as any other note.
    note.activationLook = false;
    // The note still has its activation flag here. With the look off the flag alone has no effect,
    // and the head goes back to white.
    note.Show({}, 1, activation, true, false);
    EXPECT_EQ(note.body->color, palette_->drumNoteTomSpActive);
    EXPECT_EQ(note.head->color, engine::Color(1));
    // A kick never takes the activation look.
    note.activationLook = true;
    // Both the look and the flag are set, so the lane is what keeps the kick in its normal colour.
    note.Show({}, 4, MakeNote(0x80, NoteFlags::DRUM_ACTIVATION), false, false);
    EXPECT_EQ(note.body->color, palette_->drumNoteKick);
}

}  // namespace
}  // namespace highwaytest
