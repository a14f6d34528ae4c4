/*
 * Runs the INI parser over real song.ini files from the shared test data, and needs that data to
 * be present. Each file is copied into a temporary folder, read without changes, edited once and
 * read again, with the raw bytes taken before and after as the measure. A second test checks
 * values in one known file whose written forms are unusual.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/TestEnvironment.h"

using StrikeCore::INIParser;
namespace fs = std::filesystem;

namespace {
std::vector<fs::path> RealSongIniFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs"))
        if (entry.is_regular_file() && entry.path().filename() == "song.ini") files.push_back(entry.path());
    return files;
}
}  // namespace

// Song metadata files made by other tools: every key reads back, and one edit changes only its line.
TEST(INIParserRealSongs, ReadAndEditSongIniFiles) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const auto files = RealSongIniFiles();
    // Without this an empty folder would let the loop run zero times and the test pass.
    ASSERT_FALSE(files.empty());
    testsupport::TempDir dir("songs");
    int index = 0;
    for (const auto& original : files) {
        SCOPED_TRACE(original.string());
        // The originals share the name song.ini, so a running number keeps the copies apart:
        // 0.ini, 1.ini and so on.
        const auto copy = dir / (std::to_string(index++) + ".ini");
        fs::copy_file(original, copy);
        const std::string before = StrikeCore::TextFile::ReadAllBytes(copy);

        INIParser ini;
        ini.Open(copy);
        EXPECT_TRUE(ini.IsSectionExists("song"));
        EXPECT_FALSE(ini.ReadValue("song", "name", "").empty());
        EXPECT_GT(ini.ReadValue("song", "song_length", 0), 0);
        const auto keys = ini.GetKeys("song");
        ini.Close();
        // Opening, reading and closing must leave the file as it was, byte for byte.
        EXPECT_EQ(StrikeCore::TextFile::ReadAllBytes(copy), before);

        INIParser edit;
        edit.Open(copy);
        edit.WriteValue("song", "name", "Edited");
        edit.Close();

        INIParser check;
        check.Open(copy);
        EXPECT_EQ(check.ReadValue("song", "name", ""), "Edited");
        // Compares two vectors, so the order of the keys has to survive the edit as well as their
        // names.
        EXPECT_EQ(check.GetKeys("song"), keys);
        check.Close();

        // Only the edited line differs, once both texts have "\n" line ends and trimmed lines.
        auto normalised = [](const std::string& text) {
            std::string out;
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                // A last line without a line end runs to the end of the text and still gets "\n"
                // below, so a final line end added by the save makes no difference.
                if (end == std::string::npos) end = text.size();
                std::string_view line = StrikeCore::InvariantText::Trim(std::string_view(text).substr(start, end - start));
                // Lines starting with these four letters are left out on both sides, because the
                // new name was already checked above.
                if (line.substr(0, 4) != "name") out.append(line).append("\n");
                start = end + 1;
            }
            return out;
        };
        EXPECT_EQ(normalised(StrikeCore::TextFile::ReadAllBytes(copy)), normalised(before));
    }
}

TEST(INIParserRealSongs, PermissiveValuesOfRealFiles) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    // A copy: opening creates a missing file, and nothing may be written into the shared data.
    testsupport::TempDir dir("ini");
    fs::copy_file(testsupport::TestDataDir() / "real-songs" / "maclaudio-scorpion-hill" / "song.ini", dir / "song.ini");
    INIParser ini;
    ini.Open(dir / "song.ini");
    EXPECT_TRUE(ini.ReadValue("song", "sysex_pro_slide", false));  // written "True"
    // The default is 0, so -1 can only come from the file.
    EXPECT_EQ(ini.ReadValue("song", "diff_bass", 0), -1);
    // The quotes are part of the value and are not stripped.
    EXPECT_EQ(ini.ReadValue("song", "real_guitar_tuning", ""), "-1 -1 -1 -1 -1 -1 \"Eb tuning\"");
    ini.Close();
}
