#pragma once
// Places rectangles in an atlas of fixed width on shelves: the tallest first, left to right, a new
// shelf when a row is full. The order is fixed by size and then by input order, so the same sprites
// always land in the same places.
#include <vector>

namespace artgen {

struct PackedRect {
    int x = 0, y = 0;  // top-left corner, y down
};

struct PackResult {
    std::vector<PackedRect> places;  // in input order
    int width = 0, height = 0;       // height rounded up to a multiple of 4
};

struct PackSize {
    int width, height;
};

// `padding` pixels of empty space are kept around every rectangle. Throws std::invalid_argument
// when a rectangle is wider than the atlas.
PackResult PackShelves(const std::vector<PackSize>& sizes, int atlasWidth, int padding);

}  // namespace artgen
