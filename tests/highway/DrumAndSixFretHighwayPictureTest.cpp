// The drum and six-fret highways on screen under the offscreen GL context: a kick bar across the
// pads and a cymbal in its lane where the camera puts their times, and a six-fret note of both rows
// in its two colours. Each picture is also written to the build folder (highway-*.png), to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/GameplayHighways.h"
#include "highway/HighwayTuning.h"
#include "render/Camera.h"
#include "render/PngWriter.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/PixelProbe.h"

namespace highwaytest {
namespace {

namespace tuning = zanvel::HighwayTuning;
using Kind = zanvel::GameplayHighways::Kind;
constexpr float kNoteSpeed = 7;  // a new profile's note speed

float LaneX(const tuning::LaneLayout& lanes, int lane) {
    return lanes.firstNoteXPos - 2 * lanes.firstNoteXPos / (lanes.laneCount - 1) * static_cast<float>(lane);
}

class DrumAndSixFretHighwayPicture : public ::testing::Test {
protected:
    DrumAndSixFretHighwayPicture() : driver_(engine::TestDriverOptions{.window = true, .width = 640, .height = 360}) {
        testsupport::RegisterGameSettingsOnce();
    }

    zanvel::GameplayHighways::Highway& Make(Kind kind, const zanvel::NoteList& notes) {
        auto* highways = engine::GameObject::Create(zanvel::GameplayHighways::ObjectName)->AddComponent<zanvel::GameplayHighways>();
        zanvel::GameplayHighways::Source source;
        source.kind = kind;
        source.notes = &notes;
        source.drawTime = [this] { return now_; };
        return highways->AddHighway(source, 0);
    }

    void Picture(const std::string& name) {
        driver_.Step(2);
        frame_ = driver_.Screenshot();
        engine::Image image(frame_.width, frame_.height);
        image.pixels = frame_.rgba;
        engine::WritePng(std::filesystem::path(ZANVEL_BINARY_DIR) / ("highway-" + name + ".png"), image);
    }

    testsupport::Rgb At(const zanvel::GameplayHighways::Highway& highway, glm::vec3 point) const {
        const glm::vec3 screen = highway.camera->WorldToScreenPoint(point, frame_.width, frame_.height);
        return testsupport::At(frame_, static_cast<int>(screen.x), frame_.height - 1 - static_cast<int>(screen.y));
    }

    // Whether a probed pixel shows a colour's hue: its strong channels clearly above its weak ones.
    static bool ShowsHue(testsupport::Rgb probe, engine::Color colour) {
        const float wanted[] = {colour.r, colour.g, colour.b};
        const int seen[] = {probe.r, probe.g, probe.b};
        bool any = false;
        for (int strong = 0; strong < 3; ++strong) {
            for (int weak = 0; weak < 3; ++weak) {
                if (wanted[strong] - wanted[weak] < 0.4f) continue;
                any = true;
                if (seen[strong] < seen[weak] + 40) return false;
            }
        }
        return any;
    }

    engine::TestDriver driver_;
    engine::CapturedFrame frame_;
    double now_ = 0;
};

TEST_F(DrumAndSixFretHighwayPicture, AKickBarCrossesThePadsAndACymbalStandsInItsLane) {
    // A kick at 0.4 s and a yellow cymbal (lane 1) at 0.8 s.
    zanvel::NoteList notes = MakeNotes({{0.4f, 0, 0x80}, {0.8f, 0, 0x10}});
    notes[1]->flags = zanvel::NoteFlags::DRUMS_CYMBAL;
    auto& highway = Make(Kind::Drums, notes);
    Picture("drums");
    const engine::Color kick = highway.palette->drumNoteKick;
    const float kickDepth = 0.4f * kNoteSpeed;
    for (const float x : {-0.85f, -0.5f, 0.0f, 0.5f, 0.85f}) {
        EXPECT_TRUE(ShowsHue(At(highway, {x, 0, kickDepth}), kick)) << "the kick bar at x " << x;
        EXPECT_FALSE(ShowsHue(At(highway, {x, 0, kickDepth + 0.8f}), kick)) << "nothing of the kick further out at x " << x;
    }
    const engine::Color cymbal = highway.palette->drumNoteCymYellow;
    const float cymbalDepth = 0.8f * kNoteSpeed;
    const float lane1 = LaneX(tuning::DrumLanes, 1);
    // The cymbal's body shows at its rim, beside its silver bell.
    EXPECT_TRUE(ShowsHue(At(highway, {lane1 - 0.2f, 0, cymbalDepth}), cymbal)) << "the yellow cymbal in lane 1";
    for (const int other : {0, 2, 3}) {
        EXPECT_FALSE(ShowsHue(At(highway, {LaneX(tuning::DrumLanes, other) - 0.2f, 0, cymbalDepth}), cymbal))
            << "no cymbal in lane " << other;
    }
}

TEST_F(DrumAndSixFretHighwayPicture, ASixFretNoteOfBothRowsShowsBothRowColours) {
    // Both left frets at 0.5 s: black left drawn red and white left drawn blue, to tell them apart.
    const zanvel::NoteList notes = MakeNotes({{0.5f, 0, 9}});
    auto& highway = Make(Kind::SixFret, notes);
    highway.palette->sixFretNoteColors[0] = {1.0f, 0.1f, 0.1f, 1};
    highway.palette->sixFretNoteColors[3] = {0.1f, 0.2f, 1.0f, 1};
    Picture("six-fret-both");
    const float x = LaneX(tuning::SixFretLanes, 0);
    const float depth = 0.5f * kNoteSpeed;
    EXPECT_TRUE(ShowsHue(At(highway, {x, 0, depth}), highway.palette->sixFretNoteColors[0])) << "the body in the black row's colour";
    // The overlay's rim sits at the gem's edge, 43 of its 300 pixels per unit out from the centre.
    const float rim = 43.0f / 300.0f;
    EXPECT_TRUE(ShowsHue(At(highway, {x + rim, 0, depth}), highway.palette->sixFretNoteColors[3])) << "the rim in the white row's colour";
    EXPECT_TRUE(ShowsHue(At(highway, {x - rim, 0, depth}), highway.palette->sixFretNoteColors[3]));
    EXPECT_FALSE(ShowsHue(At(highway, {LaneX(tuning::SixFretLanes, 1), 0, depth}), highway.palette->sixFretNoteColors[0]))
        << "one gem, in column 0 only";
}

}  // namespace
}  // namespace highwaytest
