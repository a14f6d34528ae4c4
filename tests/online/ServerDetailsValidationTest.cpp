// The server details dialog's checks of what is typed: host names and ports.
#include <gtest/gtest.h>

#include "online/ServerDetailsValidation.h"

namespace {

using zanvel::IsValidHostName;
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
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidHostName(text), valid) << '"' << text << '"';

    const std::string longest(63, 'a'), tooLong(64, 'a');
    EXPECT_TRUE(IsValidHostName(longest + ".example"));
    EXPECT_FALSE(IsValidHostName(tooLong + ".example"));
    std::string name;
    while (name.size() < 250) name += "abcdefghi.";
    EXPECT_FALSE(IsValidHostName(name + "abcdefghi")) << "longer than 253 characters";
}

TEST(ServerDetailsValidation, PortsAreDecimalNumbersFromOneTo65535) {
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {"14242", 14242}, {"1", 1}, {"65535", 65535}, {"00080", 80},
        {"", std::nullopt}, {"0", std::nullopt}, {"65536", std::nullopt}, {"99999", std::nullopt},
        {"-1", std::nullopt}, {"+80", std::nullopt}, {"80 ", std::nullopt}, {"8o", std::nullopt},
        {"0x50", std::nullopt}, {"123456789012", std::nullopt},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(ParsePort(text), port) << '"' << text << '"';
}

}  // namespace
