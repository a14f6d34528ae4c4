// The score box's parts: digit rows with blank leading positions and group separators, and the
// star meter's thresholds, fill and stars.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/GameplaySession.h"
#include "highway/SpriteFont.h"
#include "highway/StarProgress.h"

namespace highwaytest {
namespace {

// The row as read from left to right: digits, "," for a separator, "_" for a blank position.
std::string Shown(const zanvel::SpriteFont& font) {
    // Glyph 0 is the rightmost position, so the row is built from the highest index down. Testing
    // i before the decrement lets the unsigned index stop at 0 without wrapping.
    std::string row;
    for (size_t i = font.shownGlyphs.size(); i-- > 0;) {
        const int glyph = font.shownGlyphs[i];
        row += glyph == zanvel::SpriteFont::Blank ? '_' : glyph == zanvel::SpriteFont::Separator ? ',' : static_cast<char>('0' + glyph);
    }
    return row;
}

TEST(SpriteFont, ANumberShowsRightAlignedWithSeparatorsOnlyBeforeDigits) {
    // A separator takes up a position of its own. With eight positions 1234567 uses them, from the
    // right, for 7 6 5 , 4 3 2 and a second separator, so the 1 is dropped.
    engine::TestDriver driver;
    struct Case {
        int positions;
        bool separators;
        int maximum;
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {9, true, 999999999, 1234567, "1,234,567"},
        {8, true, 999999999, 1234567, ",234,567"},  // the leading 1 has no room
        {9, true, 999999999, 123, "______123"},
        {9, true, 999999999, 1000, "____1,000"},
        {9, true, 999999999, 0, "________0"},
        {5, false, 99999, 123456, "99999"},          // above the maximum
        {5, false, 99999, -40, "____0"},             // below zero
    };
    for (const Case& c : cases) {
        auto* font = engine::GameObject::Create("Digits")->AddComponent<zanvel::SpriteFont>();
        // The number of renderers sets the number of positions. Null entries are enough because
        // the test reads shownGlyphs and no picture.
        font->digitRenderers.assign(static_cast<size_t>(c.positions), nullptr);
        font->separators = c.separators;
        font->maximumValue = c.maximum;
        font->SetNumber(c.value);
        EXPECT_EQ(Shown(*font), c.shown) << c.value << " on " << c.positions << " positions";
    }
}

TEST(SpriteFont, TheAprilFoolsModeOfTheSessionMakesTheDigitsRandomAfterTheFirstZero) {
    zanvel::GameplaySession session;
    session.aprilFools = true;
    zanvel::GameplaySession::SetCurrent(&session);
    engine::TestDriver driver;
    auto* font = engine::GameObject::Create("Digits")->AddComponent<zanvel::SpriteFont>();
    font->digitRenderers.assign(6, nullptr);
    // No number has been set yet; the 0 comes from the component's own first step.
    driver.Step();
    EXPECT_EQ(Shown(*font), "_____0") << "the first 0 is drawn as it is";
    // Every digit is drawn at random: twenty numbers in a row all shown as they are cannot be chance.
    bool anyOther = false;
    // Six-digit values fill all six positions, so a blank cannot be what makes the row differ. The
    // loop stops at the first row that does.
    for (int value = 111111; value < 111131 && !anyOther; ++value) {
        font->SetNumber(value);
        anyOther = Shown(*font) != std::to_string(value);
    }
    EXPECT_TRUE(anyOther) << Shown(*font);
    // The session is a local object, so the global pointer to it must be cleared before it goes
    // out of scope.
    zanvel::GameplaySession::SetCurrent(nullptr);
}

zanvel::StarProgress* Meter(int baseTotal) {
    auto* meter = engine::GameObject::Create("Stars")->AddComponent<zanvel::StarProgress>();
    // The base score is a running total that later calls add to or, with a negative share, take
    // from.
    meter->AddBaseScore(baseTotal);
    return meter;
}

TEST(StarProgress, ThresholdsAreTheStarFactorsOfTheBaseScoreAndTheBarFillsBetweenThem) {
    engine::TestDriver driver;
    zanvel::StarProgress* meter = Meter(1000);
    // The factors are 0.1, 0.5, 1, 2, 2.8, 3.6, 4.4, 5.2 and 6. For a base of 333 the first gives
    // 33.3, which becomes 34.
    EXPECT_EQ(meter->thresholds, (std::array<int, 9>{100, 500, 1000, 2000, 2800, 3600, 4400, 5200, 6000}));
    EXPECT_EQ(zanvel::StarProgress::Thresholds(333)[0], 34) << "thresholds round up";
    meter->UpdateScore(50);
    EXPECT_EQ(meter->starsEarned, 0);
    EXPECT_FLOAT_EQ(meter->fraction, 0.5f) << "towards the first star";
    meter->UpdateScore(300);
    EXPECT_EQ(meter->starsEarned, 1);
    EXPECT_FLOAT_EQ(meter->fraction, 0.5f) << "(300 - 100) / 400";
    // A full bar is 3.51 wide, and the marker travels 0.56 from 1.07, so at half way it stands at
    // 1.35.
    EXPECT_FLOAT_EQ(meter->barScale.x, 0.5f * 3.51f);
    EXPECT_FLOAT_EQ(meter->markerX, 1.07f + 0.56f * 0.5f);
}

TEST(StarProgress, OneJumpEarnsEveryStarUpToSevenAndFillsTheBar) {
    engine::TestDriver driver;
    zanvel::StarProgress* meter = Meter(1000);
    // 4400 is exactly the seventh threshold, so reaching a threshold is enough to earn its star.
    // Each star passed in the jump plays its own burst.
    meter->UpdateScore(4400);
    EXPECT_EQ(meter->starsEarned, 7);
    EXPECT_EQ(meter->burstsPlayed, 7);
    EXPECT_FLOAT_EQ(meter->barScale.x, 3.51f);
    // 6000 is the ninth threshold, yet the last two earn nothing here.
    meter->UpdateScore(6000);
    EXPECT_EQ(meter->starsEarned, 7) << "the meter stops at seven";
}

TEST(StarProgress, WithoutABaseScoreNoStarIsEarned) {
    engine::TestDriver driver;
    // With a base of 0 each factor gives a threshold of 0, which any score would reach, so this
    // case has to be held back separately.
    zanvel::StarProgress* meter = Meter(0);
    meter->UpdateScore(10);
    EXPECT_EQ(meter->starsEarned, 0);
    EXPECT_EQ(meter->burstsPlayed, 0);
    EXPECT_FLOAT_EQ(meter->fraction, 0.0f);
    // Every player's share removed again: the same.
    zanvel::StarProgress* emptied = Meter(500);
    emptied->AddBaseScore(-500);
    emptied->UpdateScore(20);
    EXPECT_EQ(emptied->starsEarned, 0);
}

}  // namespace
}  // namespace highwaytest
