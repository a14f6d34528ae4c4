#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace artgen {

PackResult PackShelves(const std::vector<PackSize>& sizes, int atlasWidth, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height : sizes[a].width > sizes[b].width;
    });
    PackResult result;
    result.places.resize(sizes.size());
    result.width = atlasWidth;
    int x = padding, y = padding, shelfHeight = 0;
    for (const std::size_t i : order) {
        const PackSize size = sizes[i];
        if (size.width + 2 * padding > atlasWidth) {
            throw std::invalid_argument("A sprite of width " + std::to_string(size.width) + " does not fit an atlas of width " +
                                        std::to_string(atlasWidth));
        }
        if (x + size.width + padding > atlasWidth) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        result.places[i] = {x, y};
        x += size.width + padding;
        shelfHeight = std::max(shelfHeight, size.height);
    }
    const int used = y + shelfHeight + padding;
    result.height = (used + 3) / 4 * 4;
    return result;
}

}  // namespace artgen
