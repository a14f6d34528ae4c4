// The menu backdrops, one atlas each ("MenuBackground00" to "MenuBackground13", one sprite "Default"
// of 960 x 540 with no border): 00 is the picture the animated backdrop moves, 01 to 13 the still
// ones the video settings name. Every picture is a smooth function of the pixel position, worked out
// in floats and dithered to 8 bits so gradients show no bands even when upscaled. They stay dark or
// muted enough that the menu's dark panels and light text read on any of them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "AtlasRegistry.h"
#include "SpriteSheet.h"

namespace artgen::backdrops {
namespace {

constexpr int Width = 960, Height = 540;

struct Rgb {
    float r = 0, g = 0, b = 0;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb operator*(Rgb o) const { return {r * o.r, g * o.g, b * o.b}; }
};

Rgb Col(unsigned hex) {
    const Rgba c = Hex(hex);
    return {c.r, c.g, c.b};
}
Rgb Lerp(Rgb a, Rgb b, float t) { return a + (b + a * -1) * t; }
// Paints `colour` over `base` with opacity `amount`.
Rgb Over(Rgb base, Rgb colour, float amount) { return Lerp(base, colour, Clamp01(amount)); }
// Adds light: brightens without ever clipping hard.
Rgb Screen(Rgb base, Rgb light) {
    return {1 - (1 - base.r) * (1 - Clamp01(light.r)), 1 - (1 - base.g) * (1 - Clamp01(light.g)),
            1 - (1 - base.b) * (1 - Clamp01(light.b))};
}

std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Random01(int x, int y, int seed) { return float(Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF); }

// Smooth value noise in [0, 1] with a quintic fade, so its slopes have no creases.
float ValueNoise(Vec2 p, int seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = int(fx), y = int(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    const float sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10), sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const float a = Random01(x, y, seed), b = Random01(x + 1, y, seed);
    const float c = Random01(x, y + 1, seed), d = Random01(x + 1, y + 1, seed);
    return Mix(Mix(a, b, sx), Mix(c, d, sx), sy);
}
// Fractal noise in about [0, 1]: octaves of value noise, each twice as fine and half as strong.
float Fbm(Vec2 p, int octaves, int seed) {
    float sum = 0, weight = 0.5f, total = 0;
    p = Vec2{p.x * 0.8f - p.y * 0.6f, p.x * 0.6f + p.y * 0.8f};
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(p, seed + i * 31) * weight;
        total += weight;
        weight *= 0.5f;
        // Each octave is turned as well as scaled, so the lattice of the noise never lines up into
        // visible squares.
        p = Vec2{p.x * 1.62f - p.y * 1.18f + 17.1f, p.x * 1.18f + p.y * 1.62f + 9.7f};
    }
    return sum / total;
}

Rgb Hsv(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6;
    auto channel = [&](float offset) {
        const float k = std::fmod(offset + h, 6.0f);
        return value - value * saturation * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
    };
    return {channel(5), channel(3), channel(1)};
}

// Darkens towards the corners: 1 in the middle, 1 - strength at the corners.
float Vignette(Vec2 uv, float strength) {
    const float dx = (uv.x - 0.5f) * 2, dy = (uv.y - 0.5f) * 2;
    return 1 - strength * Clamp01((dx * dx + dy * dy) * 0.5f);
}
// A soft round light: 1 at the centre, falling off like a Gaussian of `radius` (in square units).
float Glow(Vec2 q, Vec2 centre, float radius) {
    const Vec2 d = q - centre;
    return std::exp(-Dot(d, d) / (radius * radius));
}
// A soft-edged disc (bokeh) of `radius` with a slightly brighter rim.
float Bokeh(Vec2 q, Vec2 centre, float radius, float softness) {
    const float d = Length(q - centre);
    const float body = 1 - SmoothStep(radius - softness, radius, d);
    const float rim = std::exp(-std::pow((d - radius * 0.9f) / (softness + 0.004f), 2.0f));
    return Clamp01(body * 0.75f + rim * 0.25f * body);
}

// Where a pixel lies: uv runs 0 to 1 across and down, q is in units of the picture's height (x 0 to
// 16/9) so round things stay round.
struct Point {
    Vec2 uv, q;
    int x, y;
};
using Picture = std::function<Rgb(const Point&)>;

// Evaluates the picture at every pixel centre on a few threads, adds triangular dither of one
// 8-bit step and writes the opaque result.
void Render(Canvas& canvas, const Picture& picture) {
    const int threads = 4;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int y = t; y < canvas.height(); y += threads) {
                for (int x = 0; x < canvas.width(); ++x) {
                    const Vec2 uv{(float(x) + 0.5f) / float(canvas.width()), (float(y) + 0.5f) / float(canvas.height())};
                    const Rgb c = picture({uv, Vec2{uv.x * float(canvas.width()) / float(canvas.height()), uv.y}, x, y});
                    const float dither = (Random01(x, y, 7) - Random01(x, y, 8)) / 255.0f;
                    canvas.Blend(x, y, {c.r + dither, c.g + dither, c.b + dither, 1}, 1);
                }
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
}

constexpr float Aspect = float(Width) / float(Height);

// 00: deep midnight blue with slow teal and violet clouds; the game drifts light over it.
Rgb Animated(const Point& p) {
    const float clouds = Fbm(p.q * 2.2f, 5, 11);
    const float wisps = Fbm(Vec2{p.q.x * 1.4f + clouds, p.q.y * 3.0f}, 4, 23);
    Rgb c = Lerp(Col(0x0b1224), Col(0x060812), p.uv.y);
    c = Screen(c, Col(0x1c4a66) * (SmoothStep(0.45f, 0.85f, clouds) * 0.55f));
    c = Screen(c, Col(0x3a2766) * (SmoothStep(0.5f, 0.9f, wisps) * 0.5f));
    c = Screen(c, Col(0x24365a) * (Glow(p.q, {0.45f, 0.25f}, 0.55f) * 0.45f));
    return c * Vignette(p.uv, 0.45f);
}

// 01: the default: slate blue-grey lit from the upper left, a faint warm glow low right, fine grain.
Rgb Static(const Point& p) {
    Rgb c = Lerp(Col(0x1a2131), Col(0x0b0e15), SmoothStep(0, 1, p.uv.y * 0.8f + p.uv.x * 0.2f));
    c = Screen(c, Col(0x30405e) * (Glow(p.q, {0.2f, -0.1f}, 0.8f) * 0.55f));
    c = Screen(c, Col(0x4a2a14) * (Glow(p.q, {Aspect - 0.1f, 1.05f}, 0.55f) * 0.45f));
    // A wide soft sheen across the diagonal.
    const float diagonal = p.uv.x * 0.6f - p.uv.y + 0.25f;
    c = Screen(c, Col(0x1e2638) * std::exp(-diagonal * diagonal * 18));
    const float grain = (Random01(p.x, p.y, 41) - 0.5f) * 0.022f + (Fbm(p.q * 60, 2, 43) - 0.5f) * 0.02f;
    c = c + Rgb{grain, grain, grain * 1.1f};
    return c * Vignette(p.uv, 0.35f);
}

// 02: dusk over the sea: a fading sky with a low sun and rolling swells in deep teal.
Rgb Surfer(const Point& p) {
    const float horizon = 0.46f;
    Rgb c = Lerp(Col(0x0d1430), Col(0x5a3346), SmoothStep(0.0f, horizon, p.uv.y));
    c = Screen(c, Col(0x8a4a2a) * (Glow(p.q, {Aspect * 0.68f, horizon + 0.02f}, 0.3f) * 0.7f));
    const float sun = 1 - SmoothStep(0.058f, 0.064f, Length(p.q - Vec2{Aspect * 0.68f, horizon + 0.015f}));
    if (p.uv.y < horizon) c = Over(c, Col(0xd6905a), sun * 0.8f);
    if (p.uv.y >= horizon) {
        const float depth = (p.uv.y - horizon) / (1 - horizon);
        c = Lerp(Col(0x1d3a4c), Col(0x061419), SmoothStep(0, 1, depth));
        // The sun's path on the water, broken by the ripples.
        const float ripple = ValueNoise(Vec2{p.q.x * 40, p.q.y * 220}, 61);
        const float path = std::exp(-std::pow((p.q.x - Aspect * 0.68f) / (0.05f + depth * 0.25f), 2.0f));
        c = Screen(c, Col(0xb06a3a) * (path * SmoothStep(0.45f, 0.85f, ripple) * (1 - depth) * 0.6f));
    }
    // Swells from the far water to the front, each a ridge with a lit crest and foam.
    for (int i = 0; i < 4; ++i) {
        const float fi = float(i);
        const float base = 0.58f + fi * 0.11f;
        const float k = 3.0f + fi * 1.3f;
        const float crest = base - 0.04f * (1 + fi * 0.5f) *
                                       (0.6f * std::sin(p.q.x * k + fi * 1.7f) + 0.4f * std::sin(p.q.x * k * 2.3f + fi)) -
                            0.02f * Fbm(Vec2{p.q.x * 3, fi}, 3, 70 + i);
        const float below = p.uv.y - crest;
        const float edge = 1.5f / float(Height);
        const float inside = SmoothStep(-edge, edge, below);
        const Rgb body = Lerp(Col(0x1a4452), Col(0x071a22), Clamp01(below * 6)) * (0.75f + fi * 0.08f);
        c = Over(c, body, inside);
        const float foam = std::exp(-below * below / (0.006f * 0.006f)) * SmoothStep(0.35f, 0.8f, Fbm(Vec2{p.q.x * 9, fi * 3}, 3, 80 + i));
        c = Screen(c, Col(0x7fa9b4) * (foam * 0.45f));
    }
    return c * Vignette(p.uv, 0.4f);
}

// 03: a theatre curtain: deep crimson folds lit from above, darkening to the floor.
Rgb Classic(const Point& p) {
    const float sway = Fbm(Vec2{p.q.x * 1.5f, p.q.y * 0.8f}, 3, 90) * 1.2f;
    const float folds = 0.5f + 0.5f * std::sin(p.q.x * 26 + sway * 3 + std::sin(p.q.x * 7) * 0.8f);
    const float light = Mix(0.35f, 1.0f, std::pow(folds, 1.6f));
    Rgb c = Lerp(Col(0x5a1019), Col(0x1a0408), SmoothStep(0.0f, 1.0f, p.uv.y)) * light;
    // A spotlight pool from above the middle, and a soft pelmet shadow along the top.
    c = Screen(c, Col(0x6a2a1c) * (Glow(p.q, {Aspect * 0.5f, 0.1f}, 0.55f) * 0.5f));
    c = c * (0.55f + 0.45f * SmoothStep(0.0f, 0.12f, p.uv.y));
    return c * Vignette(p.uv, 0.55f) * 0.85f;
}

// 04: near-black charcoal with a faint diagonal weave and a slight lift in the middle.
Rgb Dark(const Point& p) {
    const float a = std::sin((p.q.x + p.q.y) * 240), b = std::sin((p.q.x - p.q.y) * 240);
    const float weave = (a * b) * 0.004f;
    Rgb c = Lerp(Col(0x121419), Col(0x08090c), p.uv.y);
    c = Screen(c, Col(0x151925) * Glow(p.q, {Aspect * 0.5f, 0.4f}, 0.7f));
    c = c + Rgb{weave, weave, weave};
    return c * Vignette(p.uv, 0.5f);
}

// 05: a pale silver-blue with large soft circles of light; lighter than the rest, never white.
Rgb Light(const Point& p) {
    Rgb c = Lerp(Col(0x8e9bb0), Col(0x5d6a80), SmoothStep(0, 1, p.uv.y * 0.7f + p.uv.x * 0.3f));
    c = Screen(c, Col(0x3a3f4a) * Glow(p.q, {0.3f, 0.15f}, 0.6f));
    const float fold = std::sin(p.q.x * 2.2f - p.q.y * 3.1f + Fbm(p.q * 1.5f, 3, 101) * 2);
    c = c * (0.92f + 0.06f * fold);
    for (int i = 0; i < 9; ++i) {
        const Vec2 centre{Random01(i, 0, 102) * Aspect, Random01(i, 1, 102)};
        const float radius = 0.06f + Random01(i, 2, 102) * 0.12f;
        c = Screen(c, Col(0x2a2e36) * (Bokeh(p.q, centre, radius, radius * 0.5f) * 0.7f));
    }
    return c * Vignette(p.uv, 0.3f);
}

// A leaf of `size` pointing along `angle`: two circle arcs meeting at its tips (negative inside).
float LeafDistance(Vec2 q, Vec2 centre, float size, float angle) {
    const Vec2 d = q - centre;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
    const float r = size * 1.25f, offset = r - size * 0.45f;
    return std::max(Length(local - Vec2{0, offset}), Length(local + Vec2{0, offset})) - r;
}

// 06: warm rust and brown, amber bokeh and a few out-of-focus leaves drifting down.
Rgb Autumn(const Point& p) {
    Rgb c = Lerp(Col(0x3a1c0e), Col(0x120806), SmoothStep(0, 1, p.uv.y));
    c = Screen(c, Col(0x5a2a0a) * (Glow(p.q, {Aspect * 0.8f, 0.15f}, 0.6f) * 0.6f));
    const Rgb warm[3] = {Col(0x9a4a14), Col(0x7a2412), Col(0x9a7020)};
    for (int i = 0; i < 14; ++i) {
        const Vec2 centre{Random01(i, 0, 110) * Aspect, Random01(i, 1, 110)};
        const float radius = 0.03f + Random01(i, 2, 110) * 0.07f;
        c = Screen(c, warm[i % 3] * (Bokeh(p.q, centre, radius, radius * 0.6f) * 0.35f));
    }
    for (int i = 0; i < 7; ++i) {
        const Vec2 centre{(0.08f + float(i) * 0.25f + Random01(i, 3, 111) * 0.1f), 0.15f + Random01(i, 4, 111) * 0.75f};
        const float size = 0.05f + Random01(i, 5, 111) * 0.04f;
        const float blur = 0.004f + Random01(i, 6, 111) * 0.02f;
        const float d = LeafDistance(p.q, centre, size, Random01(i, 7, 111) * Pi);
        const float inside = 1 - SmoothStep(-blur, blur, d);
        if (inside <= 0) continue;
        const Rgb leaf = Lerp(warm[(i + 1) % 3], Col(0x4a1a08), Fbm(p.q * 14, 2, 112 + i) * 0.8f);
        c = Over(c, leaf * 0.8f, inside * 0.75f);
    }
    return c * Vignette(p.uv, 0.45f);
}

// Soft star points: one per cell at most, small and of varied brightness.
float Stars(Vec2 q, float cells, int seed) {
    const Vec2 cell{std::floor(q.x * cells), std::floor(q.y * cells)};
    float light = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = int(cell.x) + dx, cy = int(cell.y) + dy;
            if (Random01(cx, cy, seed) > 0.35f) continue;
            const Vec2 centre{(float(cx) + Random01(cx, cy, seed + 1)) / cells, (float(cy) + Random01(cx, cy, seed + 2)) / cells};
            const float size = (0.6f + Random01(cx, cy, seed + 3) * 1.2f) / float(Height);
            light += Glow(q, centre, size) * (0.3f + 0.7f * Random01(cx, cy, seed + 4));
        }
    }
    return Clamp01(light);
}

