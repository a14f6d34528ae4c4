#pragma once
// A CPU image of RGBA8 pixels, top row first: what textures upload from and read-backs return.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;  // r, g, b, a; 1 is full intensity; values above 1 are kept (not clamped)

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Color32 fill = {}) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r; pixels[i + 1] = fill.g; pixels[i + 2] = fill.b; pixels[i + 3] = fill.a;
        }
    }
    // x from the left, y from the top.
    Color32 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
};

}  // namespace engine
