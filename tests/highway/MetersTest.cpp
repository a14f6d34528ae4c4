// The combo ring, the star-power bar and the health meter beside a highway, and the camera shake.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "highway/CameraShake.h"
#include "highway/ComboColor.h"
#include "highway/HealthContainer.h"
#include "highway/SPBar.h"
#include "render/Material.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "shell/GameSettings.h"
#include "tests/support/GameSettingsForTest.h"

namespace highwaytest {
namespace {

// The new object is a child of parent, so the parts of a meter hang below the object that carries
// its component.
engine::SpriteRenderer* Renderer(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::SpriteRenderer>();
}

// Sprites told apart by their rectangle's x: ring i at x = i, figure m at x = 100 + m.
engine::Sprite Tagged(float x) { return engine::Sprite::Create(engine::Texture::white(), {x, 0, 1, 1}); }

// The palette gives each multiplier and each star-power role its own colour, so a wrong pick shows
// up as a wrong value. The camera shake tests derive from this fixture for its driver and its
// settings handling.
class MetersTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        palette_.comboOne = {1, 1, 1, 1};
        palette_.comboTwo = {1, 0.5f, 0, 1};
        palette_.comboThree = {0, 1, 0, 1};
        palette_.comboFour = {1, 0, 1, 1};
        palette_.comboSpActive = {0, 1, 1, 1};
        palette_.comboSpActiveGlow = {0, 0.5f, 1, 1};
    }
    // The settings are static and registered once, so a shake switched off by one test would
    // otherwise carry over into the next.
    void TearDown() override { zanvel::GameSettings::highwayShake->Reset(); }

    zanvel::ComboColor* MakeCombo() {
        engine::GameObject* object = engine::GameObject::Create("Combo");
        auto* combo = object->AddComponent<zanvel::ComboColor>();
        combo->ringRenderer = Renderer(object, "Ring");
        combo->multiplierRenderer = Renderer(object, "Figure");
        combo->glowRenderer = Renderer(object, "Glow");
        // Eleven sprites, because the ring index runs from 0 (empty) to 10 (full).
        for (int i = 0; i < 11; ++i) combo->ringSprites.push_back(Tagged(float(i)));
        // Indexed by the multiplier itself, so nine slots reach 8. Only 2, 3, 4, 6 and 8 are
        // filled: those are the figures that can show, from 2 to 4 plain and from 2 to 8 doubled.
        combo->multiplierSprites.resize(9);
        combo->glowSprites.resize(9);
        for (const int m : {2, 3, 4, 6, 8}) {
            combo->multiplierSprites[static_cast<size_t>(m)] = Tagged(100.0f + float(m));
            combo->glowSprites[static_cast<size_t>(m)] = Tagged(200.0f + float(m));
        }
        combo->SetPalette(&palette_);
        // The step comes after all the wiring, so the component starts with its renderers, sprites
        // and palette in place.
        driver_.Step();
        return combo;
    }

    engine::TestDriver driver_;
    zanvel::NoteColorPalette palette_;
};

TEST_F(MetersTest, TheComboRingFillsInTenthsAndTheFigureShowsTheMultiplier) {
    zanvel::ComboColor* combo = MakeCombo();
    struct Case {
        int combo;
        bool starPower;
        int ring;
        int figure;  // the multiplier shown; 1 and below show no figure
    };
    // The ring shows the last digit of the combo, except that 10 shows a full ring and not an
    // empty one, and from 30 on it stays full. The multiplier is one more than the whole tens, up
    // to 4, and star power doubles it: 29 gives ring 9 and figure 3, while 12 in star power gives
    // ring 2 and figure 2 * 2 = 4.
    for (const Case c : {Case{0, false, 0, 1}, Case{7, false, 7, 1}, Case{10, false, 10, 2}, Case{29, false, 9, 3},
                         Case{30, false, 10, 4}, Case{57, false, 10, 4}, Case{5, true, 5, 2}, Case{30, true, 10, 8},
                         Case{12, true, 2, 4}}) {
        // The flag is a plain field and has to be set first, because SetCombo is the call that
        // brings the ring and figures up to date.
        combo->starPowerOn = c.starPower;
        combo->SetCombo(c.combo);
        EXPECT_EQ(combo->RingIndex(), c.ring) << "combo " << c.combo;
        EXPECT_EQ(combo->ringRenderer->sprite->rect().x, float(c.ring)) << "combo " << c.combo;
        EXPECT_EQ(combo->ShownMultiplier(), c.figure) << "combo " << c.combo << (c.starPower ? " in star power" : "");
        if (c.figure > 1) {
            // This has to be an ASSERT, since the next lines read through the optional sprite.
            ASSERT_TRUE(combo->multiplierRenderer->sprite.has_value()) << "combo " << c.combo;
            EXPECT_EQ(combo->multiplierRenderer->sprite->rect().x, 100.0f + float(c.figure));
            EXPECT_EQ(combo->glowRenderer->sprite->rect().x, 200.0f + float(c.figure));
        } else {
            EXPECT_FALSE(combo->multiplierRenderer->sprite.has_value()) << "combo " << c.combo;
            EXPECT_FALSE(combo->glowRenderer->sprite.has_value()) << "combo " << c.combo;
        }
    }
}

