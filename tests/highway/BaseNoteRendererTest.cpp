// Note placement on the highway: lanes, the left-handed flip, depth over time, the visible window's
// edges, gem sizes, the chaos flip, stripes of timed sections, and the scan's start index.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighwayTuning.h"
#include "highway/TrackFadeManager.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

using zanvel::NoteList;

// Tests get a highway from Make, advance it with driver_.Step and read the pool back. Make leaves
// the first frame to the test, so fields such as drawAtLookAheadEdge can still be set before
// anything is drawn.
class BaseNoteRendererTest : public ::testing::Test {
protected:
    // The settings have to be registered first, since TearDown and the gem size test go through
    // the GameSettings::gemSize pointer.
    void SetUp() override { testsupport::RegisterGameSettingsOnce(); }
    void TearDown() override {
        // The gem size and the chaos function are statics that outlive the fixture, so a test that
        // changes them would otherwise pass its values on to the next one.
        zanvel::GameSettings::gemSize->Reset();
        zanvel::BaseNoteRenderer::chaosMode = [] { return false; };
    }

    // A highway with the five-fret layout, far limit 7 and note speed 7 (so one second of look-ahead).
    LaneBitNoteRenderer& Make(const NoteList& list, int poolSize = 16, bool lefty = false) {
        profile_.noteSpeed.SetCurrentValue(7);
        profile_.leftyFlip.SetCurrentValue(lefty ? 1 : 0);
        engine::GameObject* highway = engine::GameObject::Create("Highway");
        auto* fades = highway->AddComponent<zanvel::TrackFadeManager>();
        // At note speed 7 this near limit lies 0.7 / 7 = 0.1 s behind the strike line, a figure
        // the start index test counts on.
        fades->near = -0.7f;
        fades->far = 7.0f;
        fades->fadeDistance = 1.0f;
        auto* renderer = highway->AddComponent<LaneBitNoteRenderer>();
        renderer->laneCount = zanvel::HighwayTuning::FiveFretLanes.laneCount;
        renderer->firstNoteXPos = zanvel::HighwayTuning::FiveFretLanes.firstNoteXPos;
        renderer->poolSize = poolSize;
        // Only the address is kept, so the caller's list has to live for as long as the renderer
        // is stepped.
        renderer->notes = &list;
        renderer->profile = &profile_;
        // The clock is read through the fixture, so a test moves the song by assigning now_ and
        // stepping again, without building a new highway.
        renderer->noteTime = [this] { return now_; };
        renderer->noteTemplate = [] {
            engine::GameObject* note = engine::GameObject::Create("Note");
            note->AddComponent<RecordingNoteObject>();
            return note;
        };
        return *renderer;
    }

    // The positions of the active pool objects, in pool order.
    static std::vector<glm::vec3> Shown(const LaneBitNoteRenderer& renderer) {
        std::vector<glm::vec3> positions;
        // Tests read entry 0 as the earliest note drawn, which holds because pool objects are
        // handed out in note order.
        for (engine::GameObject* object : renderer.poolObjects) {
            if (object->activeSelf()) positions.push_back(object->transform()->localPosition());
        }
        return positions;
    }

    engine::TestDriver driver_;
    zanvel::PlayerProfile profile_{-1, ""};
    double now_ = 0;
};

TEST_F(BaseNoteRendererTest, LanesRunAcrossTheHighwayAndTheLeftyFlipMirrorsThem) {
    // The notes share one time and have one mask bit each, so bit 0 to bit 4 stand for lanes 0 to
    // 4, and pool order is lane order.
    const NoteList list = MakeNotes({{0.5f, 0, 1}, {0.5f, 0, 2}, {0.5f, 0, 4}, {0.5f, 0, 8}, {0.5f, 0, 16}});
    for (const bool lefty : {false, true}) {
        LaneBitNoteRenderer& renderer = Make(list, 16, lefty);
        driver_.Step();
        const std::vector<glm::vec3> shown = Shown(renderer);
        ASSERT_EQ(shown.size(), 5u);
        // Five lanes from -1 to 1 lie 0.5 apart. The flip negates x, so lane 0 moves from -1 to 1
        // while lane 2 stays at 0.
        const float expected[] = {-1, -0.5f, 0, 0.5f, 1};
        for (int lane = 0; lane < 5; ++lane) {
            EXPECT_FLOAT_EQ(shown[static_cast<size_t>(lane)].x, lefty ? -expected[lane] : expected[lane]) << "lefty " << lefty;
        }
        // Both passes share profile_, so the first highway is destroyed and a frame is run before
        // Make changes the flip.
        engine::Object::Destroy(renderer.gameObject());
        driver_.Step();
    }
}

