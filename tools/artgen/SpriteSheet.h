#pragma once
// The sprites of one atlas: each is drawn into a canvas of its own, then the sheet packs them into
// one picture and writes it as "<name>.png" beside its sprite table "<name>.sprites".
//
// The table is text, one line per sprite after a header line:
//   atlas <png file name> <width> <height>
//   sprite <name> <x> <y> <width> <height> <pivot x> <pivot y> <pixels per unit>
// with the rectangle in pixels from the atlas's bottom-left corner and the pivot as a fraction of
// the rectangle (0.5 0.5 is its centre). Lines starting with '#' are comments.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// Writes 8-bit straight RGBA pixels, top row first, as a PNG file (through a temporary file).
void WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

class SpriteSheet {
public:
    SpriteSheet(std::string name, int atlasWidth, int padding);

    const std::string& name() const { return name_; }
    // A new empty sprite to draw into. Names are words without spaces, unique in the sheet; a
    // repeated or malformed name throws std::invalid_argument.
    Canvas& Add(const std::string& spriteName, int width, int height, Vec2 pivot = {0.5f, 0.5f},
                float pixelsPerUnit = 100);
    // `count` sprites "<list>_00", "<list>_01", ... of one size; draw gets each canvas with its
    // phase, frame / count (0 for the first, just below 1 for the last), for looping animations.
    void AddFrames(const std::string& list, int count, int width, int height, Vec2 pivot, float pixelsPerUnit,
                   const std::function<void(Canvas&, float phase)>& draw);
    // Packs the sprites and writes the picture and the table into `folder`; returns the picture's
    // file. With `background`, a copy laid over that colour is written as "<name>.preview.png" too.
    std::filesystem::path Write(const std::filesystem::path& folder, const Rgba* background = nullptr) const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Canvas> canvas;
        Vec2 pivot;
        float pixelsPerUnit;
    };
    std::string name_;
    int atlasWidth_;
    int padding_;
    std::vector<Entry> entries_;
};

}  // namespace artgen
