/*
 * Packs a small PNG and a background that is only text into a package, then checks both ways of
 * getting pixels out: a texture, and a copy scaled into a buffer the caller owns. The fixture
 * prepares the writer, and each test may change it before Write saves it and the package is
 * opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Song/SongPackage.h"
#include "render/PngWriter.h"
#include "shell/VXImage.h"
#include "tests/Song/SongPackageTestSupport.h"
#include "tools/SongPackageWriter.h"

using namespace zanvel;
namespace fs = std::filesystem;

namespace {

class SongPackageImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two marked pixels in opposite corners of a green picture make a flip, a mirror or
        // swapped channels show up.
        picture.Set(0, 0, {255, 0, 0, 255});
        picture.Set(3, 1, {0, 0, 255, 255});
        writer.metadata.chartName = "notes.chart";
        writer.chart = {'[', 'S', 'o', 'n', 'g', ']'};
        writer.albumArt = engine::EncodePng(picture);
        writer.background = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    }
    fs::path Write(const tools::SongPackageWriter& from) {
        // The counter gives each call its own file, so a later write does not replace a package
        // that is still open.
        const fs::path path = root / ("p" + std::to_string(count++) + ".sng");
        from.Write(path);
        return path;
    }

    testsupport::TempDir root{"images"};
    engine::Image picture{4, 2, {0, 255, 0, 255}};
    tools::SongPackageWriter writer;
    int count = 0;
};

}  // namespace

TEST_F(SongPackageImageTest, TextureOfTheAlbumArt) {
    SongPackage package(Write(writer));
    const auto texture = package.LoadTexture(PackageImageKind::ALBUM_ART);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_FALSE(texture->linear());  // sRGB
    const auto pixels = texture->GetRawTextureData();
    // An exact byte match also fixes the row order and shows that no colour conversion took place.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), picture.pixels.begin(), picture.pixels.end()));
    // A background that is no picture gives no texture.
    EXPECT_EQ(package.LoadTexture(PackageImageKind::BACKGROUND), nullptr);
}

TEST_F(SongPackageImageTest, PixelsScaledIntoTheCallersBuffer) {
    SongPackage package(Write(writer));
    // Twice the 4 by 2 source in each direction.
    std::vector<std::uint32_t> pixels(8 * 4, 0);
    package.LoadImagePixels(PackageImageKind::ALBUM_ART, pixels, 8, 4);
    std::uint8_t corner[4];
    // Copying the bytes out checks their order in memory, red first and alpha last.
    std::memcpy(corner, &pixels[0], 4);
    EXPECT_EQ(corner[0], 255);  // red, top-left
    EXPECT_EQ(corner[3], 255);

    // Four pixels of room for the 32 asked for must throw.
    std::vector<std::uint32_t> small(4, 0);
    EXPECT_THROW(package.LoadImagePixels(PackageImageKind::ALBUM_ART, small, 8, 4), VximageException);
    EXPECT_THROW(package.LoadImagePixels(PackageImageKind::BACKGROUND, pixels, 8, 4), VximageException);
}

TEST_F(SongPackageImageTest, NothingForAKindNotInTheFlags) {
    writer.albumArt.clear();
    writer.background.clear();
    SongPackage package(Write(writer));
    EXPECT_EQ(package.LoadTexture(PackageImageKind::ALBUM_ART), nullptr);
    // The filler value shows that the buffer is left untouched. An absent image is no error here,
    // unlike one that is present but cannot be decoded.
    std::vector<std::uint32_t> pixels(4, 7);
    package.LoadImagePixels(PackageImageKind::BACKGROUND, pixels, 2, 2);
    EXPECT_EQ(pixels, std::vector<std::uint32_t>(4, 7));
}
