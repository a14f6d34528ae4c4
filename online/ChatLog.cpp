/*
 * Turns chat messages and game notices into lines of rich-text markup, held in a queue. Both kinds
 * of input end in Append, which trims the queue and raises the version, so no line gets in without
 * those two steps. Server text takes the notice path, while a player's text is stripped of tags
 * and cut first.
 */
#include "online/ChatLog.h"

#include "StrikeCore/StringUtils.h"
#include "gameplay/PlayerSlot.h"

namespace zanvel {

namespace {

// The first `count` code points of UTF-8 text (a byte that starts no sequence counts as one).
std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;
        // The cut falls only where a new code point starts, so no multi-byte sequence is split.
        // For "aéb" and a count of 2, the bytes of "é" count once and the cut comes at byte 3,
        // giving "aé".
        if (seen++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace

void ChatLog::AddChatLine(std::uint8_t senderSlot, std::string_view text) {
    if (senderSlot == serverSlot) {
        AddSystemMessage(text, infoColour, true);
        return;
    }
    if (senderSlot >= PlayerSlot::SeatCount) return;
    const std::string name = StrikeCore::StringUtils::StripTags(context_.seatName ? context_.seatName(senderSlot) : "");
    // Tags go before the cut, so markup uses up none of the limit. The view points into the
    // temporary that StripTags returns, so it must be copied within this same statement.
    Append(name + ": " + std::string(FirstCodePoints(StrikeCore::StringUtils::StripTags(text), maxTextCodePoints)));
}

void ChatLog::AddSystemMessage(std::string_view text, std::string_view colourHex, bool translate) {
    if (text.empty()) return;
    const std::string colour(colourHex);
    // The size test keeps size() - 2 from wrapping below zero. With 80 songs in the library,
    // "%12%" shows as "Songs: 12/80".
    if (text.size() >= 2 && text.front() == '%') {
        const std::string songs = context_.translate ? context_.translate("Songs") : "Songs";
        const int total = context_.librarySize ? context_.librarySize() : 0;
        Append("<b><color=#" + colour + ">" + songs + ": " + std::string(text.substr(1, text.size() - 2)) + "/" +
               std::to_string(total) + "</color></b>");
        return;
    }
    const std::string shown = translate && context_.translate ? context_.translate(text) : std::string(text);
    Append("<b><color=#" + colour + ">" + shown + "</color></b>");
}

void ChatLog::Clear() {
    lines_.clear();
    // Clearing raises the version instead of resetting it, so a panel that drew the old lines sees
    // a difference.
    ++version_;
}

std::string ChatLog::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

bool ChatLog::Contains(std::string_view fragment) const {
    for (const std::string& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void ChatLog::Append(std::string line) {
    lines_.push_back(std::move(line));
    while (lines_.size() > maxLines) lines_.pop_front();
    ++version_;
}

}  // namespace zanvel
