// The neck of a five-fret highway and the pieces it moves: held, hit and released frets, sustains
// and star power on the neck (with recording frets), the fret button's head over time, the
// sprite-frame animator's passes, the drum pad's bounce and the open flame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "highway/FretAnimator.h"
#include "highway/NeckController.h"
#include "highway/OpenHitAnimator.h"
#include "highway/SpriteFrameAnimator.h"
#include "render/ParticleSystem.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "shell/GameSettings.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/highway/NeckTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

using zanvel::Note;

// Bit n of the mask stands for lane n, and mask 64 is used below for an open note. A length of 0
// means no sustain. Where a test passes *MakeNote(...) directly, the note dies at the end of that
// statement, so the neck may use it only during the call.
std::unique_ptr<Note> MakeNote(std::uint16_t mask, float length = 0) {
    return std::make_unique<Note>(1.0f, length, mask, zanvel::NoteType::Strum, zanvel::NoteFlags::NONE, 0u, 0);
}

// A NeckController wired by hand with five recording frets and one of each effect per lane, so a
// test can check both which calls reached a fret and which effects run.
class NeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        engine::GameObject* object = engine::GameObject::Create("Neck");
        neck_ = object->AddComponent<zanvel::NeckController>();
        // The lanes sit at x = -1, -0.5, 0, 0.5 and 1, symmetrical about the middle, so a
        // left-right flip maps each place onto another one.
        for (int lane = 0; lane < 5; ++lane) {
            engine::GameObject* fretObject = engine::GameObject::Create("Fret", object->transform());
            fretObject->transform()->SetLocalPosition({-1.0f + 0.5f * float(lane), 0, 0});
            fretObject->transform()->SetLocalScale({0.9f, 0.8f, 1});
            frets_.push_back(fretObject->AddComponent<RecordingFret>());
            // The same pointer goes into both lists: the neck drives the fret, and the fixture
            // reads its record.
            neck_->frets.push_back(frets_.back());
            // The last argument is the number of passes. Flames, lightning and flashes play once,
            // while sparks and sustains get -1 and run until they are stopped.
            neck_->hitFlameAnimators.push_back(MakeAnimator(object, "Flame", 4, 1));
            neck_->holdSparkAnimators.push_back(MakeAnimator(object, "Spark", 4, -1));
            neck_->sustainAnimators.push_back(MakeAnimator(object, "Sustain", 4, -1));
            neck_->lightningAnimators.push_back(MakeAnimator(object, "Lightning", 4, 1));
            neck_->spPhraseFlashAnimators.push_back(MakeAnimator(object, "Flash", 4, 1));
            neck_->noteParticles.push_back(engine::GameObject::Create("Burst", object->transform())->AddComponent<engine::ParticleSystem>());
            neck_->sustainParticles.push_back(engine::GameObject::Create("Stream", object->transform())->AddComponent<engine::ParticleSystem>());
        }
        // Puts the particle systems in a known stopped state, so that isPlaying later tells what
        // the neck started.
        for (engine::ParticleSystem* p : neck_->noteParticles) p->Stop();
        for (engine::ParticleSystem* p : neck_->sustainParticles) p->Stop();
        // The neck is given the palette's address, so the colours may be filled in afterwards, as
        // long as that happens before the step below.
        neck_->SetPalette(&palette_);
        palette_.strikerHitParticle = {1, 0.5f, 0, 1};
        palette_.strikerHitFlameSpActive = palette_.strikerHoldSparkSpActive = {0, 1, 1, 1};
        palette_.strikerHitFlame = palette_.strikerHoldSpark = {1, 0, 0, 1};
        palette_.strikerHitParticleSpActive = {0, 0.8f, 1, 1};
        driver_.Step();  // start: colours and the flames setting
    }
    // The flames setting is static and outlives the fixture. Without the reset, the test that
    // turns it off would affect those run after it.
    void TearDown() override { zanvel::GameSettings::flames->Reset(); }

    // Hands over the calls recorded since the last time and empties the record, so each check sees
    // only what is new. Asking twice for the same lane gives an empty list the second time. The
    // explicit clear is needed because a moved-from vector has no guaranteed content.
    std::vector<std::string> Calls(int lane) {
        std::vector<std::string> calls = std::move(frets_[static_cast<size_t>(lane)]->calls);
        frets_[static_cast<size_t>(lane)]->calls.clear();
        return calls;
    }

    engine::TestDriver driver_;
    zanvel::NoteColorPalette palette_;
    zanvel::NeckController* neck_ = nullptr;
    std::vector<RecordingFret*> frets_;
};

