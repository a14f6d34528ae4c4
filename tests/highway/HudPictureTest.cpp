// The gameplay HUD on screen under the offscreen GL context: a lyric line with its sung part in the
// sung orange and a CJK syllable drawn inside the line, a character no font has drawn as a visible
// placeholder, and the score box's digits for a known score. Each picture is also written to the
// build folder (hud-*.png), to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "highway/LyricDisplay.h"
#include "highway/ScoreManager.h"
#include "highway/SpriteFont.h"
#include "tests/support/PngFile.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/PixelProbe.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace highwaytest {
namespace {

using testsupport::PixelBox;

// Keeps the last screenshot in frame_, and every pixel helper reads from it. After any change a
// test must step the driver and call Picture again before counting, or it judges the old image.
class HudPicture : public ::testing::Test {
protected:
    HudPicture() : driver_(engine::TestDriverOptions{.window = true, .width = 1280, .height = 720}) {
        testsupport::RegisterGameSettingsOnce();
        canvas_ = engine::GameObject::Create("HUD")->AddComponent<engine::ui::Canvas>();
    }

    void Picture(const std::string& name) {
        frame_ = driver_.Screenshot();
        testsupport::WritePngFile(frame_, std::filesystem::path(ZANVEL_BINARY_DIR) / ("hud-" + name + ".png"));
    }

    PixelBox BoxOf(const engine::ui::RectTransform& rect) const { return testsupport::BoxOf(rect, *canvas_, frame_.height); }
    template <typename Test>
    int Count(const PixelBox& box, Test test) const {
        return testsupport::Count(frame_, box, test);
    }
    // Box corners are inclusive, hence the width and height less one.
    int CountAll(bool (*test)(testsupport::Rgb)) const { return Count({0, 0, frame_.width - 1, frame_.height - 1}, test); }

    // The sung colour (255, 163, 0) and the plain white of a line, on the glyphs' solid parts.
    static bool SungOrange(testsupport::Rgb c) { return c.r > 150 && c.r > c.g + 40 && c.g > c.b + 60; }
    // No pixel passes both tests: the orange one needs red more than 100 above blue (40 over
    // green, and green 60 over blue), while this one allows a difference below 40.
    static bool White(testsupport::Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150 && std::abs(c.r - c.b) < 40; }

