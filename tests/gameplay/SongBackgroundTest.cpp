// The background picture of a packaged song: the package's own background image when it has one,
// else the custom pick. (Folder songs and the custom list are shown through the running game.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/TestDriver.h"
#include "gameplay/SongBackground.h"
#include "render/PngWriter.h"
#include "render/Texture.h"
#include "tests/support/TestEnvironment.h"
#include "tools/SongPackageWriter.h"

namespace {

namespace fs = std::filesystem;

// The two pictures differ in width, 5 for the song's own and 3 for the custom pick, so the width
// of the loaded texture tells which one was chosen.
TEST(SongBackground, APackagedSongShowsItsOwnBackgroundImageElseTheCustomPick) {
    engine::TestDriver driver;
    testsupport::TempDir work("song-background");
    engine::WritePng(work / "custom.png", engine::Image(3, 2, {0, 255, 0, 255}));
    for (const bool withBackground : {true, false}) {
        SCOPED_TRACE(withBackground ? "with a background image" : "without one");
        // The folder's name also names the package, so the two passes write with.sng and
        // without.sng and neither can load the other's file.
        const fs::path folder = work / (withBackground ? "with" : "without");
        fs::create_directories(folder);
        // The unnamed stream closes at the end of the statement, so the chart is completely on
        // disk before the package writer reads the folder.
        std::ofstream(folder / "notes.chart") << "[Song]\n{\n  Resolution = 192\n}\n[ExpertSingle]\n{\n  768 = N 0 0\n}\n";
        std::ofstream(folder / "song.ini") << "[song]\nname = Packed\n";
        if (withBackground) engine::WritePng(folder / "background.png", engine::Image(5, 4, {255, 0, 0, 255}));
        const fs::path package = work / (folder.filename().string() + ".sng");
        zanvel::tools::SongPackageWriter::FromSongFolder(folder).Write(package);

        zanvel::SongBackground::Request request;
        request.songPath = package;
        request.isPackage = true;
        request.songBackgrounds = true;
        request.backgroundImage = 0;
        // Offered in both passes, so the first proves that the package's own image wins over a
        // custom pick that is available.
        request.customImages = {(work / "custom.png").string()};
        const auto texture = zanvel::SongBackground::Load(request);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), withBackground ? 5 : 3);
    }
}

}  // namespace