// 07: a green-lit alien world rising from the lower left under a violet haze and stars.
Rgb Alien(const Point& p) {
    Rgb c = Lerp(Col(0x0c0a1a), Col(0x06100e), p.uv.y);
    c = Screen(c, Col(0x2a1446) * (SmoothStep(0.45f, 0.9f, Fbm(p.q * 2.5f, 5, 120)) * 0.6f));
    c = Screen(c, Col(0x9aa8b4) * (Stars(p.q, 28, 121) * 0.55f));
    const Vec2 planet{0.35f, 1.55f};
    const float radius = 0.95f, d = Length(p.q - planet);
    const float atmosphere = std::exp(-std::pow(std::max(0.0f, d - radius) / 0.06f, 2.0f));
    c = Screen(c, Col(0x2a8a5a) * (atmosphere * 0.55f));
    if (d < radius + 0.004f) {
        const float surface = Fbm(Vec2{p.q.x * 5, p.q.y * 9}, 5, 122);
        const float lit = Clamp01(1 - (d - radius + 0.25f) / 0.25f * -1) * 0.2f + SmoothStep(radius - 0.3f, radius, d) * 0.8f;
        const Rgb ground = Lerp(Col(0x06201a), Col(0x1e5a40), surface) * (0.35f + 0.65f * lit);
        c = Over(c, ground, 1 - SmoothStep(radius - 0.003f, radius + 0.003f, d));
    }
    // A faint ring around the planet, tilted.
    const Vec2 r = p.q - planet;
    const float ring = std::abs(Length(Vec2{r.x, r.y * 2.6f}) - 1.35f);
    c = Screen(c, Col(0x3a6a5a) * (std::exp(-ring * ring / (0.012f * 0.012f)) * 0.3f * SmoothStep(1.0f, 1.4f, Length(r))));
    return c * Vignette(p.uv, 0.4f);
}

