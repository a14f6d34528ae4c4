// The server details dialog's checks of what is typed: host names, addresses with ports, and ports.
#include <gtest/gtest.h>

#include <string_view>

#include "online/ServerDetailsValidation.h"

namespace {

using zanvel::IsValidHostName;
using zanvel::ParseJoinAddress;
using zanvel::ParsePort;

TEST(ServerDetailsValidation, HostNamesAreDnsNamesOrAddressLiterals) {
    const std::pair<const char*, bool> cases[] = {
        {"localhost", true},
        {"game-box.example.org", true},
        {"example.org.", true},  // the root's dot
        {"a1", true},
        {"127.0.0.1", true},
        {"::1", true},
        {"[fe80::1]", true},
        {"2001:db8::42", true},
        {"", false},
        {" ", false},
        {"-start.example", false},
        {"end-.example", false},
        {"two..dots", false},
        {".", false},
        {"under_score", false},
        {"space in.name", false},
        {"host:14242", false},  // the port has its own field
        {"[127.0.0.1]", false},
        {"caf\xc3\xa9.example", false},
        {"It's all ogre now...", false},
    };
    // The text is printed in quotes, so that a failing empty or blank name can still be told apart
    // in the output.
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidHostName(text), valid) << '"' << text << '"';

    // DNS allows 63 characters in a label. The two names differ by one letter on either side of
    // that limit, and both are far below the limit for the whole name.
    const std::string longest(63, 'a'), tooLong(64, 'a');
    EXPECT_TRUE(IsValidHostName(longest + ".example"));
    EXPECT_FALSE(IsValidHostName(tooLong + ".example"));
    // Each turn adds ten characters, so the loop ends at 250, and the last label makes 259. Its
    // labels have nine letters each, so only the total length can be the reason for the refusal.
    std::string name;
    while (name.size() < 250) name += "abcdefghi.";
    EXPECT_FALSE(IsValidHostName(name + "abcdefghi")) << "longer than 253 characters";
    // The system's address readers stop at a NUL; the text after it would go unread.
    using namespace std::string_view_literals;
    for (std::string_view text : {"127.0.0.1\0.example"sv, "::1\0junk"sv, "[::1\0x]"sv})
        EXPECT_FALSE(IsValidHostName(text)) << "with a NUL: " << text.substr(0, text.find('\0'));
    EXPECT_FALSE(ParseJoinAddress("127.0.0.1\0evil:14242"sv));
}

TEST(ServerDetailsValidation, AJoinAddressMayCarryItsPortAndAnIpv6OneDoesSoInBrackets) {
    struct Case {
        const char* text;
        std::optional<std::string> host;
        std::optional<std::uint16_t> port;
    };
    // A row without a host must be refused as a whole. A row with a host but no port is a good
    // address that leaves the port to its own field.
    const Case cases[] = {
        {"[::1]:14300", "::1", 14300},
        {"[2001:db8::42]", "2001:db8::42", std::nullopt},
        {"::1", "::1", std::nullopt},  // a bare IPv6 literal: its last group is no port
        {"fe80::1:1424", "fe80::1:1424", std::nullopt},
        {"fe80::1:14242", std::nullopt, std::nullopt},  // no IPv6 group has five digits
        {"192.168.1.20:15000", "192.168.1.20", 15000},
        {"game-box.example:14242", "game-box.example", 14242},
        {"localhost", "localhost", std::nullopt},
        {"[::1]:0", std::nullopt, std::nullopt},
        {"[::1]:65536", std::nullopt, std::nullopt},
        {"[::1]14300", std::nullopt, std::nullopt},
        {"[::1", std::nullopt, std::nullopt},
        {"[::g]:14300", std::nullopt, std::nullopt},
        {"[127.0.0.1]:80", std::nullopt, std::nullopt},
        {"host:", std::nullopt, std::nullopt},
        {"host:port", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseJoinAddress(c.text);
        // This has to be an ASSERT: past it, a parsed result means the expected host is there too,
        // so both can be read below.
        ASSERT_EQ(parsed.has_value(), c.host.has_value()) << '"' << c.text << '"';
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, *c.host) << c.text;
        EXPECT_EQ(parsed->port, c.port) << c.text;
    }
}

TEST(ServerDetailsValidation, PortsAreDecimalNumbersFromOneTo65535) {
    // Leading zeros are harmless, so "00080" is 80, but signs, blanks and hex are refused. 65536
    // would turn into 0 if it were cut to 16 bits, and the twelve-digit number does not fit 32
    // bits; both must be refused and not wrapped.
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {"14242", 14242}, {"1", 1}, {"65535", 65535}, {"00080", 80},
        {"", std::nullopt}, {"0", std::nullopt}, {"65536", std::nullopt}, {"99999", std::nullopt},
        {"-1", std::nullopt}, {"+80", std::nullopt}, {"80 ", std::nullopt}, {"8o", std::nullopt},
        {"0x50", std::nullopt}, {"123456789012", std::nullopt},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(ParsePort(text), port) << '"' << text << '"';
}

}  // namespace
