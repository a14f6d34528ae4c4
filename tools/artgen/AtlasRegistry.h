#pragma once
// The atlases the generator draws. Each part of an atlas (its notes, its frets, its digits...) is
// drawn in a source file of its own, which registers itself with a static AtlasRegistration. The
// generator runs the parts of each atlas in the order of their part names, whatever order the
// registrations ran in, so the packing and the files are the same on every run.
#include <string>
#include <vector>

namespace artgen {

class SpriteSheet;

struct AtlasPart {
    std::string atlas;
    std::string part;
    void (*draw)(SpriteSheet&);
};

std::vector<AtlasPart>& RegisteredAtlasParts();

struct AtlasRegistration {
    AtlasRegistration(std::string atlas, std::string part, void (*draw)(SpriteSheet&)) {
        RegisteredAtlasParts().push_back({std::move(atlas), std::move(part), draw});
    }
};

// The picture width and the empty border kept around each sprite, per atlas; atlases not listed
// are 2048 wide with a border of 2 pixels. A tiling picture (a highway surface) needs border 0.
struct AtlasLayout {
    int width = 2048;
    int padding = 2;
};

std::vector<std::pair<std::string, AtlasLayout>>& RegisteredAtlasLayouts();

struct AtlasLayoutRegistration {
    AtlasLayoutRegistration(std::string atlas, AtlasLayout layout) {
        RegisteredAtlasLayouts().emplace_back(std::move(atlas), layout);
    }
};

// A picture of its own, outside every atlas: written as "<path>.png" under the generated assets
// (beside the atlas folder), where the game finds it by that resource name.
class Canvas;

struct Picture {
    std::string path;  // resource name, "Highways/Steel"
    int width;
    int height;
    void (*draw)(Canvas&);
};

std::vector<Picture>& RegisteredPictures();

struct PictureRegistration {
    PictureRegistration(std::string path, int width, int height, void (*draw)(Canvas&)) {
        RegisteredPictures().push_back({std::move(path), width, height, draw});
    }
};

}  // namespace artgen
