/*
 * Checks how lines of text become a table, where a quote, an equals sign and a quote together
 * separate key from value. Parse fills the table anew each time, GetValue answers with a
 * substitute instead of failing, and problems are reported through the callback given to the
 * constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/KeyValueFile.h"

using zanvel::KeyValueFile;

namespace {
struct Logged {
    std::vector<std::string> messages;
    // The callback holds a pointer to this object, so the Logged must outlive the returned file
    // and stay where it is.
    KeyValueFile File() {
        return KeyValueFile([this](const std::string& message) { messages.push_back(message); });
    }
};
}  // namespace

TEST(KeyValueFile, ReadsEntriesAndSkipsOtherLines) {
    Logged log;
    auto file = log.File();
    file.Parse(
        "# Sources\n"
        "rb3'='Source Three\r\n"
        "gh'='Source G\n"
        "plain = no separator\n"
        "\n"
        "a'='b'='c\n"
        "note'='first %n second\n"
        "tight'='first%nsecond\n"
        "'='x\n"
        "  spaced  '='  value  \r\n"
        "RB3'='upper");
    // Of eleven lines, three have no separator and are skipped, which leaves eight; rb3 and RB3
    // count separately.
    EXPECT_EQ(file.Entries.size(), 8u);
    EXPECT_EQ(file.GetValue("rb3"), "Source Three");  // "\r" trimmed with the other white space
    EXPECT_EQ(file.GetValue("gh"), "Source G");
    EXPECT_FALSE(file.ContainsKey("plain"));
    EXPECT_FALSE(file.ContainsKey("plain = no separator"));
    // Text after a second separator is dropped.
    EXPECT_EQ(file.GetValue("a"), "b");
    // The marker turns into a line break together with the spaces around it; without those spaces
    // it stays as written.
    EXPECT_EQ(file.GetValue("note"), "first\nsecond");
    EXPECT_EQ(file.GetValue("tight"), "first%nsecond");
    EXPECT_TRUE(file.ContainsKey(""));
    EXPECT_EQ(file.Entries.at(""), "x");
    EXPECT_EQ(file.GetValue(""), "");  // the empty key reads as empty even when present
    EXPECT_EQ(file.GetValue("spaced"), "value");
    EXPECT_EQ(file.GetValue("RB3"), "upper");  // keys keep their case
    EXPECT_TRUE(log.messages.empty());
}

TEST(KeyValueFile, UnknownKeysAndEmptyTables) {
    KeyValueFile file;
    EXPECT_TRUE(file.IsEmpty());
    // An empty table answers with empty text, a filled one with the unknown key itself.
    EXPECT_EQ(file.GetValue("anything"), "");
    file.Parse("rb3'='Source Three\n");
    EXPECT_EQ(file.GetValue("custom"), "custom");
    EXPECT_FALSE(file.ContainsKey("RB3"));
    file.Parse("other'='x\n");  // a second parse replaces everything
    EXPECT_FALSE(file.ContainsKey("rb3"));
    file.Parse("");
    EXPECT_TRUE(file.IsEmpty());
}

TEST(KeyValueFile, DuplicateKeyEndsTheParseAndIsLogged) {
    Logged log;
    auto file = log.File();
    file.Parse("k'='1\nj'='ok\nk'='2\nlater'='never read\n");
    // The first value stands and the entries before the duplicate remain, but nothing after it is
    // read.
    EXPECT_EQ(file.GetValue("k"), "1");
    EXPECT_EQ(file.GetValue("j"), "ok");
    EXPECT_FALSE(file.ContainsKey("later"));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("k"), std::string::npos);
}
