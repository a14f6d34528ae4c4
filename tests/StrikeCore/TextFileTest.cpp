/*
 * Exercises reading, decoding and writing of text files. DecodeToUtf8 picks the encoding from a
 * leading byte order mark, drops that mark and turns malformed input into U+FFFD instead of
 * failing. EncodeUtf8 is its inverse for text that itself begins with a mark. The file tests write
 * through AtomicFile into a temporary folder and read back through TextFile, where failures to
 * read surface as std::runtime_error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/TestEnvironment.h"

using StrikeCore::TextFile;

namespace {
// Lets the tests pass a braced list of bytes, which becomes the vector that DecodeToUtf8 views.
std::string Decode(const std::vector<std::uint8_t>& bytes) {
    return TextFile::DecodeToUtf8(bytes);
}
}  // namespace

TEST(TextFile, MalformedUnicodeBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Decode({0xFF, 0xFE, 'a', 0, 0x00, 0xD8}), "a" + replacement);            // lone high surrogate
    EXPECT_EQ(Decode({0xFF, 0xFE, 0x00, 0xDC, 'b', 0}), replacement + "b");            // lone low surrogate
    EXPECT_EQ(Decode({0xFF, 0xFE, 'a', 0, 'b'}), "a" + replacement);                   // cut last unit
    // Little-endian units D83C and DFB8 combine to 0x10000 + (0x3C << 10) + 0x3B8 = U+1F3B8, four
    // bytes in UTF-8.
    EXPECT_EQ(Decode({0xFF, 0xFE, 0x3C, 0xD8, 0xB8, 0xDF}), "\xF0\x9F\x8E\xB8");       // surrogate pair
    EXPECT_EQ(Decode({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x11, 0x00, 0x00}), replacement);  // beyond U+10FFFF
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to be
    // tried first. Read as UTF-16, this input would give a null character and an x before the
    // replacement.
    EXPECT_EQ(Decode({0xFF, 0xFE, 0x00, 0x00, 'x', 0, 0}), replacement);               // cut UTF-32 unit
    EXPECT_EQ(Decode({0xEF, 0xBB, 0xBF}), "");
    EXPECT_EQ(Decode({'a', 0xC3}), "a" + replacement);  // cut UTF-8 sequence
    // Only one mark is consumed. The FF FE after it is plain malformed UTF-8, with one replacement
    // for each byte.
    EXPECT_EQ(Decode({0xEF, 0xBB, 0xBF, 0xFF, 0xFE, 'a'}), replacement + replacement + "a");
    // C0 can never start a valid sequence, which leaves AF as a stray continuation byte; each is
    // replaced on its own.
    EXPECT_EQ(Decode({0xC0, 0xAF}), replacement + replacement);  // overlong form
    EXPECT_EQ(Decode({'G', 0xC3, 0xBC}), "G\xC3\xBC");
    EXPECT_EQ(Decode({}), "");
}

TEST(TextFile, ReplacedFileKeepsItsPermissions) {
    testsupport::TempDir dir("text");
    const auto path = dir / "file.txt";
    StrikeCore::AtomicFile::WriteAllText(path, "one");
    // Owner-only access is narrower than what a new file usually gets, so a rewrite that loses the
    // old permissions shows up below.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    StrikeCore::AtomicFile::WriteAllText(path, "two");
    EXPECT_EQ(TextFile::ReadAllText(path), "two");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_THROW(TextFile::ReadAllText(dir / "missing.txt"), std::runtime_error);
}

TEST(TextFile, EncodeUtf8AddsAMarkOnlyWhereTheTextBeginsWithOne) {
    for (const std::string text : {"", "[a]\n", "x\xEF\xBB\xBF", "\xEF\xBB\xBF[a]\n"}) {
        const std::string bytes = StrikeCore::TextFile::EncodeUtf8(text);
        // Decoding drops one leading mark, so text that starts with one needs a second to survive
        // the round trip: the last case grows from 7 bytes to 10. In the third case the mark
        // follows an x, is ordinary text and adds nothing.
        EXPECT_EQ(bytes.size() - text.size(), text.starts_with("\xEF\xBB\xBF") ? 3u : 0u);
        const std::span<const std::uint8_t> stored(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                   bytes.size());
        EXPECT_EQ(StrikeCore::TextFile::DecodeToUtf8(stored), text);
    }
}

TEST(TextFile, MalformedBytesInLongAsciiTextAreReplacedAtEveryPosition) {
    // ASCII is passed over in blocks of eight bytes: a bad byte or a valid sequence anywhere in
    // a block, or across the boundary of two, must still be found.
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string ascii = "0123456789abcdefghijklmnopqrstuv";
    // The text is 32 characters, four full blocks, and the last position, 32, appends after them.
    // At position 7 the two-byte umlaut fills bytes 7 and 8 and so straddles the first boundary.
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        std::vector<std::uint8_t> bad(ascii.begin(), ascii.end());
        bad.insert(bad.begin() + static_cast<std::ptrdiff_t>(at), 0xFF);
        EXPECT_EQ(Decode(bad), ascii.substr(0, at) + replacement + ascii.substr(at)) << "bad byte at " << at;

        std::vector<std::uint8_t> good(ascii.begin(), ascii.end());
        const std::string umlaut = "\xC3\xBC";
        good.insert(good.begin() + static_cast<std::ptrdiff_t>(at), umlaut.begin(), umlaut.end());
        EXPECT_EQ(Decode(good), ascii.substr(0, at) + umlaut + ascii.substr(at))
            << "valid sequence at " << at;
    }
}

// The whole file whatever its size says: empty files, files larger than one read, and files the
// kernel reports as empty while they hold text; folders and missing files say so.
TEST(TextFile, ReadAllBytesReadsToTheEndAndNamesWhatFailed) {
    testsupport::TempDir dir("readall");
    // The extra 17 bytes keep the size from being a whole number of megabytes, so the last read
    // has to be a partial one for buffers of such sizes.
    const std::string big(3 * 1024 * 1024 + 17, 'x');
    // The explicit length 3 keeps the embedded null; without it the string would end after the a.
    for (const std::string& text : {std::string(), std::string("a\0b", 3), big}) {
        StrikeCore::AtomicFile::WriteAllText(dir / "file", text);
        EXPECT_EQ(TextFile::ReadAllBytes(dir / "file"), text) << text.size() << " bytes";
    }
    EXPECT_NE(TextFile::ReadAllBytes("/proc/self/status").find("Name:"), std::string::npos);

    // Returns the message, or "no error" when nothing was thrown, so a missing exception appears
    // as a readable mismatch. Other exception types pass through and fail the test.
    const auto failure = [](const std::filesystem::path& path) {
        try {
            TextFile::ReadAllBytes(path);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failure(dir.path()), "cannot read " + dir.path().string() + ": it is a folder");
    // The tail is the system's own wording for the error.
    EXPECT_EQ(failure(dir / "missing"), "cannot open " + (dir / "missing").string() + ": No such file or directory");
}
