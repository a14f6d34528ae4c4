/*
 * Feeds hand-made SDL text events and simulated key presses into the engine's input and checks
 * which characters a frame reports. One test goes through the static Input and the fixture's
 * frames; the other drives a TextInput directly with raw bytes, where Update publishes what
 * AddText gathered.
 */
#include "InputFixture.h"

#include <cstring>

#include "input/TextInput.h"

namespace {

using engine::Input;
using engine::TextInput;

void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    Input::ProcessEvent(e);
}

class Typing : public inputtest::InputFixture {};

TEST_F(Typing, CollectsTypedCharactersInOrderWithEditingKeysForOneFrame) {
    Type("ab");
    Key(engine::Key::Backspace, true);
    Key(engine::Key::Backspace, true, true);  // key repeat erases again
    Key(engine::Key::Backspace, false);
    Type("\xC3\xA9");  // é
    Key(engine::Key::Delete, true);
    Type("Z");
    Key(engine::Key::Return, true);
    Key(engine::Key::KeypadEnter, true);
    Frame();
    // The press and its repeat each give an 8; the release gives nothing.
    EXPECT_EQ(Input::TypedCharacters(), (std::u32string{U'a', U'b', 8, 8, U'é', 127, U'Z', 10, 10}));
    Frame();
    EXPECT_TRUE(Input::TypedCharacters().empty());
}

TEST(TextInputDecoding, DropsMalformedUtf8AndKeepsTheRest) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"x\xF0\x9F\x8E\xB8y", U"x\U0001F3B8y"},  // four-byte character
        {"\xC0\xAF", U""},                        // overlong slash
        {"\xED\xA0\x80z", U"z"},                  // surrogate half
        {"\xE2\x82", U""},                        // cut short
        {"\xFFq", U"q"},
    };
    for (const Case& c : cases) {
        TextInput text;
        text.AddText(c.bytes);
        text.Update();
        EXPECT_EQ(text.characters(), c.expected);
    }
}

}  // namespace
