#pragma once
// The typing of a profile name on a player's profile panel, and which panel listens for a join.
//
// A name keeps at most 15 characters of printable ASCII (U+0020 to U+007E), never starts with a space,
// and is trimmed when confirmed; it is stored as a value in the profile file and never used as a path.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zanvel {

class PlayerSlot;

class ProfileNameEntry {
public:
    static constexpr std::size_t MaxLength = 15;
    enum class Outcome { Typing, Confirmed, Cancelled };

    // Starts with `initial` (the current name when renaming), cleaned the same way as typed text.
    explicit ProfileNameEntry(std::string_view initial = {});

    // The text typed this frame (UTF-8): '\b' removes the last character, '\n' or '\r' confirms;
    // anything else is appended unless it would be a leading space or the 16th character, and every
    // character outside printable ASCII is dropped. The confirming key ends typing too.
    Outcome Type(std::string_view typed);
    // The same for the characters the input layer collected this frame.
    Outcome Type(std::u32string_view typed);
    // The trimmed name; none while it is empty (the confirmation is then ignored).
    std::optional<std::string> ConfirmedName() const;

    const std::string& text() const { return text_; }

private:
    void Append(char32_t character);
    // Ends typing (confirmed or cancelled) or goes on (none).
    std::optional<Outcome> TypeCharacter(char32_t character);
    std::string text_;
};

// The seat whose panel listens for Start: the lowest one without an input player (0 when all have one).
int JoinSeatIndex(std::span<const std::shared_ptr<PlayerSlot>> slots);

}  // namespace zanvel
