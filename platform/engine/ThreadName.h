#pragma once
// Names the calling thread. The system keeps at most 15 bytes of a name (cut here on a UTF-8 character
// boundary); CurrentThreadName gives the whole name back for logs. Unnamed threads read as "".
#include <string>
#include <string_view>

namespace engine {

void SetCurrentThreadName(std::string_view name);
const std::string& CurrentThreadName();
// The first bytes of name that fit the system's limit, never splitting a character.
std::string SystemThreadName(std::string_view name);

}  // namespace engine