TEST_F(BaseNoteRendererTest, DepthIsTheTimeToWaitTimesTheNoteSpeed) {
    // With the clock at 2.0 the second note is (3 - 2) * 7 = 7 units out, exactly the far limit,
    // and is left out. At 2.05 it is 0.95 * 7 = 6.65 units out and appears.
    const NoteList list = MakeNotes({{2.0f}, {3.0f}});
    LaneBitNoteRenderer& renderer = Make(list);
    now_ = 2.0;
    driver_.Step();
    std::vector<glm::vec3> shown = Shown(renderer);
    ASSERT_EQ(shown.size(), 1u) << "the note a second later sits exactly at the look-ahead edge";
    EXPECT_FLOAT_EQ(shown[0].z, zanvel::HighwayTuning::strikeLinePosition) << "due now: on the strike line";
    now_ = 2.05;
    driver_.Step();
    shown = Shown(renderer);
    ASSERT_EQ(shown.size(), 2u);
    // The first note is at (2 - 2.05) * 7 = -0.35, still in front of the near limit of -0.7, so
    // passing the strike line alone does not hide it.
    EXPECT_NEAR(shown[0].z, -0.35f, 1e-5f) << "just passed: behind the strike line, before the near limit";
    EXPECT_NEAR(shown[1].z, 6.65f, 1e-5f) << "one second later is note speed units further out";
}

TEST_F(BaseNoteRendererTest, TheLookAheadEdgeIsExclusiveUnlessTheKindDrawsAtIt) {
    // The clock stays at 0 and the look-ahead is 7 / 7 = 1 s, so the second note falls exactly on
    // the edge. These times have exact binary values, so rounding cannot push it to either side.
    const NoteList list = MakeNotes({{0.25f}, {1.0f}});
    for (const bool atEdge : {false, true}) {
        LaneBitNoteRenderer& renderer = Make(list);
        renderer.drawAtLookAheadEdge = atEdge;
        driver_.Step();
        EXPECT_FLOAT_EQ(renderer.lookAheadTime, 1.0f);
        EXPECT_EQ(Shown(renderer).size(), atEdge ? 2u : 1u) << "drawing at the edge: " << atEdge;
        engine::Object::Destroy(renderer.gameObject());
        driver_.Step();
    }
}

TEST_F(BaseNoteRendererTest, GemSizeScalesThePoolZeroHidesAndNegativeMirrors) {
    struct Case {
        int gemSize;
        float scale;
    };
    // The setting is a percentage: 250 gives a scale of 2.5, and -100 gives -1, which mirrors the
    // gem in x and y.
    for (const Case c : {Case{100, 1.0f}, Case{0, 0.0f}, Case{-100, -1.0f}, Case{250, 2.5f}}) {
        zanvel::GameSettings::gemSize->SetCurrentValue(c.gemSize);
        const NoteList list = MakeNotes({{0.5f}});
        LaneBitNoteRenderer& renderer = Make(list, 4);
        driver_.Step();
        // One note is drawn but all four objects are checked, because the size belongs to the
        // whole pool and not just to the objects in use.
        for (engine::GameObject* object : renderer.poolObjects) {
            const glm::vec3 scale = object->transform()->localScale();
            EXPECT_FLOAT_EQ(scale.x, c.scale) << c.gemSize;
            EXPECT_FLOAT_EQ(scale.y, c.scale) << c.gemSize;
            EXPECT_FLOAT_EQ(scale.z, 0.0f);
            // The note object is told the same scale as its transform has, so a kind that resizes
            // itself can start from it.
            EXPECT_EQ(object->GetComponent<RecordingNoteObject>()->baseScale, scale);
        }
        engine::Object::Destroy(renderer.gameObject());
        driver_.Step();
    }
}

