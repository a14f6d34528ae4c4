/*
 * Tests image decoding through VXImage and the C functions beneath it: pixel layouts, output size
 * rules, resizing, failures and logging. Inputs are PNG fixtures whose pixels follow simple
 * formulas, or two-coloured JPEGs encoded in memory. A VXImage object decodes in its constructor
 * and copies out later with CopyPixelsTo, while DecodeInto does both in one call; the two report
 * failure differently. LogCapture replaces the engine's logger for as long as it lives, so it has
 * to be created before the call whose messages are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "shell/VXImage.h"
#include "tests/support/TestEnvironment.h"

// JPEG fixtures are encoded here; stb's encoder leaves struct members to zero-initialisation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

using zanvel::VXImage;
using zanvel::VximageException;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFixture(const std::string& name) {
    std::ifstream in(testsupport::FixturesDir() / "images" / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Builds a picture whose halves differ strongly in red and blue, so a test can tell left from
// right despite lossy compression. The split uses integer division: at width 33, columns 0 to 15
// are red and 16 to 32 are blue.
Bytes EncodeJpeg(int width, int height) {
    Bytes rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
            p[0] = x < width / 2 ? 240 : 20;  // left half red, right half blue
            p[1] = 20;
            p[2] = x < width / 2 ? 20 : 240;
        }
    }
    Bytes out;
    // The encoder hands over its output in pieces, so each call appends to the vector passed as
    // context.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
        },
        &out, width, height, 3, rgb.data(), 95);
    return out;
}

// Records what reaches the engine's log while it lives.
class LogCapture : public engine::ILogger {
public:
    // The logger is owned by the test's stack frame, so the shared pointer gets a deleter that
    // does nothing; a normal one would delete a stack object. SetLogger returns the logger it
    // replaces, which the destructor puts back.
    LogCapture() { previous_ = engine::Debug::SetLogger(std::shared_ptr<engine::ILogger>(this, [](auto*) {})); }
    ~LogCapture() override { engine::Debug::SetLogger(previous_); }
    void Log(engine::LogType type, std::string_view message, const engine::Object*) override { Add(type, message); }
    void Log(engine::LogType type, std::string_view, std::string_view message, const engine::Object*) override {
        Add(type, message);
    }
    void LogFormat(engine::LogType type, const engine::Object*, std::string_view format, fmt::format_args args) override {
        Add(type, fmt::vformat(format, args));
    }
    void LogException(const std::exception_ptr& error, const engine::Object*) override {
        // An exception_ptr gives no direct access to its exception, so it is rethrown to read the
        // message.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Add(engine::LogType::Exception, e.what());
        }
    }
    // Returns a copy made under the lock, so the caller can go through it while other threads
    // still add lines.
    std::vector<std::pair<engine::LogType, std::string>> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void Add(engine::LogType type, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(type, std::string(message));
    }
    std::shared_ptr<engine::ILogger> previous_;
    std::mutex mutex_;
    std::vector<std::pair<engine::LogType, std::string>> lines_;
};

// Reads one pixel from tightly packed RGBA rows. For width 33, pixel (3, 8) starts at byte (8 * 33
// + 3) * 4 = 1068. The width must be that of the picture written, which can be smaller than the
// buffer allows.
std::array<int, 4> Pixel(const Bytes& rgba, int width, int x, int y) {
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(VXImage, DecodesEveryPixelLayoutToRgbaTopRowFirst) {
    struct Case {
        const char* file;
        int width, height;
        std::array<int, 4> (*expected)(int x, int y);
    };
    // Each formula stays within a byte at the last pixel: 19 * 12 = 228 and 36 * 6 = 216 for the
    // colour file, 30 * 6 + 5 * 4 = 200 for the grey one. As values change with x and y, a flipped
    // or shifted picture fails.
    const Case cases[] = {
        {"rgb_13x7.png", 13, 7, [](int x, int y) { return std::array{19 * x, 36 * y, 200, 255}; }},
        {"grey_7x5.png", 7, 5, [](int x, int y) { int v = 30 * x + 5 * y; return std::array{v, v, v, 255}; }},
        {"greyalpha_5x3.png", 5, 3, [](int x, int y) { return std::array{50 * x, 50 * x, 50 * x, 100 * y + 20}; }},
        {"palette_6x4.png", 6, 4, [](int x, int y) {
             static const std::array<int, 4> palette[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                                          {255, 255, 255, 255}};
             return palette[(x + y) % 4];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VXImage image(ReadFixture(c.file));
        ASSERT_TRUE(image.IsLoaded());
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        Bytes out(std::size_t(c.width) * c.height * 4, 0);
        image.CopyPixelsTo(out);
        for (int y = 0; y < c.height; ++y) {
            // ASSERT rather than EXPECT, so a wrong picture stops at its first bad pixel instead
            // of reporting each one.
            for (int x = 0; x < c.width; ++x) ASSERT_EQ(Pixel(out, c.width, x, y), c.expected(x, y)) << x << "," << y;
        }
    }
}

TEST(VXImage, DecodesJpegOfOddSize) {
    // Neither side is a multiple of the 8-pixel JPEG block, so the last blocks are only partly
    // picture.
    const Bytes jpeg = EncodeJpeg(33, 17);
    VXImage image(jpeg);
    ASSERT_TRUE(image.IsLoaded());
    // The decoded image keeps three channels; the alpha of 255 checked below is added by the copy.
    EXPECT_EQ(image.info.layout, VXIMAGE_RGB);
    Bytes out(33 * 17 * 4);
    image.CopyPixelsTo(out);
    // Columns 3 and 30 lie well away from the colour change at column 16, where compression blurs
    // the two halves. The thresholds leave room for the remaining loss.
    auto left = Pixel(out, 33, 3, 8), right = Pixel(out, 33, 30, 8);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_GT(right[2], 200);
    EXPECT_EQ(right[3], 255);
}

TEST(VXImage, OutputSizeRules) {
    const Bytes png = ReadFixture("rgb_13x7.png");
    // The numbers are the pixels the output holds, the pixels of the decoded image (13 * 7 = 91),
    // the target width and height, and the image's own width and height. The second number stays
    // 91 even when a resize to 4 x 3 needs just 12.
    const std::string tooSmall =
        "VXImage: Invalid texture container output size, aborting texture copy: 90 91 -1 -1 13 7";
    struct Case {
        int targetWidth, targetHeight;
        std::size_t pixels;
        bool copies;
        std::string logged;
    };
    // A target of -1 by -1 means the image's own size. Any other pair needs both sides to be
    // positive, so -1 by 5 is refused even with ample room. A resize is measured against the
    // target: 4 x 3 fits 12 pixels and fails with 11.
    const Case cases[] = {
        {-1, -1, 91, true, ""},
        {-1, -1, 90, false, tooSmall},
        {13, 7, 91, true, ""},  // own size: no resize
        {0, 0, 1000, false, "VXImage: Invalid texture container output size, aborting texture copy: 1000 91 0 0 13 7"},
        {-1, 5, 1000, false, "VXImage: Invalid texture container output size, aborting texture copy: 1000 91 -1 5 13 7"},
        {4, 3, 12, true, ""},
        {4, 3, 11, false, "VXImage: Invalid texture container output size, aborting texture copy: 11 91 4 3 13 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetWidth << "x" << c.targetHeight << " into " << c.pixels);
        LogCapture log;
        VXImage image(png);
        image.SetTargetSize(c.targetWidth, c.targetHeight);
        // Filled with 7 so that a refused copy can be shown to have left the whole buffer alone.
        Bytes out(c.pixels * 4, 7);
        image.CopyPixelsTo(out);
        const bool touched = std::any_of(out.begin(), out.end(), [](std::uint8_t b) { return b != 7; });
        EXPECT_EQ(touched, c.copies);
        const auto lines = log.lines();
        if (c.logged.empty()) {
            EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                     [](const auto& l) { return l.first == engine::LogType::Error; }));
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].first, engine::LogType::Error);
            EXPECT_EQ(lines[0].second, c.logged);
        }
    }
}

TEST(VXImage, ResizedCopyKeepsThePicture) {
    VXImage image(EncodeJpeg(40, 20));
    // The colour change at column 20 of 40 falls at column 4 of 8, so the outermost columns
    // checked below stay clear of it.
    image.SetTargetSize(8, 4);
    Bytes out(8 * 4 * 4);
    image.CopyPixelsTo(out);
    EXPECT_GT(Pixel(out, 8, 0, 2)[0], 180);
    EXPECT_GT(Pixel(out, 8, 7, 2)[2], 180);
}

TEST(VXImage, BytesThatAreNoImageFailCleanly) {
    const Bytes truncated = ReadFixture("truncated.png");
    const Bytes forgedLength = ReadFixture("forged_chunk_length.png");
    const Bytes noise = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The null entry stands for empty input and is turned into an empty span below.
    for (const Bytes* bytes : {&truncated, &forgedLength, &noise, static_cast<const Bytes*>(nullptr)}) {
        LogCapture log;
        VXImage image(bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>());
        EXPECT_FALSE(image.IsLoaded());
        Bytes out(100 * 4);
        // The constructor does not throw on bad data: it logs the exception and leaves the image
        // unloaded. Copying from that image is then a logic_error, whereas DecodeInto throws the
        // load failure itself.
        try {
            image.CopyPixelsTo(out);
            FAIL() << "copy of a failed image succeeded";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Image failed loading");
        }
        try {
            VXImage::DecodeInto(bytes ? *bytes : Bytes{}, out, 0, 0);
            FAIL() << "decode of no image succeeded";
        } catch (const VximageException& error) {
            EXPECT_STREQ(error.what(), "Image load failed");
        }
        const auto lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
            return l.first == engine::LogType::Exception && l.second == "Image load failed";
        }));
    }
}

TEST(VXImage, DecodeIntoResizesThroughAReusedScratchBuffer) {
    const Bytes jpeg = EncodeJpeg(1000, 800);
    Bytes out(512 * 512 * 4);
    // A new thread is expected to start with an empty scratch buffer, so the sizes below don't
    // depend on what earlier tests decoded on the main thread.
    std::thread worker([&] {
        EXPECT_EQ(VXImage::ScratchSize(), 0u);
        VXImage::DecodeInto(jpeg, out, 512, 512);
        // The scratch holds the resized picture in the JPEG's three channels, 786432 bytes, before
        // it is widened to RGBA in the output.
        EXPECT_EQ(VXImage::ScratchSize(), 512u * 512u * 3u);
        VXImage::DecodeInto(jpeg, out, 512, 512);
        EXPECT_EQ(VXImage::ScratchSize(), 512u * 512u * 3u);
        VXImage::DecodeInto(jpeg, out, 16, 16);  // smaller: the buffer keeps its size
        EXPECT_EQ(VXImage::ScratchSize(), 512u * 512u * 3u);
    });
    worker.join();
    // The last call wrote 16 x 16 pixels at the start of the larger buffer, so rows are 16 pixels
    // apart here, not 512.
    EXPECT_GT(Pixel(out, 16, 1, 8)[0], 180);
    EXPECT_GT(Pixel(out, 16, 14, 8)[2], 180);
}

TEST(VXImage, DecodeIntoWithSizeBelowOneCopiesTheDecodedSize) {
    const Bytes png = ReadFixture("grey_7x5.png");
    // One side below one is enough to drop the resize, so 0 by 9 gives the same 7 x 5 picture as 0
    // by 0.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 9}, std::pair{7, 5}}) {
        Bytes out(35 * 4, 0);
        VXImage::DecodeInto(png, out, w, h);
        EXPECT_EQ(Pixel(out, 7, 6, 4), (std::array{200, 200, 200, 255}));
    }
}

TEST(VXImage, DecodeIntoRefusesAnOutputTooSmall) {
    const Bytes png = ReadFixture("grey_7x5.png");
    for (auto [w, h, pixels] : {std::tuple{0, 0, 34}, std::tuple{10, 10, 99}}) {
        LogCapture log;
        // The grey image needs 35 pixels, or 140 bytes; the first case offers 34 * 4 + 3 = 139,
        // one byte short. The second needs 100 pixels and gets 99.
        Bytes out(std::size_t(pixels) * 4 + 3, 7);  // a partial pixel never counts
        EXPECT_THROW(VXImage::DecodeInto(png, out, w, h), VximageException);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 7; }));
    }
}

TEST(VXImage, SetupRoutesLibraryMessagesToTheEngineLog) {
    VXImage::Setup();
    LogCapture log;
    VXImage image(ReadFixture("grey_7x5.png"));
    const Bytes noise = {9, 9, 9};
    VXImage broken(noise);
    const auto lines = log.lines();
    // A successful load logs the picture's size as an ordinary message, while the three bytes of
    // noise produce an error.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.first == engine::LogType::Log && l.second.find("7x5") != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.first == engine::LogType::Error; }));
}

TEST(VXImage, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    VXImage::Setup();
    LogCapture log;
    VXImage image(ReadFixture("forged_chunk_length.png"));
    EXPECT_FALSE(image.IsLoaded());
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.first == engine::LogType::Error && l.second.find("chunk is longer than the file") != std::string::npos;
    }));
}

TEST(Vximage, LibraryRefusesRecordsThatDoNotDescribeTheirMemory) {
    std::uint8_t pixels[16] = {};
    VximageImageInfo source{2, 2, VXIMAGE_RGBA, 4, pixels, 16, 0};
    std::uint8_t small[8] = {};
    VximageImageInfo target{2, 2, VXIMAGE_RGBA, 4, small, 8, 0};  // claims 8 bytes, needs 16
    EXPECT_EQ(vximage_resize(&source, &target), 0);
    // One pixel of three channels would fit into the 8 bytes, so lack of room can't be the reason
    // for this refusal.
    target = {1, 1, VXIMAGE_RGBA, 3, small, 8, 0};  // channel count differs from the source's
    EXPECT_EQ(vximage_resize(&source, &target), 0);
    std::uint8_t out[16];
    std::fill(std::begin(out), std::end(out), 7);
    VximageImageInfo lying{4, 4, VXIMAGE_RGBA, 4, pixels, 16, 0};  // 4x4 in 16 bytes
    // The function's result is not looked at here; the untouched sevens show that the record was
    // refused. A real 4 x 4 RGBA picture takes 64 bytes, more than either array has.
    vximage_copyto_rgba(&lying, out);
    EXPECT_TRUE(std::all_of(std::begin(out), std::end(out), [](std::uint8_t b) { return b == 7; }));
    VximageImageInfo info{};
    EXPECT_EQ(vximage_load(&info, pixels, -5), 0);
    vximage_destroy(&target);  // caller memory: nothing is freed
}
