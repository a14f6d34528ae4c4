#pragma once
// The text of the online chat: the players' lines and every notice of the online game, one entry a
// line, in the rich-text markup the chat panel draws. A player's text arrives with its markup
// removed, so no peer can restyle the panel or pass a line off as a server notice. The log keeps
// the newest lines only, so a flood of chat cannot grow it without bound.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace zanvel {

class ChatLog {
public:
    static constexpr std::uint8_t serverSlot = 255;
    // What the panel can show at a readable frame rate: the newest lines, each no longer than a
    // person can type into the chat field (code points).
    static constexpr std::size_t maxLines = 100;
    static constexpr std::size_t maxTextCodePoints = 200;
    static constexpr std::string_view infoColour = "8EDC4F";
    static constexpr std::string_view errorColour = "FF0000";

    struct Context {
        std::function<std::string(std::string_view key)> translate;
        std::function<int()> librarySize;
        // The display name of a player seat (0 to 3), empty for a vacant one.
        std::function<std::string(int seat)> seatName;
    };

    explicit ChatLog(Context context) : context_(std::move(context)) {}

    // Slot 255 is the server: its text is a translated notice. Other slots outside the player seats
    // are dropped. A player's text is cut to maxTextCodePoints.
    void AddChatLine(std::uint8_t senderSlot, std::string_view text);
    // Nothing for an empty text. "%N%" is the song-agreement progress line "Songs: N/library size".
    void AddSystemMessage(std::string_view text, std::string_view colourHex, bool translate);
    void Clear();

    // Every line, each ended by a newline.
    std::string Text() const;
    const std::deque<std::string>& Lines() const { return lines_; }
    // Grows with each change, so a panel redraws only when it differs from what it drew.
    std::uint64_t Version() const { return version_; }
    bool Contains(std::string_view fragment) const;

private:
    void Append(std::string line);

    Context context_;
    std::deque<std::string> lines_;
    std::uint64_t version_ = 0;
};

}  // namespace zanvel