// 08: blue rays fanning from above the top edge over dark navy, with floating dust.
Rgb BlueRays(const Point& p) {
    const Vec2 source{Aspect * 0.5f, -0.25f};
    const Vec2 d = p.q - source;
    const float angle = std::atan2(d.x, d.y), distance = Length(d);
    const float rays = 0.6f * std::pow(0.5f + 0.5f * std::sin(angle * 23 + Fbm(Vec2{angle * 6, 0}, 3, 130) * 4), 3.0f) +
                       0.4f * std::pow(0.5f + 0.5f * std::sin(angle * 41 + 1.3f), 4.0f);
    const float fade = std::exp(-distance * 1.1f);
    Rgb c = Lerp(Col(0x0a1430), Col(0x04070f), p.uv.y);
    c = Screen(c, Col(0x2c5aa8) * (rays * fade * 0.55f));
    c = Screen(c, Col(0x1e3c78) * (Glow(p.q, {source.x, 0}, 0.45f) * 0.6f));
    c = Screen(c, Col(0x6a8ac8) * (Stars(p.q, 40, 131) * 0.25f * fade * 2));
    return c * Vignette(p.uv, 0.35f);
}

// 09: flowing grain lines like combed sand or fine wood, in muted taupe.
Rgb Grains(const Point& p) {
    const float warp = Fbm(p.q * 1.6f, 4, 140) * 1.6f + Fbm(p.q * 5, 2, 141) * 0.15f;
    const float lines = 0.5f + 0.5f * std::sin((p.q.y * 1.0f + warp) * 70);
    const float fine = Random01(p.x, p.y, 142) * 0.025f;
    Rgb c = Lerp(Col(0x2e2822), Col(0x15120f), SmoothStep(0, 1, p.uv.y * 0.7f + p.uv.x * 0.3f));
    c = c * (0.78f + 0.3f * std::pow(lines, 2.0f)) + Rgb{fine, fine * 0.95f, fine * 0.85f};
    c = Screen(c, Col(0x3a2e20) * (Glow(p.q, {Aspect * 0.3f, 0.2f}, 0.6f) * 0.5f));
    return c * Vignette(p.uv, 0.5f);
}