TEST_F(MetersTest, TheRingTakesTheMultipliersColourOrStarPowersAtEightyFivePercent) {
    zanvel::ComboColor* combo = MakeCombo();
    EXPECT_EQ(combo->ringRenderer->color, (engine::Color{1, 1, 1, 0.85f})) << "from the start, before any hit";
    combo->SetCombo(25);
    // A combo of 25 has multiplier 3, so the ring takes comboThree with its alpha lowered to 0.85.
    EXPECT_EQ(combo->ringRenderer->color, (engine::Color{0, 1, 0, 0.85f}));
    combo->starPowerOn = true;
    combo->SetCombo(25);  // the same combo again: the star-power colours still apply
    EXPECT_EQ(combo->ringRenderer->color, (engine::Color{0, 1, 1, 0.85f}));
    EXPECT_EQ(combo->glowRenderer->color, (engine::Color{0, 0.5f, 1, 0.85f}));
    // This setting governs the colours only: the ring goes back to comboThree while the multiplier
    // remains 3 * 2 = 6.
    zanvel::GameSettings::noteSpColors->SetCurrentValue(0);
    combo->SetCombo(25);
    EXPECT_EQ(combo->ringRenderer->color, (engine::Color{0, 1, 0, 0.85f})) << "without star-power colours";
    EXPECT_EQ(combo->ShownMultiplier(), 6) << "still doubled";
    // TearDown resets only the shake setting, so this one is put back here. The checks before it
    // are EXPECTs, which let a failing run still reach the reset.
    zanvel::GameSettings::noteSpColors->Reset();
}

TEST_F(MetersTest, TheStarPowerBarFillsAndMovesItsArrows) {
    engine::GameObject* object = engine::GameObject::Create("Star Power");
    auto* bar = object->AddComponent<zanvel::SPBar>();
    bar->barRenderer = Renderer(object, "Bar");
    bar->topArrow = engine::GameObject::Create("Top", object->transform());
    bar->bottomArrow = engine::GameObject::Create("Bottom", object->transform());
    // The two halves are uneven on purpose of the check: a fill of 0.75 lies midway from 1 to 3,
    // at 2, where one straight line from empty to full would give 2.25.
    bar->arrowEmptyPosition = {0, 0, 0};
    bar->arrowHalfPosition = {0, 1, 0};
    bar->arrowFullPosition = {0, 3, 0};
    bar->SetPalette(&palette_);
    driver_.Step();
    engine::Material* material = bar->BarMaterial();
    ASSERT_NE(material, nullptr);
    struct Case {
        float fill;
        bool active;
        bool electricity, top, bottom;
        float arrowY;
    };
    // The electricity and the top arrow need a fill of at least one half or active star power, as
    // 0.25 and the active 0.3 show. The bottom arrow shows at any of the fills above 0. The -1 in
    // the last case skips the position check, since both arrows are hidden there.
    for (const Case c : {Case{0.25f, false, false, false, true, 0.5f}, Case{0.5f, false, true, true, true, 1.0f},
                         Case{0.75f, false, true, true, true, 2.0f}, Case{0.75f, true, true, true, true, 2.0f},
                         Case{0.3f, true, true, true, true, 0.6f}, Case{1.0f, false, true, true, true, 3.0f},
                         Case{0.0f, false, false, false, false, -1}}) {
        bar->SetFill(c.fill, c.active);
        EXPECT_FLOAT_EQ(material->GetFloat("_uFillHeight"), c.fill);
        EXPECT_EQ(material->GetFloat("_uElectricityEffect") == 1.0f, c.electricity) << "fill " << c.fill;
        EXPECT_EQ(bar->topArrow->activeSelf(), c.top) << "fill " << c.fill;
        EXPECT_EQ(bar->bottomArrow->activeSelf(), c.bottom) << "fill " << c.fill;
        if (c.arrowY >= 0) {
            EXPECT_NEAR(bar->topArrow->transform()->localPosition().y, c.arrowY, 1e-5f) << "fill " << c.fill;
        }
    }
    // Only the active flag differs between these two calls, so SetFill cannot skip its work by
    // comparing the fill alone.
    bar->SetFill(0.3f, false);
    bar->SetFill(0.3f, true);  // star power on at the same fill
    EXPECT_TRUE(bar->topArrow->activeSelf()) << "activation at an unchanged fill still shows";
    EXPECT_EQ(material->GetFloat("_uElectricityEffect"), 1.0f);
}

