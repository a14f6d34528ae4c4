#include "input/TextInput.h"

#include "text/Utf8.h"

namespace engine {

void TextInput::AddText(std::string_view utf8) {
    // Malformed bytes are not characters anyone typed: they are dropped, not shown as U+FFFD.
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c != U'\uFFFD') pending_ += c;
    }
}

void TextInput::Update() {
    frame_.swap(pending_);
    pending_.clear();
}

void TextInput::Clear() {
    pending_.clear();
    frame_.clear();
}

}  // namespace engine
