#pragma once
// A temporary Songs folder for the scan tests, with the scan's settings pointed into it and the
// song library emptied before and after each test.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Song/SongScanSettings.h"
#include "Song/SongScanner.h"
#include "tests/support/TestEnvironment.h"

namespace scantest {

// A chart with notes on expert guitar; `name` makes its bytes (and so its checksum) its own.
std::string ChartText(const std::string& name);
std::string IniText(const std::string& name, int songLength);
// A package of our layout holding ChartText(name), named `name`, 30 s long.
void WritePackage(const std::filesystem::path& path, const std::string& name);
void WriteText(const std::filesystem::path& path, const std::string& text);
std::string ReadText(const std::filesystem::path& path);

class ScanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder under Songs holding the given files.
    std::filesystem::path Song(const std::string& relative,
                               const std::vector<std::pair<std::string, std::string>>& files);
    // A scan into the song library with this test's settings.
    zanvel::SongScanner Scanner() { return {settings, running}; }
    // Empties the library's song list as the scan driver does before each scan (a later start)
    // and gives the songs it held.
    static std::vector<std::shared_ptr<zanvel::SongEntry>> StartAgain();
    static std::set<std::string> Folders(const std::vector<std::shared_ptr<zanvel::SongEntry>>& songs);
    static std::set<std::string> Folders();

    testsupport::TempDir root{"scan"};
    std::filesystem::path songs;
    zanvel::SongScanSettings settings;
    std::atomic<bool> running{true};
};

}  // namespace scantest