TEST_F(MetersTest, TheHealthNeedleMovesAndTheZoneChangesOnlyAcrossItsEdges) {
    engine::GameObject* object = engine::GameObject::Create("Health");
    auto* health = object->AddComponent<zanvel::HealthContainer>();
    health->lowZone = engine::GameObject::Create("Low", object->transform());
    health->midZone = engine::GameObject::Create("Mid", object->transform());
    health->highZone = engine::GameObject::Create("High", object->transform());
    health->needle = engine::GameObject::Create("Needle", object->transform())->transform();
    health->meterRenderer = Renderer(object, "Meter");
    // The three positions are evenly spaced, so the needle's expected height is twice the health:
    // 0.72 gives 1.44.
    health->emptyPosition = {0, 0, 0};
    health->halfPosition = {0, 1, 0};
    health->fullPosition = {0, 2, 0};
    health->lowColor = {1, 0, 0, 1};
    health->midColor = {1, 1, 0, 1};
    health->highColor = {0, 1, 0, 1};
    driver_.Step();
    using Zone = zanvel::HealthContainer::Zone;
    struct Case {
        float health;
        Zone zone;
        float needleY;
    };
    // One meter goes through all the cases, so each starts from the zone the last one left.
    // Exactly one third already counts as low, and the upper edge lies between 0.72 and 0.73. The
    // closing 0 leaves the meter in the low zone, which the checks after the loop rely on.
    for (const Case c : {Case{0.5f, Zone::Middle, 1.0f}, Case{0.6f, Zone::Middle, 1.2f}, Case{1.0f / 3.0f, Zone::Low, 2.0f / 3.0f},
                         Case{0.72f, Zone::Middle, 1.44f}, Case{0.73f, Zone::High, 1.46f}, Case{1.0f, Zone::High, 2.0f},
                         Case{0.0f, Zone::Low, 0.0f}}) {
        health->SetHealth(c.health);
        EXPECT_EQ(health->ShownZone(), c.zone) << "health " << c.health;
        EXPECT_EQ(health->lowZone->activeSelf(), c.zone == Zone::Low) << "health " << c.health;
        EXPECT_EQ(health->midZone->activeSelf(), c.zone == Zone::Middle) << "health " << c.health;
        EXPECT_EQ(health->highZone->activeSelf(), c.zone == Zone::High) << "health " << c.health;
        EXPECT_NEAR(health->needle->localPosition().y, c.needleY, 1e-5f) << "health " << c.health;
    }
    EXPECT_EQ(health->meterRenderer->color, health->lowColor);
    // Black is no zone's colour and serves as a marker: had SetHealth written the colour again
    // without a zone change, the marker would be gone.
    health->meterRenderer->color = {0, 0, 0, 1};
    health->SetHealth(0.1f);  // inside the low zone: only the needle moves
    EXPECT_EQ(health->meterRenderer->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_NEAR(health->needle->localPosition().y, 0.2f, 1e-5f);
}

TEST_F(MetersTest, AFirstHealthInTheLowZoneShowsThatZone) {
    engine::GameObject* object = engine::GameObject::Create("Health");
    auto* health = object->AddComponent<zanvel::HealthContainer>();
    health->lowZone = engine::GameObject::Create("Low", object->transform());
    health->midZone = engine::GameObject::Create("Mid", object->transform());
    health->needle = engine::GameObject::Create("Needle", object->transform())->transform();
    // Only the half position is set, and highZone and meterRenderer are not wired, because this
    // test looks at the low end alone.
    health->halfPosition = {0, 1, 0};
    driver_.Step();
    // A comparison with the stored health would find nothing new in this first value, yet the
    // zones and the needle must still be set from it.
    health->SetHealth(0.0f);
    EXPECT_TRUE(health->lowZone->activeSelf());
    EXPECT_FALSE(health->midZone->activeSelf());
    EXPECT_NEAR(health->needle->localPosition().y, 0.0f, 1e-6f) << "placed, though the health equals the initial 0";
}

class CameraShakeTest : public MetersTest {
protected:
    zanvel::CameraShake* MakeShake() {
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        // The pose is set before the component is added and stepped, so the shake starts from it.
        // The rotation is noted only after that step, as the one to return to.
        camera->transform()->SetLocalPosition({0, 2, -2});
        camera->transform()->SetLocalEulerAngles({30, 0, 0});
        auto* shake = camera->AddComponent<zanvel::CameraShake>();
        driver_.Step();
        rest_ = camera->transform()->rotation();
        return shake;
    }
    // Seconds of 1 ms frames until the shake has ended, and how long it took to get out.
    static std::pair<float, float> Run(zanvel::CameraShake& shake) {
        // An out of -1 means the return has not begun, so only the first returning frame is
        // recorded. The limit of 5 s ends the loop if a shake never finishes.
        float t = 0, out = -1;
        while (shake.IsShaking() && t < 5) {
            shake.Advance(0.001f);
            t += 0.001f;
            if (out < 0 && shake.returning) out = t;
        }
        return {t, out};
    }
    glm::quat rest_{};
};

TEST_F(CameraShakeTest, ABrokenComboJoltsTheCameraOutAndBackAtItsSpeeds) {
    zanvel::CameraShake* shake = MakeShake();
    shake->Shake(shake->defaultShake, 0.25f);
    const auto [total, out] = Run(*shake);
    // Each phase ends within 0.001 of its goal, so a little early.
    EXPECT_NEAR(out, 0.08f, 0.008f) << "0.02 out at 0.25 a second";
    // The way out takes 0.02 / 0.25 = 0.08 s and the way back 0.02 / 0.2 = 0.1 s. Stopping 0.001
    // short saves 0.004 s and 0.005 s, which the tolerance of 0.008 covers along with the 1 ms
    // frames.
    EXPECT_NEAR(total - out, 0.1f, 0.008f) << "back at 0.2 a second";
    // Compared exactly, so the end of the return must set the rest position itself and not stop
    // within 0.001 of it.
    EXPECT_EQ(shake->transform()->localPosition(), glm::vec3(0, 2, -2)) << "exactly at rest";
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is what has to be 1.
    EXPECT_NEAR(glm::abs(glm::dot(shake->transform()->rotation(), rest_)), 1.0f, 1e-5f) << "looking where it did";
}

TEST_F(CameraShakeTest, AKickDuringTheReturnSendsItOutAgainAndTheCameraKeepsLookingAhead) {
    zanvel::CameraShake* shake = MakeShake();
    shake->Shake(shake->defaultShake, 0.25f);
    while (!shake->returning) shake->Advance(0.001f);
    // At 0.2 a second, 30 ms brings the camera back by 0.006 of its 0.02, so the kick arrives in
    // mid-return.
    for (int i = 0; i < 30; ++i) shake->Advance(0.001f);
    shake->Shake({0, 0.0225f, 0}, 0.25f);
    EXPECT_FALSE(shake->returning);
    while (!shake->returning) shake->Advance(0.001f);
    // The offset counts from the resting height of 2, not from where the return was interrupted;
    // the tolerance is the 0.001 arrival distance plus a little for rounding.
    EXPECT_NEAR(shake->transform()->localPosition().y, 2.0225f, 0.0011f) << "out at the kick's offset";
    const glm::vec3 forward = shake->transform()->rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 toTarget = glm::normalize(shake->lookTarget - shake->transform()->position());
    // Both vectors have unit length, so a dot product of 1 means the camera's +z axis points
    // straight at the look target.
    EXPECT_NEAR(glm::dot(forward, toTarget), 1.0f, 1e-5f);
}

TEST_F(CameraShakeTest, WithShakeOffNothingMoves) {
    // Set before the camera is built, so the component starts with the shake already off; TearDown
    // restores the setting.
    zanvel::GameSettings::highwayShake->SetCurrentValue(0);
    zanvel::CameraShake* shake = MakeShake();
    shake->Shake(shake->defaultShake, 0.25f);
    shake->Shake({0, 0.0225f, 0}, 0.25f);
    driver_.Step(10);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->transform()->localPosition(), glm::vec3(0, 2, -2));
}

}  // namespace
}  // namespace highwaytest