// 10: swirling 70s bands in mustard, burnt orange, brown and plum, turned down for the menus.
Rgb Groovy(const Point& p) {
    const Vec2 centre{Aspect * 0.62f, 0.55f};
    const Vec2 d = p.q - centre;
    const float radius = Length(d), angle = std::atan2(d.y, d.x);
    const float twist = radius * 10 + std::sin(angle * 3 + radius * 6) * 0.9f + Fbm(p.q * 1.2f, 2, 150) * 1.5f;
    const Rgb palette[5] = {Col(0x8a5a14), Col(0x8a3a12), Col(0x4a2414), Col(0x4a1e3a), Col(0x6a4a10)};
    const float band = twist / (2 * Pi) * 5;
    const float index = std::floor(band), t = band - index;
    // Neighbouring bands meet over about a pixel, so the edges are smooth at any scale.
    const float edge = 1.2f / float(Height) * 10 * 5 / (2 * Pi);
    const int i = ((int(index) % 5) + 5) % 5;
    Rgb c = Lerp(palette[i], palette[(i + 1) % 5], SmoothStep(1 - edge, 1, t));
    c = c * (0.9f + 0.1f * std::sin(t * Pi));
    return c * 0.5f * Vignette(p.uv, 0.55f);
}

// 11: a burst of soft pastel rays from the left of centre, dimmed so the panels stand out.
Rgb PastelBurst(const Point& p) {
    const Vec2 centre{Aspect * 0.38f, 0.45f};
    const Vec2 d = p.q - centre;
    const float angle = std::atan2(d.y, d.x), distance = Length(d);
    const Rgb pastels[5] = {Col(0xe8a0b8), Col(0xa0d8c0), Col(0xb8a8e8), Col(0xf0c8a0), Col(0xa0c8e8)};
    const float sector = (angle / (2 * Pi) + 0.5f) * 20;
    const float index = std::floor(sector), t = sector - index;
    const float edge = 1.5f / (float(Height) * std::max(distance, 0.02f)) * 20 / (2 * Pi);
    const int i = int(index) % 5;
    Rgb c = Lerp(pastels[i], pastels[(i + 1) % 5], SmoothStep(1 - std::min(edge, 0.5f), 1, t));
    c = c * (0.34f + 0.06f * std::sin(t * Pi));
    c = Screen(c, Col(0x6a5a6a) * (Glow(p.q, centre, 0.25f) * 0.7f));
    c = Lerp(c, Col(0x1a1822), SmoothStep(0.25f, 1.3f, distance) * 0.75f);
    return c * Vignette(p.uv, 0.4f);
}

