#pragma once
// UTF-8 to code points and back. Malformed bytes become U+FFFD so that text from files and peers
// always lays out.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
