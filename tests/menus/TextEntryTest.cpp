#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "input/TextInput.h"
#include "menus/InputValidators.h"
#include "menus/TextBox.h"
#include "text/Utf8.h"
#include "ui/Text.h"

namespace menustest {
namespace {

using zanvel::TextBox;

class TextBoxTest : public ::testing::Test {
protected:
    TextBoxTest() {
        engine::GameObject* object = engine::GameObject::Create("Entry");
        label = object->AddComponent<engine::ui::Text>();
        object->SetActive(false);
        box = object->AddComponent<TextBox>();
        box->maxCharacterCount = 4;
        object->SetActive(true);
    }
    // Keys as the frame loop hands them over: 'v' down arrow, '^' up arrow, '!' F1, '<' backspace;
    // anything else is typed.
    void Keys(std::u32string_view keys) {
        for (char32_t k : keys) {
            switch (k) {
                case U'v': box->StepForwards(); break;
                case U'^': box->StepBackwards(); break;
                case U'!': box->TypePending(); break;
                case U'<': box->TypeAll(std::u32string(1, engine::TextInput::Backspace)); break;
                default: box->TypeAll(std::u32string(1, k)); break;
            }
        }
    }

    engine::TestDriver driver;
    engine::ui::Text* label = nullptr;
    TextBox* box = nullptr;
};

TEST_F(TextBoxTest, TypingPickingAndErasing) {
    struct Case {
        std::u32string keys;
        const char* shown;
    };
    const Case cases[] = {
        {U"", "_"},
        {U"abc", "abc_"},
        {U"abcd", "abc_"},     // the fourth character does not fit
        {U"vvv", "C"},         // cycling from nothing starts at A
        {U"vvv!", "C_"},       // F1 types the picked character
        {U"^", "9"},           // backwards from nothing: the digits' end
        {U"v^", "9"},          // up on A gives 9
        {std::u32string(26, U'v'), "Z"},
        {std::u32string(27, U'v'), "a"},       // after Z come the small letters
        {std::u32string(53, U'v'), "0"},       // then the digits
        {std::u32string(63, U'v'), "A"},       // and round again
        {std::u32string(11, U'^'), "z"},       // below 0 come the small letters backwards
        {std::u32string(17, U'v') + U"x", "Q_"},  // typing while Q is picked keeps Q
        {U"ab<", "a_"},        // erasing removes the last typed character
        {U"vv<", "_"},         // erasing cancels a picked character
        {U"<<", "_"},
        {U"a\u00e9\u65e5<", "a\u00e9_"},    // characters, not bytes
        {U"a\n\r\x7f" U"b", "ab_"},          // control keys type nothing
    };
    for (const Case& c : cases) {
        box->Begin(nullptr);
        Keys(c.keys);
        EXPECT_EQ(box->shown(), c.shown) << engine::EncodeUtf8(c.keys);
        EXPECT_EQ(label->text, c.shown);
    }
}

TEST_F(TextBoxTest, TypedTextLeavesOutTheTrailingCharacter) {
    box->maxCharacterCount = 3;
    Keys(U"xyz");
    EXPECT_EQ(box->shown(), "xy_");
    EXPECT_EQ(box->typed(), "xy");
    Keys(U"<");
    EXPECT_EQ(box->typed(), "x");
}

TEST(Utf8Erase, RemovesWholeCharacters) {
    struct Case {
        const char* text;
        const char* erased;
    };
    const Case cases[] = {{"", ""}, {"a", ""}, {"ab", "a"}, {"a\u00e9", "a"}, {"\u65e5\u672c", "\u65e5"},
                          {"x\U0001F3B8", "x"}, {"bad\x80", "bad"}};
    for (const Case& c : cases) EXPECT_EQ(engine::EraseLastCodePoint(c.text), c.erased) << c.text;
}

// Types the text one keystroke at a time into an empty field; the text the field ends with.
template <class Validator>
std::string TypeInto(std::u32string_view keys, int* rejected = nullptr) {
    std::string text;
    int caret = 0;
    for (char32_t k : keys) {
        const char32_t accepted = Validator::Validate(text, caret, k);
        if (accepted == U'\0' && rejected) ++*rejected;
    }
    return text;
}

TEST(FilenameValidator, AcceptsIdentifierNamesKeystrokeByKeystroke) {
    struct Case {
        std::u32string keys;
        const char* result;
        int rejected;
    };
    const Case cases[] = {
        {U"Profile_2", "Profile_2", 0}, {U"my-colors", "my-colors", 0}, {U"2fast", "fast", 1},
        {U"-x", "x", 1},                {U"a b", "ab", 1},              {U"a.b", "ab", 1},
        {U"caf\u00e9", "caf\u00e9", 0}, {U"\u00e9t\u00e9", "t\u00e9", 1},  // a non-ASCII first letter is refused
        {U"x\u0662", "x\u0662", 0},     // digits of other scripts are word characters
        {U"a/../b", "ab", 4},
    };
    for (const Case& c : cases) {
        int rejected = 0;
        const std::string text = TypeInto<zanvel::FilenameValidator>(c.keys, &rejected);
        EXPECT_EQ(text, c.result) << engine::EncodeUtf8(c.keys);
        EXPECT_EQ(rejected, c.rejected) << engine::EncodeUtf8(c.keys);
    }
}

TEST(FilenameValidator, InsertsAtTheCaretAndMovesIt) {
    std::string text = "ac";
    int caret = 1;
    EXPECT_EQ(zanvel::FilenameValidator::Validate(text, caret, U'b'), U'b');
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(caret, 2);
    caret = 0;
    EXPECT_EQ(zanvel::FilenameValidator::Validate(text, caret, U'1'), U'\0');  // would start with a digit
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(caret, 0);
}

TEST(HexValidator, AcceptsUpToSixDigitsInEitherCase) {
    int rejected = 0;
    EXPECT_EQ(TypeInto<zanvel::HexValidator>(U"ff00AA", &rejected), "ff00AA");
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(TypeInto<zanvel::HexValidator>(U"ff00AA1", &rejected), "ff00AA");
    EXPECT_EQ(rejected, 1);
    EXPECT_EQ(TypeInto<zanvel::HexValidator>(U"1G2#", &rejected), "12");
    EXPECT_EQ(rejected, 3);
}

}  // namespace
}  // namespace menustest