TEST_F(BaseNoteRendererTest, ChaosModeFlipsAboutHalfThePoolForGood) {
    zanvel::BaseNoteRenderer::chaosMode = [] { return true; };
    // The fixed seed makes the count repeatable. For 500 even chances the mean is 250 and the
    // standard deviation about 11, so the bounds of 200 and 300 are more than four deviations
    // away.
    engine::Random::InitState(1234);
    const NoteList list = MakeNotes({{0.5f}});
    LaneBitNoteRenderer& renderer = Make(list, 500);
    driver_.Step();
    int flipped = 0;
    for (engine::GameObject* object : renderer.poolObjects) flipped += object->transform()->localScale().y < 0 ? 1 : 0;
    EXPECT_GT(flipped, 200);
    EXPECT_LT(flipped, 300);
    zanvel::BaseNoteRenderer::chaosMode = [] { return false; };
    // The flip is drawn once for each object and then kept, so these frames must neither draw
    // again nor undo it.
    driver_.Step(3);
    int stillFlipped = 0;
    for (engine::GameObject* object : renderer.poolObjects) stillFlipped += object->transform()->localScale().y < 0 ? 1 : 0;
    EXPECT_EQ(stillFlipped, flipped) << "switching the mode later changes nothing";
}

TEST_F(BaseNoteRendererTest, ThePoolLimitsTheNotesDrawnAndEndedNotesMoveTheStartIndex) {
    std::vector<NoteSpec> specs;
    // The times run from 0 to 0.58 s, all inside the one-second window, so the pool of 8 is the
    // only thing that limits the first frame.
    for (int i = 0; i < 30; ++i) specs.push_back({0.02f * static_cast<float>(i)});
    const NoteList list = MakeNotes(specs);
    LaneBitNoteRenderer& renderer = Make(list, 8);
    driver_.Step();
    EXPECT_EQ(Shown(renderer).size(), 8u) << "a used-up pool stops the drawing";
    // The edge at 0.41 s falls midway between note 20 at 0.40 s and note 21 at 0.42 s, so float
    // rounding cannot change the index.
    now_ = 0.51;  // the back edge is 0.1 s behind: the 21 notes before 0.41 s have ended
    driver_.Step();
    EXPECT_EQ(renderer.firstActiveIndex, 21);
    EXPECT_EQ(Shown(renderer).size(), 8u);
    EXPECT_NEAR(Shown(renderer)[0].z, (0.42f - 0.51f) * 7, 1e-5f) << "drawing resumes at the first note not ended";
    // The clock goes back to 0 next. With the start index still at 21 the scan would pass over the
    // earlier notes, so it has to be reset first.
    renderer.Reset();
    now_ = 0;
    driver_.Step();
    EXPECT_EQ(renderer.firstActiveIndex, 0);
    EXPECT_FLOAT_EQ(Shown(renderer)[0].z, 0.0f) << "after a reset the scan starts from note 0 again";
}

TEST_F(BaseNoteRendererTest, ModChartProfilesPlaceNotesButKeepThemHidden) {
    const NoteList list = MakeNotes({{0.5f}});
    profile_.noteModifier = StrikeCore::Modifier::ModFull;
    LaneBitNoteRenderer& renderer = Make(list);
    driver_.Step();
    EXPECT_TRUE(renderer.hideNotes);
    EXPECT_TRUE(Shown(renderer).empty());
    // Shown lists active objects only, so the hidden note is read straight from the pool: 0.5 s *
    // 7 = 3.5.
    EXPECT_FLOAT_EQ(renderer.poolObjects[0]->transform()->localPosition().z, 3.5f);
}

// Timed sections for the stripe operations: (time, length) with a lane mask.
struct Section final : zanvel::TimedSpan {
    std::uint16_t mask = 1;
    std::uint16_t Mask() const override { return mask; }
};

std::vector<Section> Sections(std::initializer_list<std::tuple<float, float, std::uint16_t>> specs) {
    std::vector<Section> sections;
    for (const auto& [time, length, mask] : specs) {
        // Section has a virtual function and so is no aggregate, which is why its fields are
        // filled in one by one.
        Section section;
        section.time = time;
        section.length = length;
        section.mask = mask;
        sections.push_back(section);
    }
    return sections;
}