using CallList = std::vector<std::string>;

TEST_F(NeckTest, HeldFretsPressAndReleaseOnlyWhenTheMaskChanges) {
    neck_->ShowHeldFrets(0b00101);  // green and yellow
    EXPECT_EQ(Calls(0), CallList{"press"});
    EXPECT_EQ(Calls(2), CallList{"press"});
    EXPECT_EQ(Calls(1), CallList{});
    neck_->ShowHeldFrets(0b00101);
    EXPECT_EQ(Calls(0), CallList{}) << "an unchanged mask touches no fret";
    // From 00101 to 00110, lane 0 loses its bit and is released, lane 1 gains one and is pressed,
    // and lane 2 keeps its bit but still gets a press because the mask as a whole changed.
    neck_->ShowHeldFrets(0b00110);  // green let go, red pressed, yellow still held
    EXPECT_EQ(Calls(0), CallList{"release"});
    EXPECT_EQ(Calls(1), CallList{"press"});
    EXPECT_EQ(Calls(2), CallList{"press"}) << "a held fret is pressed again, never released";
    neck_->ShowHeldFrets(0);
    EXPECT_EQ(Calls(1), CallList{"release"});
    EXPECT_EQ(Calls(3), CallList{}) << "a fret never pressed is not released";
}

TEST_F(NeckTest, AHitPopsItsFretsAndPlaysTheirFlamesInTheLookOfTheMoment) {
    const auto chord = MakeNote(0b10001);  // green and orange
    // The second argument says that the note completed a star-power phrase, the third that star
    // power is active. Here only the third is set, so the colours change but no lightning plays.
    neck_->ShowNoteHit(*chord, false, true);
    EXPECT_EQ(Calls(0), CallList{"hit"});
    EXPECT_EQ(Calls(4), CallList{"hit"});
    EXPECT_EQ(Calls(2), CallList{});
    EXPECT_TRUE(neck_->hitFlameAnimators[0]->isPlaying());
    EXPECT_EQ(neck_->hitFlameAnimators[0]->renderer()->color, (engine::Color{0, 1, 1, 1})) << "the star-power colour";
    EXPECT_FALSE(neck_->hitFlameAnimators[2]->isPlaying());
    EXPECT_TRUE(neck_->noteParticles[4]->isPlaying()) << "a burst on a note without sustain";
    EXPECT_EQ(neck_->noteParticles[4]->startColor, palette_.strikerHitParticleSpActive);
    EXPECT_FALSE(neck_->holdSparkAnimators[0]->isPlaying());
    EXPECT_FALSE(neck_->lightningAnimators[0]->isPlaying()) << "no phrase completed";
}

