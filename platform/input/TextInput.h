#pragma once
// The characters typed during a frame, in order, for the menus' text entry: the text the keyboard
// produced plus backspace (8), delete (127) and enter (10) from their keys, key repeat included.
#include <string>
#include <string_view>

namespace engine {

class TextInput {
public:
    static constexpr char32_t Backspace = 8;
    static constexpr char32_t Delete = 127;
    static constexpr char32_t Enter = 10;

    // Typed text in UTF-8; malformed bytes are dropped.
    void AddText(std::string_view utf8);
    void AddCharacter(char32_t c) { pending_ += c; }
    // What was typed since the last update becomes this frame's characters.
    void Update();
    const std::u32string& characters() const { return frame_; }
    void Clear();

private:
    std::u32string pending_;
    std::u32string frame_;
};

}  // namespace engine
