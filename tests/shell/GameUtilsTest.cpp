/*
 * Checks the free helper functions against small inputs with exact results: file search, bit
 * walking, number and highway arithmetic, code points, folders and process texts. The file
 * searches run over a fixed fixture tree, and the results are made relative and sorted so they can
 * be compared as plain lists. Most cases sit at an edge, such as an empty mask, an index out of
 * range or invalid text. The folder test sets process-wide paths and clears them before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/GameUtils.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;

namespace {
std::filesystem::path Tree() { return testsupport::FixturesDir() / "shell/findfiles"; }

// The found paths below the tree, sorted, since the listing order is the file system's.
std::vector<std::string> Found(std::string_view extensions, SearchOption option) {
    std::vector<std::string> names;
    for (const std::string& path : GameUtils::FindFiles(Tree(), extensions, option))
        names.push_back(std::filesystem::relative(path, Tree()).string());
    // Sorting is by byte value, and the expected lists must follow it: "." comes before capitals,
    // capitals before small letters, and "sub/d.Jpg" before "sub/deeper/e.jpeg".
    std::sort(names.begin(), names.end());
    return names;
}

template <class Range>
std::vector<std::int64_t> Walk(const Range& range) {
    // Widening to 64 bits lets one helper serve both walkers and keeps a high bit such as
    // 0x80000000 positive.
    std::vector<std::int64_t> values;
    for (auto value : range) values.push_back(value);
    return values;
}
}  // namespace

TEST(GameUtils, FindFilesMatchesExtensionListsIgnoringCase) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Found(".png|.jpg", SearchOption::TopDirectoryOnly), (V{".hidden.png", "A.PNG", "b.jpg"}));
    EXPECT_EQ(Found(".png|.jpg|.jpeg", SearchOption::AllDirectories),
              (V{".hidden.png", "A.PNG", "b.jpg", "sub/d.Jpg", "sub/deeper/e.jpeg"}));
    // The trailing bar leaves an empty entry in the list, and that entry matches files without an
    // extension, hence "noext".
    EXPECT_EQ(Found(".chart|", SearchOption::TopDirectoryOnly), (V{"noext", "notes.chart"}));
    // An entry has to carry its dot. "png" matches nothing, although A.PNG is in the tree.
    EXPECT_EQ(Found("png", SearchOption::AllDirectories), V{});
    // Only the last extension counts, so c.png.bak is found here and is absent from the .png
    // searches above.
    EXPECT_EQ(Found(".BAK", SearchOption::TopDirectoryOnly), V{"c.png.bak"});
    EXPECT_THROW(GameUtils::FindFiles(Tree() / "missing", ".png", SearchOption::TopDirectoryOnly),
                 std::filesystem::filesystem_error);
}

TEST(GameUtils, FindExistingFileTriesSuffixesInOrder) {
    const std::string base = (Tree() / "b").string();
    const std::vector<std::string> suffixes{".png", ".jpg", ".PNG"};
    // An index of -1 tries the suffixes in turn: b.png is not there, b.jpg is. An index from 0 up
    // tries that one suffix only, and any other index, here 3 and -2, finds nothing.
    EXPECT_EQ(GameUtils::FindExistingFile(base, suffixes, -1), base + ".jpg");
    EXPECT_EQ(GameUtils::FindExistingFile(base, suffixes, 0), std::nullopt);
    EXPECT_EQ(GameUtils::FindExistingFile(base, suffixes, 1), base + ".jpg");
    EXPECT_EQ(GameUtils::FindExistingFile(base, suffixes, 3), std::nullopt);
    EXPECT_EQ(GameUtils::FindExistingFile(base, suffixes, -2), std::nullopt);
    const std::vector<std::string> bases{(Tree() / "none").string(), (Tree() / "A").string()};
    // The first base matches no suffix, so the search moves on to "A", where the third suffix
    // fits. This relies on a case-sensitive file system, as "A.png" would otherwise match first.
    EXPECT_EQ(GameUtils::FindExistingFileInFolders(bases, suffixes, -1), (Tree() / "A.PNG").string());
}

TEST(GameUtils, BitWalkersAndCounts) {
    // 0xA0 has bits 5 and 7 set, so the set bits counted from 0 are 0x20 and 0x80. An index past
    // the last one or below zero gives 0.
    EXPECT_EQ(GameUtils::NthSetBit(0xA0, 0), 0x20);
    EXPECT_EQ(GameUtils::NthSetBit(0xA0, 1), 0x80);
    EXPECT_EQ(GameUtils::NthSetBit(0xA0, 2), 0);
    EXPECT_EQ(GameUtils::NthSetBit(0xA0, -1), 0);
    EXPECT_EQ(GameUtils::CountBits(0), 0);
    EXPECT_EQ(GameUtils::CountBits(0xFFFF), 16);
    EXPECT_EQ(GameUtils::LowestSetBit(0), 0u);
    EXPECT_EQ(GameUtils::LowestSetBit(0x80000000), 0x80000000u);

    EXPECT_EQ(Walk(GameUtils::EnumerateBits(0)), std::vector<std::int64_t>{});
    // EnumerateBits yields the value of each set bit, while EnumerateNoteMask yields its position:
    // 0x8001 gives 0 and 15, and 64 gives 6.
    EXPECT_EQ(Walk(GameUtils::EnumerateBits(0x80000001)), (std::vector<std::int64_t>{1, 0x80000000}));
    EXPECT_EQ(Walk(GameUtils::EnumerateBits(0b10110)), (std::vector<std::int64_t>{2, 4, 16}));
    EXPECT_EQ(Walk(GameUtils::EnumerateNoteMask(0)), std::vector<std::int64_t>{});
    EXPECT_EQ(Walk(GameUtils::EnumerateNoteMask(0x8001)), (std::vector<std::int64_t>{0, 15}));
    EXPECT_EQ(Walk(GameUtils::EnumerateNoteMask(64)), std::vector<std::int64_t>{6});
    EXPECT_EQ(Walk(GameUtils::EnumerateNoteMask(0xFFFF)).size(), 16u);

    // Walking a copy leaves the walker where it was.
    BitMaskEnumerator bits(0b101);
    // A walker stands before its first bit until Advance is called. For 0b101 the original moves
    // to 1, and the copy continues from there to 4 and then has nothing left.
    ASSERT_TRUE(bits.Advance());
    BitMaskEnumerator copy = bits.GetEnumerator();
    ASSERT_TRUE(copy.Advance());
    EXPECT_EQ(copy.Current(), 4u);
    EXPECT_EQ(bits.Current(), 1u);
    EXPECT_FALSE(copy.Advance());
}

TEST(GameUtils, NumbersAndHighwayPositions) {
    EXPECT_FLOAT_EQ(GameUtils::Truncate(1.239f, 2), 1.23f);
    // Digits are cut toward zero: rounding down would give -1.24 here.
    EXPECT_FLOAT_EQ(GameUtils::Truncate(-1.239f, 2), -1.23f);
    EXPECT_DOUBLE_EQ(GameUtils::Truncate(-1.239, 2), -1.23);
    // 1e300 times 100 does not fit a 64-bit integer, so the result is held at the largest one
    // before it is divided by 100 again.
    EXPECT_DOUBLE_EQ(GameUtils::Truncate(1e300, 2), 9223372036854775807.0 / 100.0);
    EXPECT_FLOAT_EQ(GameUtils::TimeToPosition(12.5, 12.5, 0.75f, 3.0f), 0.75f);
    // The position is the time difference times the last argument plus the third: (13 - 12) * 2 +
    // 1 = 3. PositionToTime undoes it: (3 - 1) / 2 + 12 = 13.
    EXPECT_FLOAT_EQ(GameUtils::TimeToPosition(13.0, 12.0, 1.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(GameUtils::PositionToTime(0.75f, 12.5, 0.75f, 3.0f), 12.5f);
    EXPECT_FLOAT_EQ(GameUtils::PositionToTime(3.0f, 12.0, 1.0f, 2.0f), 13.0f);
}

TEST(GameUtils, CodepointsPerCharacterAndBack) {
    // The letter and its combining accent form one character, and only its first code point is
    // kept. The guitar emoji below is a single code point of four bytes, and an invalid byte
    // becomes 0xFFFD.
    EXPECT_EQ(GameUtils::GetCodepoints("e\xCC\x81x"), (std::vector<char32_t>{U'e', U'x'}));
    EXPECT_EQ(GameUtils::GetCodepoints("\xF0\x9F\x8E\xB8!"), (std::vector<char32_t>{0x1F3B8, U'!'}));
    EXPECT_EQ(GameUtils::GetCodepoints("a\xFF"), (std::vector<char32_t>{U'a', 0xFFFD}));
    EXPECT_TRUE(GameUtils::GetCodepoints("").empty());
    const std::vector<char32_t> points{U'a', 0xE9, 0x1F3B8};
    EXPECT_EQ(GameUtils::FromCodepoints(points), "a\xC3\xA9\xF0\x9F\x8E\xB8");
    // A surrogate and the first number past the Unicode range have no UTF-8 form, so both are
    // refused with an exception.
    for (char32_t bad : {char32_t{0xD800}, char32_t{0x110000}}) {
        const std::vector<char32_t> one{bad};
        EXPECT_THROW(GameUtils::FromCodepoints(one), std::invalid_argument);
    }
}

TEST(GameUtils, FoldersAndFileSystemProbes) {
    testsupport::TempDir dir;
    GameUtils::SetFolders({dir / "data", dir / "persistent", dir.path(), {}});
    EXPECT_EQ(GameUtils::GetThumbnailCacheFolder(), (dir / "persistent").string() + "/cached-thumbs");
    // The result tells whether the folder was there already: false on the call that creates it,
    // true on the next. The missing parent "data" is created along with it.
    EXPECT_FALSE(GameUtils::EnsureDirectory(dir / "data/deeper"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data/deeper"));
    EXPECT_TRUE(GameUtils::EnsureDirectory(dir / "data/deeper"));

    // This holds only where the temporary folder lies on a case-sensitive file system.
    EXPECT_TRUE(GameUtils::IsFileSystemCaseSensitive());
    // The probe leaves nothing behind in the temporary folder, which holds only "data".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // The folders are process-wide, so they are emptied before this test's temporary folder goes
    // out of scope.
    GameUtils::SetFolders({});
}

TEST(GameUtils, TextsOfTheProcessAndThePlatform) {
    EXPECT_EQ(GameUtils::GetCommandLine(std::vector<std::string>{"zanvel"}), "");
    // The program name is dropped and each remaining argument is followed by a space, the last one
    // too. An argument containing a space gets no quotes.
    EXPECT_EQ(GameUtils::GetCommandLine(std::vector<std::string>{"zanvel", "-s", "song dir"}), "-s song dir ");
    EXPECT_EQ(GameUtils::GetCommandLine(std::vector<std::string>{}), "");
    EXPECT_EQ(GameUtils::RemoveInvalidFileNameChars("AC/DC - Song"), "ACDC - Song");
    // The length is given because a string built from the literal alone would stop at the null
    // character, which is the one to be removed.
    EXPECT_EQ(GameUtils::RemoveInvalidFileNameChars(std::string("a\0b", 3)), "ab");

    EXPECT_EQ(GameUtils::GetSupportedGraphicsApis(), GraphicsApi::OpenGL);
    EXPECT_STREQ(GameUtils::GetGraphicsApiName(GraphicsApi::OpenGL), "OpenGL");
    EXPECT_STREQ(GameUtils::GetGraphicsApiArgument(GraphicsApi::OpenGL), "-force-glcore");
    EXPECT_STREQ(GameUtils::GetGraphicsApiArgument(GraphicsApi::Vulkan), "--force-vulkan");
    // None and a value without a name give a null pointer, so a caller must check before using the
    // result as text.
    EXPECT_EQ(GameUtils::GetGraphicsApiName(GraphicsApi::None), nullptr);
    EXPECT_EQ(GameUtils::GetGraphicsApiName(static_cast<GraphicsApi>(48)), nullptr);
}