// The length above 0 is what turns a hit into a sustain: the fret gets a different call, and the
// looping effects start in place of the burst.
TEST_F(NeckTest, ASustainHoldsItsFretAndEffectsUntilItEnds) {
    const auto sustain = MakeNote(0b00010, 1.5f);
    neck_->ShowNoteHit(*sustain, false, false);
    EXPECT_EQ(Calls(1), CallList{"hit sustain"});
    EXPECT_TRUE(frets_[1]->sustaining);
    EXPECT_TRUE(neck_->holdSparkAnimators[1]->isPlaying());
    EXPECT_TRUE(neck_->sustainAnimators[1]->isPlaying());
    EXPECT_TRUE(neck_->sustainParticles[1]->isPlaying());
    EXPECT_FALSE(neck_->noteParticles[1]->isPlaying()) << "a sustain streams instead of bursting";
    driver_.Step(30);
    EXPECT_TRUE(neck_->holdSparkAnimators[1]->isPlaying()) << "the spark loops while the sustain is held";

    // Takes a mask like a note does and ends only the lanes in it, whereas EndAllSustains below
    // needs none.
    neck_->EndSustain(0b00010);
    EXPECT_FALSE(frets_[1]->sustaining);
    EXPECT_FALSE(neck_->holdSparkAnimators[1]->isPlaying());
    EXPECT_FALSE(neck_->sustainAnimators[1]->isPlaying());
    EXPECT_FALSE(neck_->sustainParticles[1]->isPlaying());

    // Lanes 0 and 3 sustain together, which shows that ending all does not stop at the first lane.
    const auto two = MakeNote(0b01001, 1.0f);
    neck_->ShowNoteHit(*two, false, false);
    neck_->EndAllSustains();
    for (const int lane : {0, 3}) {
        EXPECT_FALSE(frets_[static_cast<size_t>(lane)]->sustaining) << "lane " << lane;
        EXPECT_FALSE(neck_->holdSparkAnimators[static_cast<size_t>(lane)]->isPlaying()) << "lane " << lane;
    }
}

TEST_F(NeckTest, AnOpenNoteHopsOnlyFreeFretsAndLightsTheMiddleForAPhrase) {
    neck_->ShowHeldFrets(0b00001);                      // green held
    neck_->ShowNoteHit(*MakeNote(0b01000, 1.0f), false, false);  // blue sustaining
    // Throws away the press on lane 0 and the sustained hit on lane 3, so the checks below see
    // only the open note.
    for (int lane = 0; lane < 5; ++lane) Calls(lane);
    // 64 is bit 6, outside the five fret bits 0 to 4, so no single lane is named. The hit goes to
    // the frets that are neither held nor sustaining.
    neck_->ShowNoteHit(*MakeNote(64), true, false);
    EXPECT_EQ(Calls(0), CallList{}) << "held";
    EXPECT_EQ(Calls(3), CallList{}) << "sustaining";
    for (const int lane : {1, 2, 4}) EXPECT_EQ(Calls(lane), CallList{"hit open"}) << "lane " << lane;
    // An open note has no lane of its own, so its phrase effects play on lane 2.
    EXPECT_TRUE(neck_->lightningAnimators[2]->isPlaying());
    EXPECT_TRUE(neck_->spPhraseFlashAnimators[2]->isPlaying());
    EXPECT_FALSE(neck_->lightningAnimators[0]->isPlaying());
}

TEST_F(NeckTest, WithFlamesOffAHitStillPopsItsFretAndAPhraseStillFlashes) {
    // The fixture's neck has already read the setting at its start, so the change is tested on a
    // second neck created afterwards.
    zanvel::GameSettings::flames->SetCurrentValue(0);
    driver_.Step();
    auto* neck = engine::GameObject::Create("Second Neck")->AddComponent<zanvel::NeckController>();
    // The lists hold pointers, so both necks share the same frets and effects and the calls still
    // land in the fixture's record. The particle, spark and sustain lists stay empty, and a hit
    // must cope with that.
    neck->frets = neck_->frets;
    neck->hitFlameAnimators = neck_->hitFlameAnimators;
    neck->lightningAnimators = neck_->lightningAnimators;
    neck->spPhraseFlashAnimators = neck_->spPhraseFlashAnimators;
    driver_.Step();
    // Guards the test's premise: with flames still on, the checks below would say nothing about
    // the setting.
    ASSERT_FALSE(neck->flamesEnabled);
    neck->ShowNoteHit(*MakeNote(0b00100), true, false);
    EXPECT_EQ(Calls(2), CallList{"hit"});
    EXPECT_FALSE(neck->hitFlameAnimators[2]->isPlaying());
    EXPECT_TRUE(neck->lightningAnimators[2]->isPlaying());
    EXPECT_TRUE(neck->spPhraseFlashAnimators[2]->isPlaying());
}

