/*
 * Turns a sprite, a texture or a plain colour into quads for the drawer. Image::Populate first
 * settles the rectangle and uv range, then branches to nine slices, a pie, a cropped bar or one
 * plain quad. Without a sprite the texture is null, which draws solid colour. The opacity queries
 * must agree with what Populate draws, since the canvas pass leaves out what an opaque element
 * hides.
 */
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "render/Texture.h"
#include "ui/RectTransform.h"

namespace engine::ui {
namespace {

void DrawSliced(UIDrawer& drawer, const Sprite& sprite, const Rect& r, const Color& color) {
    const glm::vec4 uv = sprite.uvRect();
    const glm::vec4 border = sprite.border();  // left, bottom, right, top in pixels
    const float tw = static_cast<float>(sprite.texture()->width()), th = static_cast<float>(sprite.texture()->height());
    // Borders are drawn at one canvas unit per sprite pixel, shrunk when the rectangle is too small.
    const float shrinkX = std::min(1.0f, r.width / std::max(1e-6f, border.x + border.z));
    // A height of 30 with borders of 20 and 20 gives 0.75, so both borders take 15 and the middle
    // row is left empty. The lower bound avoids dividing by zero when there is no border.
    const float shrinkY = std::min(1.0f, r.height / std::max(1e-6f, border.y + border.w));
    const float xs[] = {r.x, r.x + border.x * shrinkX, r.x + r.width - border.z * shrinkX, r.x + r.width};
    const float ys[] = {r.y, r.y + border.y * shrinkY, r.y + r.height - border.w * shrinkY, r.y + r.height};
    // The uv cuts keep the full border width even when the drawn border is shrunk, so corners are
    // squeezed rather than cropped.
    const float us[] = {uv.x, uv.x + border.x / tw, uv.z - border.z / tw, uv.z};
    const float vs[] = {uv.y, uv.y + border.y / th, uv.w - border.w / th, uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells without area are skipped, such as those of a missing border or a middle
            // squeezed away.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            drawer.AddQuad(sprite.texture(), MakeQuad(xs[col], ys[row], xs[col + 1], ys[row + 1], color, us[col],
                                                      vs[row], us[col + 1], vs[row + 1]));
        }
    }
}

// The filled part of a pie: triangles from the centre, as degenerate quads, swept from the origin.
void DrawRadial(UIDrawer& drawer, Texture* texture, const Rect& r, const glm::vec4& uv, const Color& color,
                float amount, int origin, bool clockwise) {
    const glm::vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    // Origin 0 is the bottom (-90 degrees), 1 the right (0), 2 the top (90), 3 the left (180).
    const float startAngle = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(origin);
    // Angles grow counter-clockwise with y up, so clockwise is a negative sweep. Origin 2, amount
    // 0.25, clockwise runs from 90 degrees to 0, the top right quarter.
    const float sweep = glm::two_pi<float>() * amount * (clockwise ? -1.0f : 1.0f);
    // A full circle takes 64 slices and a quarter 16; a tiny amount still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(64 * amount)));
    auto pointAt = [&](float angle) {
        // A ray from the centre to the rectangle's edge keeps the pie inside the rectangle.
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // The nearer of the vertical and horizontal sides ends the ray. A ray parallel to a side
        // never meets it, so 1e9 stands in and the other side wins.
        const float t = std::min(std::abs(d.x) > 1e-6f ? (r.width / 2) / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-6f ? (r.height / 2) / std::abs(d.y) : 1e9f);
        return centre + d * t;
    };
    auto vertex = [&](glm::vec2 p) {
        const float u = uv.x + (p.x - r.x) / r.width * (uv.z - uv.x);
        const float v = uv.y + (p.y - r.y) / r.height * (uv.w - uv.y);
        return Vertex{{p, 0}, {u, v}, color};
    };
    // A slice ends at the angle where the next one starts, so neighbours share an edge. Repeating
    // the centre as fourth corner folds the quad into a triangle.
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 a = pointAt(startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps));
        const glm::vec2 b = pointAt(startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(steps));
        drawer.AddQuad(texture, {vertex(centre), vertex(a), vertex(b), vertex(centre)});
    }
}

}  // namespace

void Image::Populate(UIDrawer& drawer) {
    Rect r = rectTransform()->rect();
    Texture* texture = sprite ? sprite->texture() : nullptr;
    glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
    // The rectangle is narrowed or lowered around its middle to the sprite's proportions. A square
    // sprite in 200 by 100 becomes 100 wide, moved right by 50. The height checks guard the
    // divisions.
    if (preserveAspect && sprite && sprite->rect().height > 0 && r.height > 0) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    // A sliced image without a sprite has no borders to cut and falls through to the plain quad at
    // the end.
    if (type == Type::Sliced && sprite) {
        DrawSliced(drawer, *sprite, r, color);
        return;
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            DrawRadial(drawer, texture, r, uv, color, amount, fillOrigin, fillClockwise);
            return;
        }
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromEnd = fillOrigin == 1;
        float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        float u0 = uv.x, v0 = uv.y, u1 = uv.z, v1 = uv.w;
        if (horizontal) {
            // The uv range is cut by the same fraction as the rectangle, so the bar uncovers the
            // picture instead of squeezing it. A width of 200 at 0.25 draws 50 units, from the
            // right end when fillOrigin is 1.
            const float cut = r.width * amount, ucut = (uv.z - uv.x) * amount;
            if (fromEnd) { x0 = x1 - cut; u0 = u1 - ucut; } else { x1 = x0 + cut; u1 = u0 + ucut; }
        } else {
            const float cut = r.height * amount, vcut = (uv.w - uv.y) * amount;
            if (fromEnd) { y0 = y1 - cut; v0 = v1 - vcut; } else { y1 = y0 + cut; v1 = v0 + vcut; }
        }
        drawer.AddQuad(texture, MakeQuad(x0, y0, x1, y1, color, u0, v0, u1, v1));
        return;
    }
    drawer.AddQuad(texture, MakeQuad(r.x, r.y, r.x + r.width, r.y + r.height, color, uv.x, uv.y, uv.z, uv.w));
}

// Answers true just for the certain case: a sprite may have transparent pixels, a custom material
// may blend, and a filled image may leave part of its rectangle bare.
bool Image::FillsRectOpaquely() const {
    return type == Type::Simple && !sprite && !material && color.a >= 1;
}

bool RawImage::FillsRectOpaquely() const { return !texture && !material && color.a >= 1; }

void RawImage::Populate(UIDrawer& drawer) {
    const Rect r = rectTransform()->rect();
    drawer.AddQuad(texture, MakeQuad(r.x, r.y, r.x + r.width, r.y + r.height, color, uvRect.x, uvRect.y,
                                     uvRect.x + uvRect.width, uvRect.y + uvRect.height));
}

}  // namespace engine::ui
