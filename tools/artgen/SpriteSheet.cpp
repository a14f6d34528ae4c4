/*
 * Gathers separately drawn canvases and turns them into one packed picture with a text table that
 * says where each sprite landed. Sprites are first added one by one, and their order matters
 * because the packer's places are matched to them by index. Writing then packs the sizes, copies
 * the pixels, spreads edge colours into the transparent gaps and saves the results. The picture
 * and table go through a temporary file that is renamed, so a failed write throws before the final
 * name is touched.
 */
#include "SpriteSheet.h"

#include <fmt/format.h>
#include <png.h>

#include <fstream>
#include <stdexcept>

#include "AtlasPacker.h"

namespace artgen {

namespace fs = std::filesystem;

// Uses libpng's simplified API, which needs the description zeroed and its version set before the
// call. The caller must supply width * height * 4 bytes, since the size of `rgba` is not checked
// here.
void WritePng(const fs::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = png_uint_32(width);
    description.height = png_uint_32(height);
    description.format = PNG_FORMAT_RGBA;
    // The pictures are read back by the game at every start: favour fast writing and reading over size.
    description.flags = PNG_IMAGE_FLAG_FAST;
    // concat extends the file name instead of adding a folder, so "Menu.png" becomes
    // "Menu.png.tmp" in the same folder and the rename stays within one file system.
    const fs::path temporary = fs::path(path).concat(".tmp");
    // The first 0 keeps the data as 8-bit input, and the second lets libpng derive the row stride
    // from the width, meaning tightly packed rows.
    if (!png_image_write_to_file(&description, temporary.c_str(), 0, rgba.data(), 0, nullptr)) {
        throw std::runtime_error("Cannot write " + path.string() + ": " + description.message);
    }
    fs::rename(temporary, path);
}

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    const fs::path temporary = fs::path(path).concat(".tmp");
    {
        // The stream lives in its own block so that it is closed before the rename, and the
        // explicit flush brings out write errors while they can still be thrown.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error("Cannot write " + path.string());
    }
    fs::rename(temporary, path);
}

// Transparent pixels take the colour of their opaque neighbours, so that filtering across a sprite's
// edge blends towards its own colour instead of black.
void BleedEdges(std::vector<std::uint8_t>& rgba, int width, int height) {
    // Each pass reaches one pixel further, so two passes colour a rim two pixels wide. Reading
    // from a snapshot keeps colour from running along the scan direction within a pass.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<std::uint8_t> source = rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
                // Only pixels with all four bytes zero are filled. A visible pixel, or one
                // coloured in the first pass, keeps its value. Alpha is not written at all, so
                // filled pixels stay invisible.
                if (source[at + 3] != 0 || (source[at] | source[at + 1] | source[at + 2]) != 0) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const std::size_t n = (std::size_t(ny) * std::size_t(width) + std::size_t(nx)) * 4;
                        if (source[n + 3] == 0 && (source[n] | source[n + 1] | source[n + 2]) == 0) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += source[n + std::size_t(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c) rgba[at + std::size_t(c)] = std::uint8_t(sum[c] / count);
            }
        }
    }
}

}  // namespace

SpriteSheet::SpriteSheet(std::string name, int atlasWidth, int padding)
    : name_(std::move(name)), atlasWidth_(atlasWidth), padding_(padding) {}

// Names are checked because the table separates its fields with spaces and lines and starts
// comments with '#'.
Canvas& SpriteSheet::Add(const std::string& spriteName, int width, int height, Vec2 pivot, float pixelsPerUnit) {
    if (spriteName.empty() || spriteName.find_first_of(" \t\r\n#") != std::string::npos) {
        throw std::invalid_argument("Sprite name \"" + spriteName + "\" is empty or holds a space or '#'");
    }
    for (const Entry& entry : entries_) {
        if (entry.name == spriteName) throw std::invalid_argument("Sprite \"" + spriteName + "\" is drawn twice in " + name_);
    }
    if (width < 1 || height < 1 || pixelsPerUnit <= 0) {
        throw std::invalid_argument("Sprite \"" + spriteName + "\" has no size or no pixels per unit");
    }
    // The canvas is held by pointer, so the returned reference stays valid when later additions
    // make the vector grow. Drawing code may therefore keep several canvases of a sheet at once.
    entries_.push_back({spriteName, std::make_unique<Canvas>(width, height), pivot, pixelsPerUnit});
    return *entries_.back().canvas;
}