TEST_F(NeckTest, StarPowerRecoloursParticlesAndSparks) {
    neck_->SetStarPowerLook(true);
    for (int lane = 0; lane < 5; ++lane) {
        // The colour is changed on systems that are stopped, so the next effect to start already
        // has the right look.
        EXPECT_EQ(neck_->sustainParticles[static_cast<size_t>(lane)]->startColor, palette_.strikerHitParticleSpActive);
        EXPECT_EQ(neck_->holdSparkAnimators[static_cast<size_t>(lane)]->renderer()->color, (engine::Color{0, 1, 1, 1}));
    }
    neck_->SetStarPowerLook(false);
    EXPECT_EQ(neck_->noteParticles[0]->startColor, palette_.strikerHitParticle);
}

TEST_F(NeckTest, ABotsNeckHidesItsLightningAtPlaybackStartAndSweepsItsFrets) {
    neck_->playerIsBot = true;
    // No frame is stepped before the first check, so the first hit must come from this call
    // itself.
    neck_->OnPlaybackStart();
    EXPECT_EQ(Calls(0), CallList{"hit"}) << "the sweep starts at once with the first fret";
    EXPECT_EQ(Calls(1), CallList{});
    // The other four hits are due at 0.1, 0.2, 0.3 and 0.4 s. The extra 0.15 s leaves room for
    // frames that do not fall exactly on those times.
    driver_.StepSeconds(0.55);
    for (int lane = 1; lane < 5; ++lane) EXPECT_EQ(Calls(lane), CallList{"hit"}) << "lane " << lane << ", 0.1 s apart";
    // Only the renderers are switched off. The animators still accept Play, so code that asks
    // isPlaying behaves as it does on a player's neck.
    for (auto* lightning : neck_->lightningAnimators) EXPECT_FALSE(lightning->renderer()->enabled());
    neck_->ShowNoteHit(*MakeNote(1), true, false);
    EXPECT_TRUE(neck_->lightningAnimators[0]->isPlaying()) << "it still runs, unseen";
}

TEST_F(NeckTest, ALeftyFlipKeepsTheMiddleAndSwapsTheOuterButtons) {
    std::vector<glm::vec3> before;
    // Taken before the flip, since afterwards lane n must stand exactly where lane 4 - n stood:
    // lane 0 moves from x = -1 to x = 1.
    for (auto* fret : frets_) before.push_back(fret->transform()->localPosition());
    auto* firstFlame = neck_->hitFlameAnimators[0];
    neck_->ApplyLeftyFlip();
    for (int lane = 0; lane < 5; ++lane) {
        EXPECT_EQ(frets_[static_cast<size_t>(lane)]->transform()->localPosition(), before[static_cast<size_t>(4 - lane)]) << "lane " << lane;
        // The frets change places but not indices, so bit 0 of a mask still reaches the same fret
        // object. The effect list is turned round instead.
        EXPECT_EQ(neck_->frets[static_cast<size_t>(lane)], frets_[static_cast<size_t>(lane)]) << "the fret list keeps its order";
    }
    EXPECT_FLOAT_EQ(frets_[0]->transform()->localScale().x, -0.9f) << "mirrored";
    EXPECT_FLOAT_EQ(frets_[2]->transform()->localScale().x, 0.9f) << "the middle fret stays";
    EXPECT_EQ(neck_->hitFlameAnimators[4], firstFlame) << "the effects run the other way";
}

TEST_F(NeckTest, HiddenFretsShowNoEffects) {
    neck_->HideFrets();
    // A sustained note that completes a phrase asks for nearly every effect at once, and none of
    // those checked may start.
    neck_->ShowNoteHit(*MakeNote(0b00001, 1.0f), true, false);
    EXPECT_FALSE(neck_->hitFlameAnimators[0]->isPlaying()) << "an inactive effect never starts";
    EXPECT_FALSE(neck_->lightningAnimators[0]->isPlaying());
    EXPECT_FALSE(frets_[0]->gameObject()->activeSelf());
}