TEST_F(BaseNoteRendererTest, VisibleRangeKeepsAnOverlappingSectionThatIsStillOnScreen) {
    const NoteList list;
    LaneBitNoteRenderer& renderer = Make(list);
    driver_.Step();
    // The edges are set by hand after the step, and no other step follows, so the window stays at
    // 5 to 20 s for all the cases.
    renderer.backEdgeTime = 5;
    renderer.frontEdgeTime = 20;
    struct Case {
        const char* name;
        std::vector<Section> items;
        std::pair<int, int> range;
        int startAfter;
    };
    // The range holds the first and last visible index, or -1 and -1 for none. In the second case
    // the sections end at 1, 3, 7 and 31 s: the first two are behind 5 s, the last starts after 20
    // s, and index 2 alone remains.
    const Case cases[] = {
        // A long section still on screen and a short one that has ended: the start stays on the
        // long one, so it is drawn again next frame.
        {"long visible, short ended", Sections({{0, 10, 1}, {1, 0, 1}}), {0, 0}, 0},
        {"ended sections at the front move the start", Sections({{0, 1, 1}, {2, 1, 1}, {6, 1, 1}, {30, 1, 1}}), {2, 2}, 2},
        {"nothing visible", Sections({{0, 1, 1}, {25, 1, 1}}), {-1, -1}, 1},
        {"all visible", Sections({{4, 2, 1}, {6, 1, 2}, {19, 1, 4}}), {0, 2}, 0},
    };
    for (const Case& c : cases) {
        int start = 0;
        EXPECT_EQ(renderer.FindVisibleRange(&c.items, start), c.range) << c.name;
        EXPECT_EQ(start, c.startAfter) << c.name;
        // The start index is carried from frame to frame, so a second scan from the moved start
        // must find the same range.
        EXPECT_EQ(renderer.FindVisibleRange(&c.items, start), c.range) << c.name << ", called again";
    }
    int start = 0;
    // The cast gives the template its element type, which a bare nullptr cannot.
    EXPECT_EQ(renderer.FindVisibleRange(static_cast<const std::vector<Section>*>(nullptr), start), std::make_pair(-1, -1));
}

TEST_F(BaseNoteRendererTest, LaneMarkersStopWhenThePoolRunsOut) {
    const NoteList list;
    LaneBitNoteRenderer& renderer = Make(list);
    now_ = 1;
    driver_.Step();
    std::vector<engine::GameObject*> objects;
    std::vector<engine::SpriteRenderer*> stripes;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* stripe = engine::GameObject::Create("Stripe");
        // The stripes start inactive, so an active one later proves that it was drawn.
        stripe->SetActive(false);
        objects.push_back(stripe);
        stripes.push_back(stripe->AddComponent<engine::SpriteRenderer>());
    }
    // Bits are taken from the lowest up. The first section fills objects 0 and 1 for lanes 0 and
    // 1, and the second gets object 2 for lane 2 before the three objects run out, leaving lane 4
    // without a stripe.
    const std::vector<Section> items = Sections({{1.5f, 2, 0b00011}, {2, 1, 0b10100}});
    EXPECT_EQ(renderer.DrawLaneMarkers(&items, objects, stripes, 0, 1, 0), 3) << "two bits, then one of the next two";
    EXPECT_TRUE(objects[2]->activeSelf());
    // A stripe is as long as its section at note speed plus 0.25: 2 * 7 + 0.25 = 14.25.
    EXPECT_EQ(stripes[0]->size, glm::vec2(0.25f, 2 * 7 + 0.25f));
    EXPECT_FLOAT_EQ(stripes[0]->color.a, 0.75f);
    // The clock is at 1 s, so the section at 1.5 s starts at 0.5 * 7 = 3.5 and the one at 2 s at
    // 7.
    EXPECT_EQ(objects[1]->transform()->localPosition(), glm::vec3(-0.5f, 0, 3.5f));
    EXPECT_EQ(objects[2]->transform()->localPosition(), glm::vec3(0, 0, 7));
    // The last argument is the number of objects already used and the result is the new number, so
    // several calls can share one pool.
    EXPECT_EQ(renderer.DrawLaneMarkers(&items, objects, stripes, 0, 1, 2), 3) << "one free object, two bits: one stripe";
    EXPECT_EQ(renderer.DrawLaneMarkers(&items, objects, stripes, 1, 0, 1), 1) << "first after last draws nothing";
    // A null list gives 0, not the number passed in.
    EXPECT_EQ(renderer.DrawLaneMarkers(static_cast<const std::vector<Section>*>(nullptr), objects, stripes, 0, 1, 1), 0);
}

}  // namespace
}  // namespace highwaytest
