// Track fades: the limits pushed to each layer, the highway length, Brutal Mode's near limit, and
// the renderers each fade component covers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "highway/BrutalFader.h"
#include "highway/TrackFadeManager.h"
#include "highway/TrackFadeMaterials.h"
#include "render/Material.h"
#include "render/SpriteRenderer.h"
#include "tests/highway/HighwayTestSupport.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

using zanvel::FadeLayer;

// The defaulted comparison is exact on floats, so the tests use numbers without rounding loss,
// such as 1.75 and -0.5.
struct Limits {
    float near, far, fade, close;
    bool operator==(const Limits&) const = default;
};

// Takes the place of a renderer and keeps the pushes in order, so a test can check how often the
// manager pushed as well as what.
class RecordingFadeable final : public zanvel::IFadeable {
public:
    explicit RecordingFadeable(FadeLayer layer) : layer_(layer) {}
    FadeLayer Layer() const override { return layer_; }
    void ApplyFade(float near, float far, float fade, float close) override { pushes.push_back({near, far, fade, close}); }
    std::vector<Limits> pushes;

private:
    FadeLayer layer_;
};

class TrackFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        slot_.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        highway_ = engine::GameObject::Create("Highway");
        manager_ = highway_->AddComponent<zanvel::TrackFadeManager>();
        manager_->near = -0.5f;
        manager_->far = 8;
        manager_->fadeDistance = 2;
        // The manager gets a pointer to the fixture's slot, through which it reaches the profile's
        // highway length.
        manager_->playerSlot = &slot_;
    }

    engine::TestDriver driver_;
    zanvel::PlayerSlot slot_;
    engine::GameObject* highway_ = nullptr;
    zanvel::TrackFadeManager* manager_ = nullptr;
};

TEST_F(TrackFadeTest, TheHighwayLengthScalesTheFarLimitForEveryLayer) {
    for (const int length : {100, 50}) {
        slot_.profile->highwayLength.SetCurrentValue(length);
        manager_->far = 8;
        RecordingFadeable notes(FadeLayer::Notes), surface(FadeLayer::Highway);
        manager_->Register(&notes);
        manager_->Register(&surface);
        driver_.Step();
        // The length is a percentage: 50 turns the far limit of 8 into 4, while near and fade
        // distance stay as they are.
        const Limits expected{-0.5f, 8.0f * static_cast<float>(length) / 100.0f, 2, 0};
        ASSERT_EQ(notes.pushes.size(), 1u);
        EXPECT_EQ(notes.pushes[0], expected) << length;
        EXPECT_EQ(surface.pushes, notes.pushes);
        // The highway goes while both receivers are still in scope, and the step lets the
        // destruction take effect, so this manager is gone before the receivers are.
        engine::Object::Destroy(highway_);
        driver_.Step();
        // Builds a fresh highway, manager and profile for the next length.
        SetUp();
    }
}

TEST_F(TrackFadeTest, ChangesArePushedOnceAndLateReceiversGetTheCurrentLimits) {
    RecordingFadeable notes(FadeLayer::Notes), surface(FadeLayer::Highway);
    manager_->Register(&notes);
    manager_->Register(&surface);
    // The first of these steps delivers the starting limits; the other two find them unchanged.
    driver_.Step(3);
    EXPECT_EQ(notes.pushes.size(), 1u) << "nothing changed: nothing pushed";
    manager_->targetLayer = FadeLayer::Notes;
    manager_->near = 1;
    driver_.Step(2);
    ASSERT_EQ(notes.pushes.size(), 2u);
    EXPECT_EQ(notes.pushes[1], (Limits{1, 8, 2, 0}));
    EXPECT_EQ(surface.pushes.size(), 1u) << "the highway layer keeps the start's limits";
    // This pushes at once, without waiting for a step.
    manager_->SetCloseFade(1.75f);
    EXPECT_EQ(notes.pushes.back(), (Limits{1, 8, 2, 1.75f}));
    RecordingFadeable lateNotes(FadeLayer::Notes), lateSurface(FadeLayer::Highway);
    // After the start, registering hands over the limits at once. They are remembered per layer:
    // notes get near 1 with the close fade, the highway layer still gets -0.5 without it.
    manager_->Register(&lateNotes);
    manager_->Register(&lateSurface);
    EXPECT_EQ(lateNotes.pushes, (std::vector<Limits>{{1, 8, 2, 1.75f}}));
    EXPECT_EQ(lateSurface.pushes, (std::vector<Limits>{{-0.5f, 8, 2, 0}}));
    manager_->far = 6;
    driver_.Step();
    EXPECT_EQ(notes.pushes.back(), (Limits{1, 6, 2, 0})) << "a plain change drops the close fade";
    manager_->Unregister(&lateNotes);
    manager_->Unregister(&lateSurface);
}