void SpriteSheet::AddFrames(const std::string& list, int count, int width, int height, Vec2 pivot, float pixelsPerUnit,
                            const std::function<void(Canvas&, float phase)>& draw) {
    // With a count of 12, frame 7 is named "<list>_07" and gets phase 7 / 12, about 0.58. A count
    // of zero adds nothing.
    for (int frame = 0; frame < count; ++frame) {
        draw(Add(fmt::format("{}_{:02}", list, frame), width, height, pivot, pixelsPerUnit), float(frame) / float(count));
    }
}

fs::path SpriteSheet::Write(const fs::path& folder, const Rgba* background) const {
    std::vector<PackSize> sizes;
    for (const Entry& entry : entries_) sizes.push_back({entry.canvas->width(), entry.canvas->height()});
    const PackResult packed = PackShelves(sizes, atlasWidth_, padding_);

    // Starts fully transparent, so the padding between sprites is available for the edge bleeding
    // below.
    std::vector<std::uint8_t> atlas(std::size_t(packed.width) * std::size_t(packed.height) * 4, 0);
    std::string table = fmt::format("# sprite <name> <x> <y> <width> <height> <pivot x> <pivot y> <pixels per unit>\n"
                                    "atlas {}.png {} {}\n",
                                    name_, packed.width, packed.height);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Canvas& canvas = *entries_[i].canvas;
        const std::vector<std::uint8_t> pixels = canvas.ToRgba8();
        const PackedRect place = packed.places[i];
        for (int y = 0; y < canvas.height(); ++y) {
            const std::size_t from = std::size_t(y) * std::size_t(canvas.width()) * 4;
            const std::size_t to = (std::size_t(place.y + y) * std::size_t(packed.width) + std::size_t(place.x)) * 4;
            std::copy_n(pixels.begin() + std::ptrdiff_t(from), std::size_t(canvas.width()) * 4, atlas.begin() + std::ptrdiff_t(to));
        }
        // Rows are stored from the top but the table counts from the bottom. In an atlas 256 high,
        // a sprite 56 high placed at y 10 gets 256 - 10 - 56 = 190.
        const int bottom = packed.height - place.y - canvas.height();
        table += fmt::format("sprite {} {} {} {} {} {} {} {}\n", entries_[i].name, place.x, bottom, canvas.width(),
                             canvas.height(), entries_[i].pivot.x, entries_[i].pivot.y, entries_[i].pixelsPerUnit);
    }
    // Has to follow the copying of all sprites, since it also fills the padding around them.
    BleedEdges(atlas, packed.width, packed.height);

    fs::create_directories(folder);
    const fs::path picture = folder / (name_ + ".png");
    WritePng(picture, packed.width, packed.height, atlas);
    WriteText(folder / (name_ + ".sprites"), table);
    if (background) {
        std::vector<std::uint8_t> preview = atlas;
        for (std::size_t i = 0; i < preview.size(); i += 4) {
            const float a = float(atlas[i + 3]) / 255.0f;
            const float under[3] = {background->r, background->g, background->b};
            for (std::size_t c = 0; c < 3; ++c) {
                // Straight alpha is blended here: a channel of 255 with alpha 128 over 0.09 gives
                // about 0.547, stored as 139. Where alpha is 0 the bled colour drops out and the
                // background shows.
                preview[i + c] = std::uint8_t(std::lround((float(atlas[i + c]) / 255.0f * a + under[c] * (1 - a)) * 255.0f));
            }
            preview[i + 3] = 255;
        }
        WritePng(folder / (name_ + ".preview.png"), packed.width, packed.height, preview);
    }
    return picture;
}

}  // namespace artgen
