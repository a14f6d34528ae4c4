/*
 * Feeds tagged strings to the rich text parser and compares the styled runs, or the plain text
 * left after stripping, with what should be shown. A new run starts where the style changes, and
 * Joined puts the text of the runs together again as UTF-8. The last test covers the UTF-8 decoder
 * and encoder on malformed and multi-byte input.
 */
#include <gtest/gtest.h>

#include "text/RichText.h"
#include "text/Utf8.h"

using namespace engine;

namespace {
std::string Joined(const std::vector<TextRun>& runs) {
    std::u32string all;
    for (const auto& run : runs) all += run.text;
    return EncodeUtf8(all);
}
}  // namespace

TEST(RichText, TagsTheGameEmitsBecomeStyles) {
    auto runs = ParseRichText("<color=#FFFF04FF>12</color> <b>x</b><color=\"red\">R</color><size=75>S</size>", 36);
    ASSERT_EQ(Joined(runs), "12 xRS");
    // The unstyled space between the first two tags is a run of its own, hence five runs for six
    // characters.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].style.color, (TextColor{1, 1, 4 / 255.0f, 1}));
    EXPECT_FALSE(runs[1].style.color.has_value());
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[3].style.color, (TextColor{1, 0, 0, 1}));
    EXPECT_EQ(runs[4].style.size, 75);
}

TEST(RichText, NestedTagsCloseInnermostFirst) {
    auto runs = ParseRichText("<color=#00FFFF>a<color=#ff0000>b</color>c</color>d", 20);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].style.color, (TextColor{0, 1, 1, 1}));
    EXPECT_EQ(runs[1].style.color, (TextColor{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].style.color, (TextColor{0, 1, 1, 1}));
    EXPECT_FALSE(runs[3].style.color.has_value());
}

TEST(RichText, UnknownMalformedAndNoparseTagsStayLiteral) {
    struct Case { const char* in; const char* shown; };
    // A known tag with a value that cannot be read stays as text, while a stray closing tag of a
    // known name is dropped.
    const Case cases[] = {
        {"<ayaya>x</ayaya>", "<ayaya>x</ayaya>"},
        {"<color=Red>x", "x"},
        {"<color=#12>x", "<color=#12>x"},
        {"a < b > c", "a < b > c"},
        {"<noparse><b></noparse>", "<b>"},
        {"unclosed <b", "unclosed <b"},
        {"</b>stray close", "stray close"},
        {"<size=abc>x", "<size=abc>x"},
        {"line<br>next", "line\nnext"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}

TEST(RichText, SizesAreBoundedAndRelativeSizesResolve) {
    EXPECT_EQ(ParseRichText("<size=99999999>x", 20)[0].style.size, kMaxTagSize);
    EXPECT_EQ(ParseRichText("<size=-500>x", 20)[0].style.size, kMinTagSize);
    // Relative to the size passed in: 150 % of 20 is 30, and 20 + 4 is 24.
    EXPECT_EQ(ParseRichText("<size=150%>x", 20)[0].style.size, 30);
    EXPECT_EQ(ParseRichText("<size=+4>x", 20)[0].style.size, 24);
}

TEST(RichText, LetterCaseTagsAreUnicodeAware) {
    EXPECT_EQ(StripRichText("<uppercase>éa</uppercase>b"), "ÉAb");
    EXPECT_EQ(StripRichText("<lowercase>ÀB</lowercase>"), "àb");
    auto smallcaps = ParseRichText("<smallcaps>Ab</smallcaps>", 20);
    // The small letter becomes a capital at size 16, which takes it out of the run of the real
    // capital.
    ASSERT_EQ(smallcaps.size(), 2u);
    EXPECT_EQ(EncodeUtf8(smallcaps[1].text), "B");
    EXPECT_FLOAT_EQ(smallcaps[1].style.size, 16);
}

TEST(RichText, RichTextOffKeepsTags) {
    EXPECT_EQ(Joined(ParseRichText("<b>x</b>", 20, false)), "<b>x</b>");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
    // Each byte of this broken sequence gives its own replacement character, so two bytes give
    // two.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x8E\xB8 \xE6\x97\xA5"), U"\U0001F3B8 \u65E5");
    // The last literal is split because a hex escape would take the following a as another digit.
    EXPECT_EQ(EncodeUtf8(U"\U0001F3B8\u65E5\u00E9a"), "\xF0\x9F\x8E\xB8\xE6\x97\xA5\xC3\xA9" "a");
}