TEST_F(TrackFadeTest, BrutalModeHidesNotesEarlierAsHitsAddUp) {
    RecordingFadeable notes(FadeLayer::Notes), surface(FadeLayer::Highway);
    manager_->Register(&notes);
    manager_->Register(&surface);
    auto* fader = highway_->AddComponent<zanvel::BrutalFader>();
    fader->manager = manager_;
    // Has to be set before the first step, in which a fader without it switches itself off.
    fader->brutalMode = true;
    driver_.Step();
    EXPECT_EQ(fader->missScore, 63);
    // The level is the score divided by 14, cut down to a whole number: 63 / 14 = 4.5 gives 4, 56
    // / 14 gives exactly 4, and 55 / 14 = 3.9 gives 3.
    EXPECT_EQ(fader->level, 4);
    EXPECT_FLOAT_EQ(manager_->near, 0.0f) << "nothing hidden at the start";
    for (int hit = 0; hit < 7; ++hit) fader->OnNoteHit();
    EXPECT_EQ(fader->missScore, 56);
    EXPECT_EQ(fader->level, 4) << "the level moves only every 14 points";
    fader->OnNoteHit();
    EXPECT_EQ(fader->level, 3);
    driver_.StepSeconds(1.0);
    // Level 3 puts the near limit at a fifth of the far limit: 0.2 * 8 = 1.6. The second stepped
    // before this gives the limit time to get there.
    EXPECT_NEAR(manager_->near, 0.2f * manager_->far, 1e-4f) << "after eight net hits the notes keep 80 % of the highway";
    EXPECT_FLOAT_EQ(notes.pushes.back().close, 1.75f);
    EXPECT_EQ(surface.pushes.size(), 1u) << "only the note layer follows";
    fader->OnNoteMissed();
    // A hit takes 1 point and a miss adds 3: 55 + 3 = 58, which is back at level 4.
    EXPECT_EQ(fader->missScore, 58);
    EXPECT_EQ(fader->level, 4);
    // 69 is the last score of level 4, as 70 / 14 would be 5; without the cap the miss would make
    // 72.
    fader->missScore = 69;
    fader->OnNoteMissed();
    EXPECT_EQ(fader->missScore, 69) << "capped";
    fader->missScore = 0;
    fader->OnNoteHit();
    EXPECT_EQ(fader->missScore, 0) << "floored";
    manager_->Unregister(&notes);
    manager_->Unregister(&surface);
}

TEST_F(TrackFadeTest, WithoutBrutalModeTheFaderSwitchesItselfOff) {
    auto* fader = highway_->AddComponent<zanvel::BrutalFader>();
    fader->manager = manager_;
    driver_.Step();
    EXPECT_FALSE(fader->enabled());
}

TEST_F(TrackFadeTest, HighwayAndNoteFadesCoverTheirOwnRenderers) {
    // Support is decided by which material object a renderer uses: these two are built alike and
    // differ only in identity.
    engine::Material supported(nullptr), other(nullptr);
    auto child = [&](const char* name, engine::Material* material, const char* tag, bool active) {
        engine::GameObject* object = engine::GameObject::Create(name, highway_->transform());
        if (tag) object->SetTag(tag);
        object->SetActive(active);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sharedMaterial = material;
        return renderer;
    };
    engine::SpriteRenderer* surface = child("Surface", &supported, nullptr, true);
    engine::SpriteRenderer* hiddenRail = child("Rail", &supported, nullptr, false);
    engine::SpriteRenderer* unsupported = child("Other", &other, nullptr, true);
    engine::SpriteRenderer* note = child("Note", &supported, zanvel::TrackFadeMaterials::NoteLayerTag, true);
    // A value another component wrote must survive the fades.
    engine::MaterialPropertyBlock block;
    block.SetFloat("_OutputSaturation", 0.25f);
    surface->SetPropertyBlock(block);
    auto* highwayFade = highway_->AddComponent<zanvel::TrackFadeMaterials>();
    highwayFade->supportedMaterials = {&supported};
    highway_->AddComponent<zanvel::NoteFadeMaterial>();
    manager_->targetLayer = FadeLayer::All;
    driver_.Step();
    auto far = [](engine::SpriteRenderer* r) {
        engine::MaterialPropertyBlock values;
        r->GetPropertyBlock(values);
        // -1 marks a renderer without the property, a value the far limit does not take in this
        // test.
        return values.HasProperty("_FarLimit") ? values.GetFloat("_FarLimit") : -1.0f;
    };
    EXPECT_FLOAT_EQ(far(surface), 8);
    EXPECT_FLOAT_EQ(far(hiddenRail), 8) << "inactive renderers are collected too";
    EXPECT_FLOAT_EQ(far(unsupported), -1) << "an unsupported material is never faded";
    EXPECT_FLOAT_EQ(far(note), 8);
    surface->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_OutputSaturation"), 0.25f);
    manager_->targetLayer = FadeLayer::Notes;
    manager_->near = 2;
    driver_.Step();
    surface->GetPropertyBlock(block);
    // The manager's near limit ends up in the property named _CloseLimit, so -0.5 here is the near
    // value from the start.
    EXPECT_FLOAT_EQ(block.GetFloat("_CloseLimit"), -0.5f) << "the highway's own sprites keep the start's limits";
    note->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_CloseLimit"), 2) << "note-layer sprites follow the note layer";
}

}  // namespace
}  // namespace highwaytest