// With four sprites, step n has finished (n - 1) / 4 passes, rounded down: step 4 gives 0, step 5
// gives 1, step 9 gives 2 and step 41 gives 10. An animation therefore ends on the step after its
// last sprite, which keeps that sprite on screen for its full time.
TEST(SpriteFrameAnimator, PlaysItsPassesThenClears) {
    engine::TestDriver driver;
    struct Case {
        int loops;
        int frames;
        int shownAfter;  // frames stepped (each one frameTime long) before checking
        bool playing;
        int loopsDone;
    };
    for (const Case c : {Case{1, 4, 4, true, 0}, Case{1, 4, 5, false, 1}, Case{2, 4, 9, false, 2}, Case{-1, 4, 41, true, 10}}) {
        zanvel::SpriteFrameAnimator* animator = MakeAnimator(engine::GameObject::Create("Root"), "Animator", c.frames, c.loops);
        animator->frameTime = 0.01f;
        animator->Play();
        std::vector<float> shown;
        for (int step = 0; step < c.shownAfter; ++step) {
            // The small extra keeps rounding from leaving a step just short of one frame time.
            // Over 41 steps it adds up to far less than a further frame.
            animator->Advance(0.01f + 1e-6f);
            // -1 marks a step that left no sprite, a value the first sprite, at x = 0, cannot
            // have.
            shown.push_back(animator->renderer()->sprite ? animator->renderer()->sprite->rect().x : -1.0f);
        }
        EXPECT_EQ(animator->isPlaying(), c.playing) << c.loops << " loops after " << c.shownAfter;
        EXPECT_EQ(animator->loopsDone(), c.loopsDone) << c.loops << " loops after " << c.shownAfter;
        EXPECT_EQ(shown.front(), 0.0f) << "the first sprite comes first";
        EXPECT_EQ(animator->renderer()->sprite.has_value(), c.playing) << "a finished animation leaves no sprite";
    }
}

TEST(SpriteFrameAnimator, GuardsItsFramesAndItsTimeAndStartsOnlyWhenActive) {
    engine::TestDriver driver;
    engine::GameObject* root = engine::GameObject::Create("Root");
    zanvel::SpriteFrameAnimator* empty = MakeAnimator(root, "Empty", 0, -1);
    // Play comes first on purpose: with no sprites to index, it is the following Advance that must
    // end up stopped.
    empty->Play();
    empty->Advance(0.5f);
    EXPECT_FALSE(empty->isPlaying()) << "no sprites: stops rather than show one it lacks";

    zanvel::SpriteFrameAnimator* zero = MakeAnimator(root, "Zero", 3, -1);
    zero->frameTime = 0;
    zero->Play();
    // 0.055 s holds five whole steps of 0.01 s, and 5 mod 3 is 2. A frame time used as 0 would
    // never use up the elapsed time.
    zero->Advance(0.055f);  // a zero frame time steps at the default 0.01 s
    EXPECT_EQ(zero->frameIndex(), 3 - 1) << "five steps over three frames, looping";

    zanvel::SpriteFrameAnimator* long_ = MakeAnimator(root, "Long", 4, 1);
    long_->Play();
    long_->Advance(1.0f);  // a long frame skips frames and ends the pass
    EXPECT_FALSE(long_->isPlaying());

    zanvel::SpriteFrameAnimator* hidden = MakeAnimator(root, "Hidden", 4, 1);
    // Must come before Play, because the check is made when the animation is started.
    hidden->gameObject()->SetActive(false);
    hidden->Play();
    EXPECT_FALSE(hidden->isPlaying());
}

