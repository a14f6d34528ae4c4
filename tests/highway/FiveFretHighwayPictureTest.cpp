// The five-fret highway on screen under the offscreen GL context: notes where the camera and their
// time put them, in their lane colours or the star-power colour, held tails that start at the
// strike line, beat lines at the beat times, and the far end fading out. Each picture is also
// written to the build folder (five-fret-highway-*.png), to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "charts/BeatGrid.h"
#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/GameplayHighways.h"
#include "highway/BeatRenderer.h"
#include "highway/GuitarNoteRenderer.h"
#include "highway/HighwayTuning.h"
#include "highway/MusicVideo.h"
#include "render/Camera.h"
#include "render/PngWriter.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestVideoClip.h"

namespace highwaytest {
namespace {

using zanvel::HighwayTuning::FiveFretLanes;
// The lanes lie mirrored around x = 0, so the first and last are -2 * firstNoteXPos apart, with
// laneCount - 1 gaps between them. Five lanes starting at -0.8, for example, would give 1.6 / 4 =
// 0.4.
constexpr float kSpacing = -2 * FiveFretLanes.firstNoteXPos / (FiveFretLanes.laneCount - 1);
// Seconds ahead times this gives a depth: 0.5 s is 3.5 units. Make sets no speed on the highway,
// so the expected depths hold only while the highway itself runs at 7.
constexpr float kNoteSpeed = 7;  // a new profile's note speed

float LaneX(int lane) { return FiveFretLanes.firstNoteXPos + kSpacing * static_cast<float>(lane); }

// A test calls Make once, sets now_ or starPowerLook_, takes a Picture and then reads colours with
// At. The highway reads both fields through callbacks, so a change needs no rebuilding.
class FiveFretHighwayPicture : public ::testing::Test {
protected:
    FiveFretHighwayPicture() : driver_(engine::TestDriverOptions{.window = true, .width = 640, .height = 360}) {
        testsupport::RegisterGameSettingsOnce();
    }

    // The source gets only the addresses of the notes and the grid, so both must stay alive while
    // frames are drawn; the tests keep them as locals.
    zanvel::GameplayHighways::Highway& Make(const zanvel::NoteList& notes, const zanvel::BeatGrid* grid = nullptr) {
        auto* highways = engine::GameObject::Create(zanvel::GameplayHighways::ObjectName)->AddComponent<zanvel::GameplayHighways>();
        zanvel::GameplayHighways::Source source;
        source.notes = &notes;
        source.beatGrid = grid;
        source.drawTime = [this] { return now_; };
        zanvel::GameplayHighways::Highway& highway = highways->AddHighway(source, 0);
        // The cast is unchecked and relies on the note renderer here being a GuitarNoteRenderer.
        // The look is hooked up before the first step, so those frames already read it.
        static_cast<zanvel::GuitarNoteRenderer*>(highway.notes)->starPowerLook = [this] { return starPowerLook_; };
        driver_.Step(2);
        return highway;
    }

    // Keeps the frame in frame_ for later At calls and returns a copy. Tests change now_ right
    // before calling this, so the screenshot has to draw anew. A repeated name would overwrite the
    // earlier PNG.
    engine::CapturedFrame Picture(const std::string& name) {
        frame_ = driver_.Screenshot();
        engine::Image image(frame_.width, frame_.height);
        image.pixels = frame_.rgba;
        engine::WritePng(std::filesystem::path(ZANVEL_BINARY_DIR) / ("five-fret-highway-" + name + ".png"), image);
        return frame_;
    }

    // The colour where a point of the highway's space shows on the last picture.
    testsupport::Rgb At(const zanvel::GameplayHighways::Highway& highway, glm::vec3 point) const {
        const glm::vec3 screen = highway.camera->WorldToScreenPoint(point, frame_.width, frame_.height);
        // Screen y counts up from the bottom while frame rows count down from the top: in a
        // 360-pixel frame, y = 0 is row 359. Points must project inside the frame.
        return testsupport::At(frame_, static_cast<int>(screen.x), frame_.height - 1 - static_cast<int>(screen.y));
    }

    static int Brightness(testsupport::Rgb c) { return c.r + c.g + c.b; }

