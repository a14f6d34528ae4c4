// The real executable started with a song on its command line and a bot in the seat, under each
// choice of "Use Song Backgrounds" and "Background Image": a frame of the song is probed beside the
// highway, where the song folder's own picture, the custom background
// picture or the plain dark backdrop must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/PngWriter.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Rgb;

constexpr engine::Color32 Magenta{230, 40, 200, 255};
constexpr engine::Color32 Teal{30, 200, 190, 255};
constexpr engine::Color32 Yellow{230, 210, 30, 255};

bool IsMagenta(Rgb c) { return c.r > 180 && c.b > 150 && c.g < 90; }
bool IsTeal(Rgb c) { return c.g > 150 && c.b > 150 && c.r < 90; }
bool IsYellow(Rgb c) { return c.r > 180 && c.g > 160 && c.b < 90; }

enum class SongPicture { None, Readable, Broken };

void WriteSongFolder(const fs::path& folder, SongPicture picture) {
    testsupport::WriteCommandLineSong(folder, "Backdrop", 10, 13);
    // A picture without "background" in its name is never the song's background.
    engine::WritePng(folder / "album.png", engine::Image(16, 9, Yellow));
    if (picture == SongPicture::Readable) engine::WritePng(folder / "Stage-Background.png", engine::Image(32, 18, Magenta));
    if (picture == SongPicture::Broken) std::ofstream(folder / "background.jpg") << "not a picture";
}

struct Case {
    const char* name;
    bool songBackgrounds;
    int backgroundImage;
    SongPicture songPicture;
    bool (*expected)(Rgb);  // the colour beside the highway; null for the plain backdrop
};

const Case Cases[] = {
    {"both off", false, -2, SongPicture::Readable, nullptr},
    {"the song's picture", true, -2, SongPicture::Readable, IsMagenta},
    {"the song's picture before the custom one", true, 0, SongPicture::Readable, IsMagenta},
    {"the custom picture with song backgrounds off", false, 0, SongPicture::Readable, IsTeal},
    {"a random custom picture for a song without one", true, -1, SongPicture::None, IsTeal},
    {"no picture when the song's own cannot be read", true, 0, SongPicture::Broken, nullptr},
};

// Left of the highway, above the score box.
constexpr testsupport::FrameShare BesideHighway{0.02f, 0.15f, 0.16f, 0.45f};

TEST(SongBackgroundRoad, TheBackdropShowsThePictureTheSettingsChoose) {
    testsupport::TempDir work("song-background");
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data("data"), persistent("persistent"), songs("songs");
        const fs::path song = songs / "backdrop";
        WriteSongFolder(song, c.songPicture);
        fs::create_directories(data / "Custom" / "Image Backgrounds");
        engine::WritePng(data / "Custom" / "Image Backgrounds" / "sky.png", engine::Image(64, 36, Teal));
        std::ofstream(data / "settings.ini") << "[custom]\nsong_backgrounds = " << (c.songBackgrounds ? 1 : 0)
                                             << "\nbackground_image = " << c.backgroundImage << "\n";
        // A script names its frames' files in words without spaces.
        std::string file = c.name;
        std::replace(file.begin(), file.end(), ' ', '-');
        const fs::path shot = work / (file + ".png");
        // Counted from the frame in which the song loaded, whatever the start-up took.
        const testsupport::ZanvelRun run = testsupport::RunSongWithBotFromItsLoad(
            song, {{4.0, shot}}, testsupport::GameFolders(data.path(), persistent.path()), work.path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Failed to load song background.") != std::string::npos, c.songPicture == SongPicture::Broken);
        const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
        ASSERT_GT(frame.width, 0) << run.output;
        const testsupport::PixelBox box = BesideHighway.In(frame);
        const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
        for (bool (*colour)(Rgb) : {IsMagenta, IsTeal, IsYellow}) {
            const int share = testsupport::CountIn(frame, BesideHighway, colour);
            if (colour == c.expected) EXPECT_GT(share, area * 8 / 10) << run.output;
            else EXPECT_EQ(share, 0);
        }
    }
}

}  // namespace