    engine::TestDriver driver_;
    engine::ui::Canvas* canvas_ = nullptr;
    engine::CapturedFrame frame_;
};

TEST_F(HudPicture, ALyricLineShowsItsSungPartInOrangeAndItsCjkSyllableInsideTheLine) {
    zanvel::LyricDisplay* display = zanvel::LyricDisplay::Build(canvas_->transform());
    zanvel::LyricPhrase phrase;
    phrase.startTime = 1.0;
    phrase.endTime = 3.0;
    // "Sing" is sung by 1.2 s; the ideograph for "song" (U+6B4C) waits until 2 s.
    phrase.syllables = {{"Sing", "", 1.0, 0}, {"\xE6\xAD\x8C", "", 2.0, 0}};
    display->Setup({phrase}, true, true);
    // The lyric clock is driven by hand and ends just short of 1.6 s, past the first syllable's
    // 1.0 and before the second's 2.0, so one line holds both colours.
    for (double t = 0.0; t < 1.6; t += 1.0 / 60.0) display->Step(t, 1.0f / 60.0f);
    driver_.Step(2);
    Picture("lyrics-sung");
    EXPECT_TRUE(display->missingCharacters.empty()) << "an installed font covers the ideograph";

    const PixelBox line = BoxOf(*display->currentPhraseDisplay->rectTransform());
    const int orange = Count(line, SungOrange);
    const int white = Count(line, White);
    EXPECT_GT(orange, 60) << "the sung syllable in the sung colour";
    EXPECT_GT(white, 60) << "the unsung ideograph's strokes";
    // Pixels in the whole frame less those in the line's box leaves the strays, which must be
    // none.
    EXPECT_EQ(CountAll(SungOrange) - orange, 0) << "no sung colour outside the line";
    EXPECT_EQ(CountAll(White) - white, 0) << "every glyph pixel of the ideograph falls inside the line";
    // The sung word comes first: its orange lies left of the ideograph's white.
    int orangeRight = 0, whiteLeft = frame_.width;
    // If a colour were absent, its bound would keep its starting value and the comparison below
    // could still pass; the counts above are what prove that both colours are there.
    for (int y = line.y0; y <= line.y1; ++y) {
        for (int x = std::max(line.x0, 0); x <= std::min(line.x1, frame_.width - 1); ++x) {
            const testsupport::Rgb c = testsupport::At(frame_, x, y);
            if (SungOrange(c)) orangeRight = std::max(orangeRight, x);
            if (White(c)) whiteLeft = std::min(whiteLeft, x);
        }
    }
    EXPECT_LT(orangeRight, whiteLeft);
}

TEST_F(HudPicture, ACharacterNoFontHasIsDrawnAsAPlaceholderAndReportedOnce) {
    zanvel::LyricDisplay* display = zanvel::LyricDisplay::Build(canvas_->transform());
    zanvel::LyricPhrase phrase;
    phrase.startTime = 1.0;
    phrase.endTime = 3.0;
    phrase.syllables = {{"\xF4\x8F\xBF\xBD", "", 2.5, 0}};  // U+10FFFD, a private-use character
    display->Setup({phrase}, true, true);
    // The check comes straight after Setup, before any frame, so the characters are looked up
    // there and not while drawing.
    ASSERT_EQ(display->missingCharacters, std::u32string(1, U'\U0010FFFD'));
    EXPECT_EQ(display->reportedCharacters, display->missingCharacters);
    for (double t = 0.0; t < 1.6; t += 1.0 / 60.0) display->Step(t, 1.0f / 60.0f);
    driver_.Step(2);
    Picture("lyrics-placeholder");
    const PixelBox line = BoxOf(*display->currentPhraseDisplay->rectTransform());
    // The syllable is not sung until 2.5 s, so it has its unsung look here. A sum above 450 means
    // an average channel above 150, whatever the placeholder's shape.
    EXPECT_GT(Count(line, [](testsupport::Rgb c) { return c.r + c.g + c.b > 450; }), 20) << "the placeholder is visible";

    // A second Setup with the same phrase lists the character as missing again, but
    // reportedCharacters holds only what that call newly reported.
    display->Setup({phrase}, true, true);
    EXPECT_EQ(display->missingCharacters, std::u32string(1, U'\U0010FFFD'));
    EXPECT_TRUE(display->reportedCharacters.empty()) << "the character was reported already";
}

TEST_F(HudPicture, TheScoreBoxDrawsTheDigitsOfAKnownScore) {
    zanvel::ScoreManager* box = zanvel::ScoreManager::Build(canvas_->transform(), {0.08f, -1.38f, 0.0f});
    driver_.Step(2);
    zanvel::SpriteFont& digits = *box->scoreDigits;
    const auto bright = [](testsupport::Rgb c) { return c.r + c.g + c.b > 420; };
    // The lit pixels of each position, with every position showing one digit.
    std::array<std::array<std::vector<bool>, 10>, 9> masks;
    // Reads one position's box row by row from the current frame_, so two masks of the same
    // position can be compared index by index.
    const auto maskOf = [&](size_t position) {
        const PixelBox box = BoxOf(*digits.digitRenderers[position]->rectTransform());
        std::vector<bool> mask;
        for (int y = box.y0; y <= box.y1; ++y) {
            for (int x = box.x0; x <= box.x1; ++x) mask.push_back(bright(testsupport::At(frame_, x, y)));
        }
        return mask;
    };
    for (int d = 0; d <= 9; ++d) {
        // The largest value, 9 * 111111111 = 999999999, still fits a 32-bit int. Each number needs
        // its own step and picture before its masks are taken.
        digits.SetNumber(d * 111111111);
        driver_.Step();
        Picture("score-digit-" + std::to_string(d));
        for (size_t p = 0; p < 9; ++p) masks[p][static_cast<size_t>(d)] = maskOf(p);
    }
    // Names the digit whose reference mask differs in the fewest pixels. A tie keeps the lower
    // digit, and best < 0 lets the first candidate in without a made-up starting distance. The
    // loop indexes the reference by the mask's size, so a position's box must keep its size
    // between pictures.
    const auto read = [&](size_t position) {
        const std::vector<bool> mask = maskOf(position);
        int best = -1;
        long bestDistance = 0;
        for (int d = 0; d <= 9; ++d) {
            const auto& reference = masks[position][static_cast<size_t>(d)];
            long distance = 0;
            for (size_t i = 0; i < mask.size(); ++i) distance += mask[i] != reference[i];
            if (best < 0 || distance < bestDistance) {
                best = d;
                bestDistance = distance;
            }
        }
        return static_cast<char>('0' + best);
    };

    digits.SetNumber(1234567);
    driver_.Step();
    Picture("score-1234567");
    std::string shown;
    // Position 0 is the rightmost, so counting down from 8 reads the number left to right: 1 at
    // position 8, a separator at 7, 234 at 6 to 4, a separator at 3, then 567. Testing p-- > 0
    // ends the loop at 0 without an unsigned wrap.
    for (size_t p = 9; p-- > 0;) {
        const bool separator = p == 3 || p == 7;
        const std::vector<bool> mask = maskOf(p);
        const auto lit = std::count(mask.begin(), mask.end(), true);
        if (separator) {
            // A separator is only required to have lit pixels; the comma is added by the test and
            // its shape is not compared.
            EXPECT_GT(lit, 0) << "a separator at position " << p;
            shown += ',';
        } else {
            shown += read(p);
        }
    }
    EXPECT_EQ(shown, "1,234,567");

    digits.SetNumber(40);
    driver_.Step();
    Picture("score-40");
    // Positions 2 to 8 were lit for 1,234,567, so this also shows that a shorter number clears the
    // old digits and both separators.
    for (size_t p = 2; p < 9; ++p) {
        const std::vector<bool> mask = maskOf(p);
        EXPECT_EQ(std::count(mask.begin(), mask.end(), true), 0) << "position " << p << " is blank";
    }
    EXPECT_EQ(read(1), '4');
    EXPECT_EQ(read(0), '0');
}

}  // namespace
}  // namespace highwaytest
