/*
 * Decodes typed text and builds a short name from it in text_. Both Type overloads feed
 * TypeCharacter, which edits the name or reports an outcome, and characters enter text_ through
 * Append alone. JoinSeatIndex is a separate scan over the seats.
 */
#include "menus/settings/ProfileNameEntry.h"

#include "gameplay/PlayerSlot.h"

namespace zanvel {

namespace {

// The next code point of UTF-8 text; a broken sequence reads as one unprintable unit.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // Needs `at` below text.size(), and moves it on by at least one, so the callers' loops end.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || at + length > text.size()) {
        ++at;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    // Keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so the byte that broke the sequence is read again: C3 41 gives
            // U+FFFD, then 'A'.
            ++at;
            return 0xFFFD;
        }
        value = value << 6 | (next & 0x3F);
    }
    at += length;
    return value;
}

}  // namespace

ProfileNameEntry::ProfileNameEntry(std::string_view initial) {
    // Bypasses TypeCharacter, so a line break in the initial name is dropped instead of
    // confirming.
    for (std::size_t at = 0; at < initial.size();) Append(NextCodePoint(initial, at));
}

void ProfileNameEntry::Append(char32_t character) {
    if (character == U' ' && text_.empty()) return;
    if (text_.size() >= MaxLength) return;
    if (character < 0x20 || character > 0x7E) return;
    // One byte per character, so size() counts characters and pop_back() removes a whole one.
    text_.push_back(static_cast<char>(character));
}

std::optional<ProfileNameEntry::Outcome> ProfileNameEntry::TypeCharacter(char32_t character) {
    if (character == U'\b') {
        if (!text_.empty()) text_.pop_back();
    } else if (character == U'\n' || character == U'\r') {
        if (ConfirmedName()) return Outcome::Confirmed;
    } else if (character == 0x1B) {
        return Outcome::Cancelled;
    } else {
        Append(character);
    }
    return std::nullopt;
}

ProfileNameEntry::Outcome ProfileNameEntry::Type(std::string_view typed) {
    for (std::size_t at = 0; at < typed.size();) {
        // The first outcome ends the call; text after it is discarded.
        if (const auto outcome = TypeCharacter(NextCodePoint(typed, at))) return *outcome;
    }
    return Outcome::Typing;
}

ProfileNameEntry::Outcome ProfileNameEntry::Type(std::u32string_view typed) {
    for (char32_t character : typed) {
        if (const auto outcome = TypeCharacter(character)) return *outcome;
    }
    return Outcome::Typing;
}

std::optional<std::string> ProfileNameEntry::ConfirmedName() const {
    const auto first = text_.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    return text_.substr(first, text_.find_last_not_of(' ') - first + 1);
}

int JoinSeatIndex(std::span<const std::shared_ptr<PlayerSlot>> slots) {
    for (const auto& slot : slots) {
        // Empty entries are skipped, and the result is the slot's own index, not its position in
        // the span.
        if (slot && slot->inputPlayer == nullptr) return slot->index;
    }
    return 0;
}

}  // namespace zanvel