    engine::TestDriver driver_;
    engine::CapturedFrame frame_;
    double now_ = 0;
    bool starPowerLook_ = false;
};

TEST_F(FiveFretHighwayPicture, ANoteShowsInItsLaneColourWhereTheCameraPutsItsTime) {
    // Green at 0.5 s, red at 0.8 s and blue at 0.3 s; the picture is taken at 0.1 s.
    const zanvel::NoteList notes = MakeNotes({{0.3f, 0, 8}, {0.5f, 0, 1}, {0.8f, 0, 2}});
    auto& highway = Make(notes);
    now_ = 0.1;
    Picture("lanes");
    struct Case {
        int lane;
        float time;
        int dominant;  // 0 red, 1 green, 2 blue
    };
    for (const Case c : {Case{0, 0.5f, 1}, Case{1, 0.8f, 0}, Case{3, 0.3f, 2}}) {
        // With now_ at 0.1 the depths are 2.8 for green, 4.9 for red and 1.4 for blue.
        const float depth = (c.time - static_cast<float>(now_)) * kNoteSpeed;
        // The 0.12 steps off the lane centre onto the coloured body, clear of the button in the
        // middle of the gem.
        const testsupport::Rgb colour = At(highway, {LaneX(c.lane) + 0.12f, 0, depth});
        const int channels[] = {colour.r, colour.g, colour.b};
        for (int other = 0; other < 3; ++other) {
            if (other == c.dominant) continue;
            EXPECT_GT(channels[c.dominant], channels[other] + 60) << "lane " << c.lane << " at depth " << depth;
        }
        // Further out along the lane the note is not there.
        const testsupport::Rgb empty = At(highway, {LaneX(c.lane) + 0.12f, 0, depth + 1.2f});
        const int emptyChannels[] = {empty.r, empty.g, empty.b};
        // Each sampled lane holds one note, so 1.2 units further on the note's own channel must
        // drop.
        EXPECT_LT(emptyChannels[c.dominant], channels[c.dominant] - 60) << "lane " << c.lane << " 1.2 units further out";
    }
}

TEST_F(FiveFretHighwayPicture, UnderTheStarPowerLookANoteTakesTheStarPowerColour) {
    const zanvel::NoteList notes = MakeNotes({{0.5f, 0, 2}});
    auto& highway = Make(notes);
    const glm::vec3 body{LaneX(1) + 0.12f, 0, 0.5f * kNoteSpeed};
    // One highway serves both passes. The plain picture comes first, so the second shows that a
    // highway already built changes colour when the look turns on.
    for (const bool look : {false, true}) {
        starPowerLook_ = look;
        Picture(look ? "star-power" : "no-star-power");
        const testsupport::Rgb colour = At(highway, body);
        if (look) {
            EXPECT_GT(colour.b, colour.r + 60) << "the star-power colour (cyan) replaces red";
            EXPECT_GT(colour.g, colour.r + 60) << "the star-power colour (cyan) replaces red";
        } else {
            EXPECT_GT(colour.r, colour.b + 60) << "a red note";
        }
    }
}

TEST_F(FiveFretHighwayPicture, AHeldTailStartsAtTheStrikeLineAndEndsWithTheNote) {
    // A green sustain of two seconds from 0, held at 1.5 s: half a second (3.5 units) is left, and the
    // player has shortened the held note's length to that as it played.
    zanvel::NoteList notes = MakeNotes({{0.0f, 2.0f, 1}});
    zanvel::Note& note = *notes[0];
    note.hit = true;
    note.sustaining = true;
    note.length = 0.5f;
    auto& highway = Make(notes);
    // No player runs in this test, so the list of held notes is filled by hand.
    highway.notes->heldSustains = {&note};
    now_ = 1.5;
    driver_.Step();
    Picture("held-tail");
    const float x = LaneX(0);
    // A depth, not a time: 1.5 lies inside the tail, which covers 0 to 3.5.
    const testsupport::Rgb onTail = At(highway, {x, 0, 1.5f});
    EXPECT_GT(onTail.g, onTail.r + 60) << "the green tail runs from the strike line";
    EXPECT_GT(onTail.g, onTail.b + 60);
    // One point lies 0.4 units before the strike line, the other at 4.1, which is 0.6 past the
    // tail's end.
    for (const float depth : {-0.4f, 0.5f * kNoteSpeed + 0.6f}) {
        const testsupport::Rgb off = At(highway, {x, 0, depth});
        EXPECT_LT(off.g, onTail.g - 60) << "no tail at depth " << depth;
    }
}

TEST_F(FiveFretHighwayPicture, BeatLinesSitAtTheBeatTimes) {
    zanvel::BeatGrid grid;
    // The two lists run in parallel, one kind for each time. At song time 0 the lines lie at 1.75,
    // 3.5, 5.25 and 7 units, before the lift is added.
    grid.lineTimes = {0.25f, 0.5f, 0.75f, 1.0f};
    grid.lineKinds = {zanvel::BeatLineKind::MEASURE, zanvel::BeatLineKind::BEAT_STRONG, zanvel::BeatLineKind::BEAT_WEAK,
                      zanvel::BeatLineKind::MEASURE};
    const zanvel::NoteList notes = MakeNotes({{2.0f, 0, 16}});
    auto& highway = Make(notes, &grid);
    Picture("beat-lines");
    const float lift = highway.root->GetComponent<zanvel::BeatRenderer>()->lineLift;
    for (std::size_t i = 0; i < 3; ++i) {
        const float z = grid.lineTimes[i] * kNoteSpeed + lift;
        const int line = Brightness(At(highway, {LaneX(1) + 0.25f, 0, z}));
        // Half of the 0.25 s gap, 0.875 units, lands midway between two lines. The fourth line is
        // not sampled itself but bounds the gap after the third.
        const int between = Brightness(At(highway, {LaneX(1) + 0.25f, 0, z + 0.5f * 0.25f * kNoteSpeed}));
        EXPECT_GT(line, between + 90) << "the line of beat " << i << " at depth " << z;
    }
}

TEST_F(FiveFretHighwayPicture, TheFarEndFadesOut) {
    // The same green note near the strike line and near the far limit.
    const float far = zanvel::HighwayTuning::farLimit;
    // Dividing a depth by the speed gives the time that puts a note there while now_ is 0: 2 / 7 s
    // comes back as 2 units.
    const zanvel::NoteList notes = MakeNotes({{2.0f / kNoteSpeed, 0, 1}, {(far - 0.3f) / kNoteSpeed, 0, 1}});
    auto& highway = Make(notes);
    Picture("far-fade");
    const testsupport::Rgb near = At(highway, {LaneX(0) + 0.12f, 0, 2.0f});
    const testsupport::Rgb distant = At(highway, {LaneX(0) + 0.12f, 0, far - 0.3f});
    EXPECT_GT(near.g, distant.g + 100) << "a note near the far limit has all but faded";
    // The surface reaches the far limit, half faded one unit before it.
    const int surfaceNear = Brightness(At(highway, {0.25f, 0, 3.0f}));
    const int surfaceFading = Brightness(At(highway, {0.25f, 0, far - 1.0f}));
    const int beyond = Brightness(At(highway, {0.25f, 0, far + 0.5f}));
    // Whole-number form of "below three quarters": a near brightness of 120 needs a fading one
    // below 90.
    EXPECT_LT(surfaceFading * 4, surfaceNear * 3) << "the surface fades towards the far limit";
    EXPECT_GT(surfaceFading, beyond + 8) << "the surface reaches on to the far limit";
}

TEST_F(FiveFretHighwayPicture, ASongVideoPlaysBehindTheHighwayInStepWithTheSong) {
    testsupport::TempDir song("video-song");
    testsupport::WriteTestClip(song.path() / "Video.mp4", 20, 10);
    // An empty list, so the lane sample below meets the highway itself and not a note.
    const zanvel::NoteList notes;
    auto& highway = Make(notes);
    auto* video = engine::GameObject::Create("Music Video")->AddComponent<zanvel::MusicVideo>();
    video->songTime = [this] { return now_; };
    video->coveredCamera = highway.camera;
    zanvel::MusicVideo::Request request;
    request.songFolder = song.path();
    ASSERT_TRUE(video->LoadVideo(request));

    // Both times sit mid-frame at ten frames a second, so rounding cannot tip them into a
    // neighbour: 0.95 s expects the frame from 0.9 s, number 9.
    for (const double time : {0.05, 0.95}) {
        now_ = time;
        const double expected = std::floor(time * 10) / 10;
        // The wanted frame may take several steps to show, so this keeps stepping until it does or
        // 20 seconds pass.
        ASSERT_TRUE(driver_.StepUntilWithin([&] { return video->showing() && std::abs(video->player().shownTime() - expected) < 1e-6; },
                                            std::chrono::seconds(20)));
        const engine::CapturedFrame frame = Picture("video-" + std::to_string(static_cast<int>(time * 100)));
        const testsupport::Rgb corner = testsupport::At(frame, 20, 20);
        const engine::Color32 wanted = testsupport::ClipFrameColour(static_cast<int>(std::lround(expected * 10)));
        EXPECT_TRUE(testsupport::ColoursClose({corner.r, corner.g, corner.b, 255}, wanted)) << "the video's picture at " << time << " s";
        const testsupport::Rgb lane = At(highway, {LaneX(2), 0, 2});
        EXPECT_FALSE(testsupport::ColoursClose({lane.r, lane.g, lane.b, 255}, wanted)) << "the highway draws over the video";
    }
}

}  // namespace
}  // namespace highwaytest
