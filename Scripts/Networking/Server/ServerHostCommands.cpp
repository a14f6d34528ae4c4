// The host's chat commands: a line of a backslash and a word, with arguments after blanks.
#include <charconv>
#include <string>
#include <vector>

#include "Networking/Server/ZVNetServer.h"

namespace ZVNet {

namespace {

// Splits at each single blank and keeps empty words, so "kick  all" with two blanks has two
// arguments and fits none of the kick forms. An empty line still gives one empty word, which
// RunHostCommand relies on when it takes the front.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string::npos ? line.size() : blank;
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The whole text has to be a number that fits the type: for one byte, "300" fails instead of
// wrapping to 44, and "12x" fails because parsing stops early.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Lowers ASCII letters only, in the arguments as well as in the command word.
std::string TrimmedLower(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string line(text.substr(first, last - first + 1));
    for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return line;
}

}  // namespace

// The reply starts as the one for wrong parameters and a branch replaces it only after it has
// applied its change, so a failed check needs no code of its own. The word "help" matches no
// branch that acts and gets that same reply. A kick that was carried out returns without a reply.
void ZVNetServer::RunHostCommand(std::string_view command) {
    const std::vector<std::string> words = Words(TrimmedLower(command));
    const std::string& name = words.front();
    const std::size_t arguments = words.size() - 1;
    const char* reply = "netwrongparameters";
    if (name == "setpass") {
        // The line was trimmed, so a single argument is never empty here.
        if (arguments == 1 && words[1].size() <= 25) {
            settings_.password = words[1];
            reply = "netpasschanged";
        }
    } else if (name == "kick") {
        std::uint8_t number = 0;
        if (arguments == 2 && words[1] == "player" && ParseNumber(words[2], number) && number >= 1 &&
            number <= settings_.maxPlayers) {
            // Players count from 1 in the command and seats from 0: "kick player 2" passes 1 and
            // 2, a range that ends before its second number and holds seat 1 alone.
            KickSlots(number - 1, number);
            return;
        }
        if (arguments == 1 && words[1] == "all") {
            KickSlots(0, SeatCount());
            return;
        }
        if (arguments == 1 && words[1] == "players") {
            KickSlots(0, settings_.maxPlayers);
            return;
        }
        if (arguments == 1 && words[1] == "spectators") {
            // Spectator seats follow the player seats, so they begin at maxPlayers.
            KickSlots(settings_.maxPlayers, SeatCount());
            return;
        }
    } else if (name == "setsongcount") {
        std::uint8_t count = 0;
        if (arguments == 1 && ParseNumber(words[1], count) && count <= 25) {
            // A count of 0 is accepted and stored as 1.
            settings_.songsPerClient = std::max<std::uint8_t>(1, count);
            reply = "netsongcountchanged";
        }
    } else if (name == "setmaxspeed" || name == "setlowspeed") {
        std::uint16_t speed = 0;
        if (arguments == 1 && ParseNumber(words[1], speed) && speed >= 5 && speed <= 5000) {
            if (name == "setmaxspeed") {
                // The two speeds may not cross: with a low speed of 50, "setmaxspeed 20" stores
                // 50.
                settings_.maxSongSpeed = std::max(speed, settings_.lowSongSpeed);
                reply = "netmaxspeedchanged";
            } else {
                // The same rule from the other side: with a maximum of 250, "setlowspeed 300"
                // stores 250.
                settings_.lowSongSpeed = std::min(speed, settings_.maxSongSpeed);
                reply = "netlowspeedchanged";
            }
        }
    } else if (name != "help") {
        return;  // not a command: no reply
    }
    SendChatToSlot(hostSlot_, reply);
}

}  // namespace ZVNet
