/*
 * Tests how YamlLanguageFileReader turns language files into a tree of ResourceNodes, and how
 * ResourcePath names places in that tree. Each node has a plural table for its texts and children
 * for nested mappings. Read loads a fixture, optionally with nesting or isolated to one branch;
 * Forms looks up a key's plural forms, and ErrorOf captures the message of a refused file.
 */
#include <gtest/gtest.h>

#include "StrikeCore/TextFile.h"
#include "shell/YamlLanguageFileReader.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;

namespace {
std::string Fixture(const std::string& name) {
    return StrikeCore::TextFile::ReadAllText(testsupport::FixturesDir() / "shell/languages" / name);
}

std::shared_ptr<ResourceNode> Read(const std::string& name, bool nested = false,
                                   const std::optional<ResourcePath>& isolation = std::nullopt) {
    return YamlLanguageFileReader().Read(Fixture(name), isolation, nested);
}

// Returns null for a missing key, so tests can check absence as well. The pointer leads into the
// node's own table, so the node must outlive it.
const PluralForms* Forms(const ResourceNode& node, const std::string& key) {
    auto it = node.GetPluralTable().find(ResourcePathSegment(key));
    return it == node.GetPluralTable().end() ? nullptr : &it->second;
}

// Returns an empty string when the file is accepted. Only LanguageFileError is caught; any other
// exception escapes and fails the test.
std::string ErrorOf(const std::string& name, const std::optional<ResourcePath>& isolation = std::nullopt) {
    try {
        Read(name, false, isolation);
    } catch (const LanguageFileError& error) {
        return error.what();
    }
    return "";
}
}  // namespace

TEST(YamlLanguageFileReader, BuildsPlainTextsAndPluralTablesAndSkipsNestedMappings) {
    const auto root = Read("texts.yaml");
    // A plain text is stored as a plural table with the single form Other, so plain and plural
    // entries are looked up in the same way.
    EXPECT_EQ(*Forms(*root, "Song Speed"), (PluralForms{{PluralCategory::Other, "Song Speed"}}));
    EXPECT_EQ(*Forms(*root, "Apples"),
              (PluralForms{{PluralCategory::One, "one apple"}, {PluralCategory::Other, "{0} apples"}}));
    EXPECT_EQ(*Forms(*root, "Numbered"),
              (PluralForms{{PluralCategory::One, "one by number"}, {PluralCategory::Other, "others by number"}}));
    EXPECT_EQ(*Forms(*root, "Mixed case"), (PluralForms{{PluralCategory::One, "single"}, {PluralCategory::Other, "many"}}));
    EXPECT_EQ(Forms(*root, "Stars"), nullptr);
    EXPECT_EQ(Forms(*root, "CREDITS"), nullptr);
    EXPECT_TRUE(root->GetChildren().empty());

    const auto nested = Read("texts.yaml", true);
    const auto& credits = nested->GetChildren().at(ResourcePathSegment(std::string("CREDITS")));
    EXPECT_EQ(*Forms(*credits, "thanks"), (PluralForms{{PluralCategory::Other, "Thanks"}}));
}

TEST(YamlLanguageFileReader, TopEntriesAndSequences) {
    const auto twoTop = Read("two_top.yaml");
    EXPECT_EQ(Forms(*twoTop, "Hello"), nullptr);
    EXPECT_NE(Forms(*twoTop, "Hallo"), nullptr);

    const auto sequence = Read("top_sequence.yaml");
    // Sequence items are stored under their index written as text, such as "[0]", and not under a
    // numeric segment; the two kinds do not compare equal.
    EXPECT_EQ(*Forms(*sequence, "[0]"), (PluralForms{{PluralCategory::Other, "first"}}));
    EXPECT_EQ(*Forms(*sequence, "[1]"), (PluralForms{{PluralCategory::Other, "second"}}));
}

TEST(YamlLanguageFileReader, IsolatesOneBranch) {
    // The isolated branch becomes the root, so "thanks" is found directly in its table even though
    // nested reading is off.
    const auto credits = Read("texts.yaml", false, ResourcePath::Of(ResourcePathSegment(std::string("CREDITS"))));
    EXPECT_NE(Forms(*credits, "thanks"), nullptr);
    EXPECT_EQ(Forms(*credits, "Song Speed"), nullptr);

    const ResourcePath path = ResourcePath::Of(ResourcePathSegment(std::string("CREDITS")));
    EXPECT_EQ(ErrorOf("two_top.yaml", path),
              "Text resource in language file 'en' cannot isolate to mapping node level 'CREDITS' for key mapping "
              "path 'CREDITS'. Please check file to see if path exists.");
    EXPECT_EQ(ErrorOf("credits_scalar.yaml", path),
              "Resulting node for isolation 'CREDITS' in language file 'en' is a scalar node which cannot provide "
              "further resources: On path 'CREDITS'");
    EXPECT_EQ(ErrorOf("top_sequence.yaml", ResourcePath::Of(ResourcePathSegment(5))),
              "Text resource in language file 'en' c");
}

TEST(YamlLanguageFileReader, RejectsFilesItCannotUse) {
    for (const char* name : {"dup_key.yaml", "dup_category.yaml", "not_mapping.yaml", "broken.yaml", "alias_bomb.yaml"})
        EXPECT_NE(ErrorOf(name), "") << name;
    EXPECT_NE(ErrorOf("dup_key.yaml").find("Hello"), std::string::npos);
    // A hundred thousand open brackets ask for extremely deep nesting; the reader must report this
    // as a file error like the others instead of exhausting the stack.
    EXPECT_THROW(YamlLanguageFileReader().Read("en: " + std::string(100000, '['), std::nullopt, false),
                 LanguageFileError);
}

TEST(ResourcePath, PrintsComparesAndHashes) {
    const ResourcePath path = ResourcePath::FromSegments({ResourcePathSegment(std::string("a")),
                                                          ResourcePathSegment(std::string("b"))})
                                  .Append(ResourcePathSegment(2))
                                  .Append(ResourcePathSegment(std::string("c")));
    // An arrow joins named segments, while an index follows the segment before it directly, in
    // brackets.
    EXPECT_EQ(path.ToString(), "a->b[2]->c");
    EXPECT_EQ(ResourcePath::Empty.ToString(), "<empty>");
    EXPECT_EQ(ResourcePath::Empty.GetHashCode(), static_cast<std::size_t>(-1));
    // A name that looks like an index is still a different segment from the number, although both
    // would print as "[2]".
    EXPECT_NE(ResourcePathSegment(std::string("[2]")), ResourcePathSegment(2));
    EXPECT_EQ(ResourcePathSegment(2).ToString(), "[2]");

    const ResourcePath prefix = ResourcePath::Of(ResourcePathSegment(std::string("a")));
    // A path sorts before any longer path that begins with it. Otherwise the first differing
    // segment decides, so "b" comes after "a->b[2]->c" despite being shorter.
    EXPECT_LT(prefix.CompareTo(path), 0);
    EXPECT_GT(ResourcePath::Of(ResourcePathSegment(std::string("b"))).CompareTo(path), 0);
    EXPECT_EQ(path.CompareTo(path), 0);
    EXPECT_EQ(path, path);
}
