#pragma once
// UTF-8 to code points and back. Malformed bytes become U+FFFD so that text from files and peers
// always lays out.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine

namespace engine {

// The text without its last code point (a whole multi-byte character, never part of one).
std::string EraseLastCodePoint(std::string_view text);
// The first `count` code points of the text (all of it when it has fewer; none for a count below 1).
std::string FirstCodePoints(std::string_view text, int count);

}  // namespace engine