// 12: slow diagonal waves through the whole spectrum, deep and soft.
Rgb Rainbow(const Point& p) {
    const float wave = std::sin(p.q.x * 2.4f + 0.8f) * 0.12f + Fbm(p.q * 1.3f, 3, 160) * 0.25f;
    const float hue = (p.q.x * 0.35f - p.q.y * 0.45f + wave) * 1.3f + 0.3f;
    Rgb c = Hsv(hue, 0.7f, 0.38f);
    const float shine = 0.5f + 0.5f * std::sin((p.q.x * 0.35f - p.q.y * 0.45f + wave) * 30);
    c = c * (0.85f + 0.15f * shine);
    return c * Vignette(p.uv, 0.6f);
}

// 13: spray paint on a dark concrete wall: soft clouds of colour, speckle and a few drips.
Rgb Spray(const Point& p) {
    const float concrete = Fbm(p.q * 18, 4, 170) * 0.06f + Random01(p.x, p.y, 171) * 0.03f;
    Rgb c = Col(0x1a1b1e) + Rgb{concrete, concrete, concrete};
    struct Can {
        Vec2 centre;
        float radius;
        unsigned colour;
    };
    const Can cans[5] = {{{0.35f, 0.3f}, 0.22f, 0xb0306a}, {{1.15f, 0.25f}, 0.2f, 0x2a8aa8}, {{0.8f, 0.72f}, 0.25f, 0xb08a20},
                         {{1.55f, 0.7f}, 0.18f, 0x6a3ab0}, {{0.15f, 0.85f}, 0.15f, 0x30a070}};
    for (int i = 0; i < 5; ++i) {
        const Can& can = cans[i];
        const Vec2 d = p.q - can.centre;
        const float ragged = can.radius * (0.8f + 0.4f * Fbm(p.q * 6, 3, 180 + i));
        const float cloud = std::exp(-Dot(d, d) / (ragged * ragged));
        // Speckle: fine droplets thrown around the cloud.
        const float speckle = Random01(p.x / 2, p.y / 2, 190 + i) > 1 - 0.25f * cloud ? 0.6f : 0;
        // Drips run down from the lower edge of the cloud in a few columns.
        const float column = std::floor(p.q.x * 90);
        const float drip = Random01(int(column), i, 200) < 0.12f &&
                                   std::abs(p.q.x * 90 - column - 0.5f) < 0.18f &&
                                   p.q.y > can.centre.y && p.q.y < can.centre.y + can.radius * (0.6f + Random01(int(column), i, 201))
                               ? std::exp(-std::pow(p.q.x - can.centre.x, 2.0f) / (can.radius * can.radius)) * 0.5f
                               : 0;
        c = Over(c, Col(can.colour) * 0.75f, std::max({cloud * 0.8f, speckle * cloud, drip}));
    }
    return c * Vignette(p.uv, 0.45f);
}

using Draw = Rgb (*)(const Point&);
constexpr Draw kPictures[] = {Animated, Static, Surfer, Classic, Dark,        Light,   Autumn,
                              Alien,    BlueRays, Grains, Groovy, PastelBurst, Rainbow, Spray};
constexpr int kCount = int(std::size(kPictures));

template <int Value>
void DrawPicture(SpriteSheet& sheet) {
    Render(sheet.Add("Default", Width, Height), kPictures[Value]);
}

// Every picture is an atlas of its own, "MenuBackground" and its value in two digits, without a border.
template <int... Values>
bool RegisterAll(std::integer_sequence<int, Values...>) {
    static std::vector<AtlasLayoutRegistration> layouts;
    static std::vector<AtlasRegistration> parts;
    (layouts.emplace_back(fmt::format("MenuBackground{:02}", Values), AtlasLayout{Width, 0}), ...);
    (parts.emplace_back(fmt::format("MenuBackground{:02}", Values), "picture", &DrawPicture<Values>), ...);
    return true;
}
const bool registered = RegisterAll(std::make_integer_sequence<int, kCount>{});

}  // namespace
}  // namespace artgen::backdrops