// Tests single fret buttons by calling Tick with chosen frame times. The driver steps only once,
// while a button is being built, so heights depend on the test's own numbers.
class FretButtonTest : public ::testing::Test {
protected:
    // Builds a button of the given animator type. The renderers and the palette are set before the
    // step, because the button's start takes its rest height from the head's local y, here 0.1.
    template <typename T>
    T* Make() {
        engine::GameObject* button = engine::GameObject::Create("Button");
        engine::GameObject* head = engine::GameObject::Create("Head", button->transform());
        head->transform()->SetLocalPosition({0, 0.1f, 0});
        auto* fret = button->AddComponent<T>();
        fret->headRenderer = head->AddComponent<engine::SpriteRenderer>();
        fret->headLightRenderer = engine::GameObject::Create("Light", head->transform())->AddComponent<engine::SpriteRenderer>();
        fret->baseRimRenderer = engine::GameObject::Create("Rim", button->transform())->AddComponent<engine::SpriteRenderer>();
        fret->SetPalette(&palette_);
        driver_.Step();
        return fret;
    }
    engine::TestDriver driver_;
    zanvel::NoteColorPalette palette_;
};

TEST_F(FretButtonTest, AHeldHitPopsThenFallsToRestAndOnAtDoubleSpeedToPressed) {
    auto* fret = Make<zanvel::FretAnimator>();
    ASSERT_FLOAT_EQ(fret->restHeight, 0.1f);
    fret->Press();
    fret->Hit(false, false);
    // The pop lifts the head at once, with no Tick, to 0.1375.
    EXPECT_FLOAT_EQ(fret->HeadHeight(), 0.1f + 0.0375f);
    // Heights over time at 0.1 s frames: 0.275 per second above rest, 0.55 below it.
    fret->Tick(0.1f);
    EXPECT_NEAR(fret->HeadHeight(), 0.1375f - 0.0275f, 1e-5f);
    EXPECT_EQ(fret->headRenderer->sortingOrder, zanvel::FretAnimator::HighOrders[3]) << "above rest: over the notes";
    // The head begins this frame at 0.11, above rest, so the slower speed holds for the whole
    // frame: 0.11 - 0.0275 = 0.0825.
    fret->Tick(0.1f);  // 0.0825: below rest now
    EXPECT_NEAR(fret->HeadHeight(), 0.1375f - 0.055f, 1e-5f);
    EXPECT_EQ(fret->headRenderer->sortingOrder, zanvel::FretAnimator::LowOrders[3]);
    EXPECT_EQ(fret->headRenderer->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask) << "sunk into the cover";
    EXPECT_FALSE(fret->baseRimRenderer->enabled());
    // 0.0825 is already the pressed height, 0.1 - 0.0175. Another 0.055 would take the head to
    // 0.0275, so this checks that the fall stops there.
    fret->Tick(0.1f);
    EXPECT_FLOAT_EQ(fret->HeadHeight(), 0.1f - 0.0175f) << "lands on the pressed height";
    EXPECT_TRUE(fret->headLightRenderer->enabled()) << "lit while held";
    fret->Release();
    // A tick this short would move the head only a few thousandths at either falling speed, so
    // reaching 0.1 shows that rising has no speed limit.
    fret->Tick(0.01f);
    EXPECT_FLOAT_EQ(fret->HeadHeight(), 0.1f) << "a rise is instant";
    EXPECT_FALSE(fret->headLightRenderer->enabled());
    EXPECT_EQ(fret->headRenderer->maskInteraction, engine::SpriteMaskInteraction::None);
}

TEST_F(FretButtonTest, ASustainHoldsTheHeadUpUntilCleared) {
    auto* fret = Make<zanvel::FretAnimator>();
    fret->Hit(true, false);
    // Two seconds, while an unheld head would fall the 0.0375 back to rest in about 0.14 s.
    for (int i = 0; i < 20; ++i) fret->Tick(0.1f);
    EXPECT_FLOAT_EQ(fret->HeadHeight(), fret->popHeight);
    fret->sustaining = false;
    fret->Tick(0.1f);
    EXPECT_LT(fret->HeadHeight(), fret->popHeight);
}

