/*
 * Lays out short strings and checks line breaks, cut-off text, alignment, caret positions,
 * fallback fonts and atlas pages from the returned layout. Most positions are checked as relations
 * or with a small tolerance, since exact ones depend on the font. The font library and the glyph
 * atlas are shared instances, so their state carries over from one layout to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "text/Font.h"
#include "text/FontLibrary.h"
#include "text/GlyphAtlas.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

using namespace engine;

namespace {
// A zero width or height sets no limit in that direction; Box(0) lays text out without wrapping.
TextLayoutSettings Box(float width, float height = 0) {
    TextLayoutSettings settings;
    settings.fontSize = 20;
    settings.width = width;
    settings.height = height;
    return settings;
}

float MaxRight(const TextLayoutResult& result) {
    float right = 0;
    for (const auto& glyph : result.glyphs) right = std::max(right, glyph.x1);
    return right;
}

// Holds only for text in one size from the main font. The shared font may have been left at
// another size, so the pixel size is set before its line height is read.
int LineCount(const TextLayoutResult& result, const TextLayoutSettings& settings) {
    Font& font = FontLibrary::Instance().MainFont(settings.family, {});
    font.SetPixelSize(static_cast<int>(settings.fontSize));
    return static_cast<int>(std::lround(result.height / font.LineHeight()));
}
}  // namespace

TEST(TextLayout, WrapsAtSpacesInsideTheBox) {
    const auto settings = Box(120);
    const auto result = LayoutText("one two three four five six", settings);
    EXPECT_GT(LineCount(result, settings), 1);
    EXPECT_LE(MaxRight(result), 121);
    // The preferred width is that of the unwrapped text, so it exceeds the box although the lines
    // fit.
    EXPECT_GT(result.preferredWidth, 120);
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(result.visibleCharacters, result.characterCount);
}

TEST(TextLayout, WordLongerThanTheBoxBreaksInsideIt) {
    const auto result = LayoutText("abcdefghijklmnopqrstuvwxyz", Box(60));
    EXPECT_LE(MaxRight(result), 61);
    EXPECT_EQ(result.glyphs.size(), 26u);
}

TEST(TextLayout, EllipsisCutsTextToTheBox) {
    auto settings = Box(100, 30);
    settings.overflow = TextOverflow::Ellipsis;
    const auto result = LayoutText("a long song name that does not fit", settings);
    EXPECT_TRUE(result.truncated);
    EXPECT_LT(result.visibleCharacters, result.characterCount);
    EXPECT_GT(result.visibleCharacters, 0u);
    EXPECT_LE(MaxRight(result), 101);
    EXPECT_EQ(LineCount(result, settings), 1);

    // With no wrapping and no height limit the width alone has to cause the cut.
    settings.wrap = false;
    settings.height = 0;
    const auto single = LayoutText("a long song name that does not fit", settings);
    EXPECT_TRUE(single.truncated);
    EXPECT_LE(MaxRight(single), 101);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    auto settings = Box(400);
    const float left = LayoutText("ab", settings).glyphs.front().x0;
    settings.alignment = TextAlignment::Right;
    const auto right = LayoutText("ab", settings);
    settings.alignment = TextAlignment::Center;
    const auto centre = LayoutText("ab", settings);
    EXPECT_LT(left, 5);
    EXPECT_NEAR(MaxRight(right), 400, 3);
    // The middle between the text's left and right edges should be the middle of the box, 400 / 2.
    EXPECT_NEAR((centre.glyphs.front().x0 + MaxRight(centre)) / 2, 200, 3);
    EXPECT_NEAR(LayoutText("<align=right>ab", Box(400)).glyphs.back().x1, 400, 3);
}

TEST(TextLayout, CharacterMissingFromMainFontComesFromAFallback) {
    Font& main = FontLibrary::Instance().MainFont(FontLibrary::kDefaultFamily, {});
    // If the main font had this character, the test would not reach a fallback at all.
    ASSERT_FALSE(main.HasCharacter(U'\u65E5'));
    Font* fallback = FontLibrary::Instance().FontFor(FontLibrary::kDefaultFamily, {}, U'\u65E5');
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, &main);
    const auto result = LayoutText("A\u65E5", Box(0));
    EXPECT_EQ(result.glyphs.size(), 2u);
    EXPECT_TRUE(result.missingCharacters.empty());
    EXPECT_GT(result.glyphs[1].x1 - result.glyphs[1].x0, 10);
}

TEST(TextLayout, CaretStopsFollowThePen) {
    const auto result = LayoutText("ab\ncd", Box(0));
    // Positions count the line break too: a is 0, b 1, the break 2, c 3 and d 4. So 2 is the end
    // of the first line and 3 the start of the second.
    const CaretStop start = result.CaretAt(0), afterB = result.CaretAt(2), onC = result.CaretAt(3), end = result.CaretAt(5);
    EXPECT_NEAR(start.x, 0, 0.01);
    EXPECT_GT(afterB.x, start.x);
    EXPECT_EQ(afterB.top, start.top);
    EXPECT_NEAR(onC.x, 0, 0.01);
    EXPECT_GT(onC.top, start.top);
    EXPECT_GT(end.x, onC.x);
    EXPECT_EQ(LayoutText("", Box(0)).CaretAt(0).x, 0);
}

TEST(TextLayout, CharacterNoFontHasIsReported) {
    const auto result = LayoutText("a\U0010FFFD", Box(0));  // private use, plane 16
    EXPECT_EQ(result.missingCharacters, U"\U0010FFFD");
}

TEST(TextLayout, TagColoursAndDecorationsReachTheGlyphs) {
    const auto result = LayoutText("<color=#FFA300>x</color><u>y</u>", Box(0));
    ASSERT_EQ(result.glyphs.size(), 3u);  // x, y and y's underline
    EXPECT_NEAR(result.glyphs[0].color.g, 0xA3 / 255.0f, 1e-6);
    EXPECT_EQ(result.glyphs[1].color, TextColor{});
    // y grows downwards, so the underline's top edge lies below that of the letter.
    EXPECT_GT(result.glyphs[2].y0, result.glyphs[1].y0);
}

TEST(TextLayout, LargerTagSizeMakesLargerGlyphs) {
    const auto result = LayoutText("H<size=40>H", Box(0));
    ASSERT_EQ(result.glyphs.size(), 2u);
    const float small = result.glyphs[0].y1 - result.glyphs[0].y0;
    const float large = result.glyphs[1].y1 - result.glyphs[1].y0;
    EXPECT_NEAR(large / small, 2.0, 0.2);
}

TEST(GlyphAtlas, FullPagesOpenNewOnes) {
    std::string many;
    // Distinct characters, since a repeated one could reuse its place in the atlas.
    for (char32_t c = U'\u4E00'; c < U'\u4E00' + 80; ++c) many += EncodeUtf8(std::u32string(1, c));
    auto settings = Box(0);
    settings.fontSize = 200;
    const auto result = LayoutText(many, settings);
    // At least two, as earlier layouts may have opened pages as well; the next check shows that
    // this text itself reached a later page.
    EXPECT_GE(GlyphAtlas::Instance().PageCount(), 2);
    EXPECT_TRUE(std::any_of(result.glyphs.begin(), result.glyphs.end(), [](const auto& g) { return g.page > 0; }));
    for (const auto& glyph : result.glyphs) {
        EXPECT_LE(glyph.u1, 1.0f);
        EXPECT_LE(glyph.v1, 1.0f);
    }
}