// Frames of 0.1 s are long for a spring-like motion, where a step-by-step calculation can
// overshoot further each time. The run is long enough to show growth as well as decay.
TEST_F(FretButtonTest, TheDrumPadBounceStaysBoundedAtTenFramesASecond) {
    auto* pad = Make<zanvel::DrumsFretAnimator>();
    pad->Hit(false, false);
    float largest = 0;
    for (int frame = 0; frame < 600; ++frame) {  // a minute at 10 frames a second
        pad->Tick(0.1f);
        ASSERT_TRUE(std::isfinite(pad->BounceOffset())) << "frame " << frame;
        // Keeps the largest swing in either direction, since a final value near zero could hide an
        // earlier overshoot.
        largest = std::max(largest, std::fabs(pad->BounceOffset()));
    }
    EXPECT_LE(largest, 0.015f) << "never beyond the hit's amplitude";
    EXPECT_NEAR(pad->BounceOffset(), 0.0f, 1e-6f) << "and it dies away";
    // Checks the transform as well as the offset: a bounce added to the current position each
    // frame could leave a remainder even after the offset has died away.
    EXPECT_NEAR(pad->head->localPosition().y, pad->restHeight, 1e-6f) << "the pad is back at rest, not drifting";
}

TEST_F(FretButtonTest, TheDrumPadBounceDecaysAlikeAtSixtyFramesASecond) {
    auto* pad = Make<zanvel::DrumsFretAnimator>();
    pad->Hit(false, false);
    // Six frames of 1/60 s make 0.1 s, by which time the amplitude has dropped from 0.015 to about
    // 0.0144.
    for (int frame = 0; frame < 6; ++frame) pad->Tick(1.0f / 60);
    EXPECT_GT(pad->BounceOffset(), 0.0f) << "a hit bounces up first";
    EXPECT_NEAR(pad->bounceAmplitude, 0.015f * std::exp(-4.0f * 0.01f), 1e-6f) << "0.1 s after the hit";
}

TEST(OpenHitAnimator, AFlameWithoutSustainFadesOverSixStepsAndHides) {
    engine::TestDriver driver;
    engine::GameObject* object = engine::GameObject::Create("Open");
    auto* open = object->AddComponent<zanvel::OpenHitAnimator>();
    open->flamesRenderer = engine::GameObject::Create("Flames", object->transform())->AddComponent<engine::SpriteRenderer>();
    open->ovalRenderer = engine::GameObject::Create("Oval", object->transform())->AddComponent<engine::SpriteRenderer>();
    open->normalColor = {1, 1, 1, 1};
    open->StartHit(false);
    for (int step = 1; step <= 5; ++step) {
        // Each call is long enough for one fade step, which takes 0.15 off the alpha: 0.85 after
        // the first and 0.25 after the fifth.
        open->Advance(0.0161f);
        EXPECT_TRUE(open->IsShown()) << "step " << step;
        EXPECT_NEAR(open->flamesRenderer->color.a, 1.0f - 0.15f * float(step), 1e-4f) << "step " << step;
    }
    open->Advance(0.0161f);
    EXPECT_FALSE(open->IsShown()) << "gone after six steps, alpha down by 0.9";

    open->StartHit(true);
    // The same six steps in one call. Where the flame without sustain hides, a sustained one
    // starts over at full alpha.
    open->Advance(6 * 0.0161f);
    EXPECT_TRUE(open->IsShown()) << "a sustained flame bursts again";
    EXPECT_FALSE(open->ovalRenderer->enabled()) << "without its oval";
    EXPECT_FLOAT_EQ(open->currentColor.a, 1.0f);
    // Hundreds of steps fall due at once, and the restarts among them must keep the alpha from
    // sinking below zero.
    open->Advance(10.0f);  // a long frame
    EXPECT_GE(open->flamesRenderer->color.a, 0.0f);
}

}  // namespace
}  // namespace highwaytest
