#include "ui/CanvasRenderer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/SmallSort.h"
#include "engine/Transform.h"
#include "render/DrawList.h"
#include "render/GL.h"
#include "render/Graphics.h"
#include "render/Material.h"
#include "render/RenderTarget.h"
#include "render/RenderSettings.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/UIInput.h"

namespace engine::ui {
namespace {

// A clip rectangle in canvas units; inactive means nothing is clipped.
struct Clip {
    bool active = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Clip&) const = default;
    bool Contains(glm::vec2 p) const { return !active || (p.x >= x0 && p.y >= y0 && p.x <= x1 && p.y <= y1); }
    std::array<glm::vec2, 4> Corners() const { return {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}; }
};

Clip Intersect(const Clip& outer, const RectTransform& rect) {
    const auto corners = rect.GetCanvasCorners();
    Clip clip{true, corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const glm::vec2& c : corners) {
        clip.x0 = std::min(clip.x0, c.x);
        clip.y0 = std::min(clip.y0, c.y);
        clip.x1 = std::max(clip.x1, c.x);
        clip.y1 = std::max(clip.y1, c.y);
    }
    if (outer.active) {
        clip.x0 = std::max(clip.x0, outer.x0);
        clip.y0 = std::max(clip.y0, outer.y0);
        clip.x1 = std::min(clip.x1, outer.x1);
        clip.y1 = std::min(clip.y1, outer.y1);
    }
    return clip;
}

// A point on a quad's edge, a fraction t of the way from a to b, with its colour and uv.
Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t)};
}

// Hands `emit` the part of a quad (corners in canvas units, in order round it) that lies inside
// `cut`: the quad itself when it lies wholly inside, nothing when wholly outside; otherwise the
// polygon the four clip edges leave of it, as a fan of quads (a triangle repeats its last corner).
template <class Emit>
void CutQuad(const Clip& cut, const std::array<Vertex, 4>& quad, Emit&& emit) {
    if (!cut.active) {
        emit(quad);
        return;
    }
    glm::vec2 low(quad[0].position), high(quad[0].position);
    for (const Vertex& v : quad) {
        low = glm::min(low, glm::vec2(v.position));
        high = glm::max(high, glm::vec2(v.position));
    }
    if (high.x <= cut.x0 || low.x >= cut.x1 || high.y <= cut.y0 || low.y >= cut.y1) return;
    if (low.x >= cut.x0 && high.x <= cut.x1 && low.y >= cut.y0 && high.y <= cut.y1) {
        emit(quad);
        return;
    }
    // Each clip edge adds at most one corner to a convex polygon: eight at most, and one spare.
    std::array<Vertex, 9> polygon, next;
    std::copy(quad.begin(), quad.end(), polygon.begin());
    std::size_t n = 4;
    struct Edge {
        int axis;
        float bound;
        bool keepAbove;
    };
    for (const Edge edge : {Edge{0, cut.x0, true}, Edge{0, cut.x1, false}, Edge{1, cut.y0, true}, Edge{1, cut.y1, false}}) {
        const auto inside = [&](const Vertex& v) {
            return edge.keepAbove ? v.position[edge.axis] >= edge.bound : v.position[edge.axis] <= edge.bound;
        };
        std::size_t m = 0;
        const auto push = [&](const Vertex& v) {
            if (m == 0 || next[m - 1].position != v.position) next[m++] = v;
        };
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& a = polygon[i];
            const Vertex& b = polygon[(i + 1) % n];
            if (inside(a)) push(a);
            if (inside(a) != inside(b)) {
                push(Between(a, b, (edge.bound - a.position[edge.axis]) / (b.position[edge.axis] - a.position[edge.axis])));
            }
        }
        if (m > 1 && next[m - 1].position == next[0].position) --m;
        if (m < 3) return;
        std::swap(polygon, next);
        n = m;
    }
    for (std::size_t k = 1; k + 1 < n; k += 2) emit(std::array<Vertex, 4>{polygon[0], polygon[k], polygon[k + 1], polygon[std::min(k + 2, n - 1)]});
}

// A graphic's quad moved from its own units to the canvas's, faded by alpha and cut by a RectClip,
// handed to `emit` as quads; nothing when it is not drawn.
template <class Emit>
void ToCanvas(const glm::mat4& toCanvas, float alpha, const Clip& cut, std::array<Vertex, 4> quad, Emit&& emit) {
    for (Vertex& v : quad) {
        v.position = glm::vec3(toCanvas * glm::vec4(v.position, 1));
        v.color.a *= alpha;
    }
    CutQuad(cut, quad, emit);
}

// A box of target pixels, x0 <= x < x1 and y0 <= y < y1 (GL's rows, the bottom one first).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelBox Union(const PixelBox& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// The target pixels around points in canvas units, as the canvas's projection shows them in its view.
template <class Points>
std::pair<glm::vec2, glm::vec2> PixelSpan(const glm::mat4& projection, const Rect& view, const Points& points) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2 point : points) {
        const glm::vec4 c = projection * glm::vec4(point, 0, 1);
        const glm::vec2 pixel(view.x + (c.x / c.w * 0.5f + 0.5f) * view.width,
                              view.y + (c.y / c.w * 0.5f + 0.5f) * view.height);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return {low, high};
}

// Quads without a texture under the default material sample a white pixel for nothing: they are
// drawn with vertex colour alone, the same colours at a cheaper fill.
Material* MaterialFor(Material* material, const Texture* texture) {
    if (material) return material;
    if (texture) return RenderSettings::defaultUIMaterial();
    static Material solid(Shader::Find("Unlit/VertexColor"));
    return &solid;
}

// Under the default materials' blending a quad whose every corner has no alpha leaves the target
// as it was (an unselected row's bar, an element faded out by its colour): it is left out.
bool Invisible(const Material* material, const std::array<Vertex, 4>& corners) {
    return !material && std::all_of(corners.begin(), corners.end(), [](const Vertex& v) { return v.color.a <= 0; });
}

class Batcher final : public UIDrawer {
public:
    // within: when given, nothing is drawn outside those pixels. The vertex store is kept from one
    // batcher to the next, so that a frame's canvases allocate nothing once it has grown (one store
    // for each batcher alive at once).
    Batcher(const glm::mat4& projection, const Rect& view, const PixelBox* within = nullptr)
        : projection_(projection), view_(view), within_(within) {
        if (!Spares().empty()) {
            vertices_ = std::move(Spares().back());
            Spares().pop_back();
        }
    }
    ~Batcher() override {
        Flush();
        Spares().push_back(std::move(vertices_));
    }

    // opaque: every quad that follows hides what is under it, so it needs no blending.
    // clip: the scissor of the Masks around the graphic; cut: the box of its RectClips.
    void Begin(const glm::mat4& toCanvas, float alpha, const Clip& clip, const Clip& cut, Material* material, bool opaque) {
        toCanvas_ = toCanvas;
        alpha_ = alpha;
        cut_ = cut;
        if (!(clip == clip_) || material != material_ || opaque != opaque_) Flush();
        clip_ = clip;
        material_ = material;
        opaque_ = opaque;
    }

    void AddQuad(Texture* texture, const std::array<Vertex, 4>& corners) override {
        if (alpha_ <= 0 || Invisible(material_, corners)) return;
        if (texture != texture_) Flush();
        texture_ = texture;
        ToCanvas(toCanvas_, alpha_, cut_, corners,
                 [&](const std::array<Vertex, 4>& quad) { vertices_.insert(vertices_.end(), quad.begin(), quad.end()); });
    }

    void Flush() override {
        if (vertices_.empty()) return;
        if (clip_.active || within_) {
            PixelBox box = within_ ? *within_ : PixelBox{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
            if (clip_.active) {
                // The clip's pixels: the box around its corners as the canvas's projection shows them,
                // rounded inwards by a hair, so that float error never widens an exact pixel edge.
                const auto [low, high] = PixelSpan(projection_, view_, clip_.Corners());
                box = box.Intersect({static_cast<int>(std::floor(low.x + 1e-3f)), static_cast<int>(std::floor(low.y + 1e-3f)),
                                     static_cast<int>(std::ceil(high.x - 1e-3f)), static_cast<int>(std::ceil(high.y - 1e-3f))});
            }
            if (box.empty()) {
                vertices_.clear();
                return;
            }
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        MaterialFor(material_, texture_)->Apply(projection_, texture_ ? texture_ : Texture::white());
        // Blending an opaque colour gives that colour: leaving it off spares reading the target.
        if (opaque_) glDisable(GL_BLEND);
        QuadBatcher::Instance().Draw(vertices_.data(), vertices_.size());
        if (opaque_) glEnable(GL_BLEND);
        vertices_.clear();
        glDisable(GL_SCISSOR_TEST);
    }

    // A quad already in canvas units with its alpha applied.
    void AddCanvasQuad(Texture* texture, const std::array<Vertex, 4>& corners) {
        if (texture != texture_) Flush();
        texture_ = texture;
        vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    }

private:
    glm::mat4 projection_, toCanvas_{1.0f};
    Rect view_;  // the canvas's viewport in target pixels
    const PixelBox* within_;
    float alpha_ = 1;
    Clip clip_, cut_;
    Material* material_ = nullptr;
    Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<Vertex> vertices_;
    static std::vector<std::vector<Vertex>>& Spares() {
        static std::vector<std::vector<Vertex>> spares;
        return spares;
    }
};

// Walks a canvas tree in drawing order; visit(graphic, alpha, clip, cut) for each enabled graphic,
// with the scissor of the Masks around it and the box of its RectClips.
template <class Visit>
void Walk(Transform* node, float alpha, Clip clip, Clip cut, bool forRaycast, Visit&& visit) {
    GameObject* object = node->gameObject();
    if (!object->activeInHierarchy()) return;
    if (CanvasGroup* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
        if (forRaycast && !group->blocksRaycasts) return;
        alpha *= group->alpha;
    }
    RectTransform* rect = object->GetComponent<RectTransform>();
    Mask* mask = object->GetComponent<Mask>();
    const bool masking = mask && mask->enabled() && rect;
    if (RectClip* rectClip = object->GetComponent<RectClip>(); rectClip && rectClip->enabled() && rect) cut = Intersect(cut, *rect);
    if (rect && !(masking && !mask->showMaskGraphic && !forRaycast)) {
        const auto& components = object->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* graphic = ComponentAs<Graphic>(components[i].get());
            if (graphic && !graphic->IsDestroyed() && graphic->enabled()) visit(graphic, alpha, clip, cut);
        }
    }
    const Clip inner = masking ? Intersect(clip, *rect) : clip;
    for (Transform* child : node->children()) Walk(child, alpha, inner, cut, forRaycast, visit);
}

// An element of the frame's canvases, in drawing order.
struct Drawn {
    Graphic* graphic;
    std::size_t canvas;  // its index among the root canvases
    float alpha;
    Clip clip, cut;
};

// Whether an element hides all of its canvas (of `size` units): it fills its rectangle opaquely and
// the rectangle, unrotated, reaches past every edge.
bool HidesCanvas(const Graphic& graphic, glm::vec2 size) {
    if (!graphic.FillsRectOpaquely()) return false;
    const auto c = graphic.rectTransform()->GetCanvasCorners();  // bottom-left, top-left, top-right, bottom-right
    const bool upright = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
    return upright && c[0].x <= 0 && c[0].y <= 0 && c[2].x >= size.x && c[2].y >= size.y;
}

// The canvases that are not inside another, lower sorting order first, into roots.
void RootCanvases(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Component* component : ObjectRegistry::Instance().ActiveOfKind(Canvas::Kind())) {
        auto* canvas = static_cast<Canvas*>(component);
        Transform* parent = canvas->transform()->parent();
        if (!parent || !parent->gameObject()->GetComponentInParent<Canvas>()) roots.push_back(canvas);
    }
    SmallStableSort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

// One element's quads as the canvas pass draws them, in canvas units with its alpha applied, and
// what else its pixels depend on.
struct RecordedQuad {
    Texture* texture;
    std::uint64_t version;  // of the texture's pixels
    std::array<Vertex, 4> corners;
};
struct Recorded {
    const Graphic* graphic;
    std::size_t canvas;
    Rect view;
    glm::mat4 projection;  // the canvas's
    PixelBox bounds;       // the target pixels it may change
    Material* material;
    bool opaque;
    Clip clip;
    std::size_t begin, end;  // its quads
    bool keepable;           // its pixels follow from what is recorded here alone
};

bool SameElement(const Recorded& a, const std::vector<RecordedQuad>& aQuads, const Recorded& b,
                 const std::vector<RecordedQuad>& bQuads) {
    if (a.canvas != b.canvas || !(a.view == b.view) || a.projection != b.projection || a.material != b.material || a.opaque != b.opaque ||
        !(a.clip == b.clip) || a.end - a.begin != b.end - b.begin || !a.keepable || !b.keepable) {
        return false;
    }
    return a.end == a.begin ||
           std::memcmp(&aQuads[a.begin], &bQuads[b.begin], (a.end - a.begin) * sizeof(RecordedQuad)) == 0;
}

// Collects an element's quads instead of drawing them.
class Recorder final : public UIDrawer {
public:
    explicit Recorder(std::vector<RecordedQuad>& quads) : quads_(quads) {}
    void Begin(const glm::mat4& toCanvas, float alpha, const Clip& cut, const Material* material) {
        toCanvas_ = toCanvas;
        alpha_ = alpha;
        cut_ = cut;
        material_ = material;
        keepable_ = true;
    }
    void AddQuad(Texture* texture, const std::array<Vertex, 4>& corners) override {
        if (alpha_ <= 0 || Invisible(material_, corners)) return;
        // A render target's pixels change without its quads changing.
        if (texture && texture->rendered()) keepable_ = false;
        const std::uint64_t version = texture ? texture->version() : 0;
        ToCanvas(toCanvas_, alpha_, cut_, corners,
                 [&](const std::array<Vertex, 4>& quad) { quads_.push_back({texture, version, quad}); });
    }
    void Flush() override { keepable_ = false; }
    bool keepable() const { return keepable_; }

private:
    std::vector<RecordedQuad>& quads_;
    glm::mat4 toCanvas_{1.0f};
    float alpha_ = 1;
    Clip cut_;
    const Material* material_ = nullptr;
    bool keepable_ = true;
};

// The bottom of the frame's UI that stays the same from frame to frame (a screen's background and
// its panels), drawn once into a picture of the window's size and copied into the window after.
// It begins at an element that hides the whole window, so what the cameras drew under it never
// shows, and ends before the first element that changed, or that reads the target.
class LayerCache {
public:
    // Draws the recorded elements (the first hides the window) into the window, those the kept
    // picture holds by copying it.
    void Draw(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                     const std::vector<Canvas*>& roots, int width, int height);
    // Draws the recorded elements (all the window shows: the first hides it, or they stand on
    // `plain`, the colour the window is cleared to) into a window that still holds the frame drawn
    // before: only where that frame and this one differ.
    void DrawOverLast(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                      const std::vector<Canvas*>& roots, int width, int height, const Color* plain);
    // The window was drawn by other means: it no longer holds the frame before.
    void WindowRedrawn() { windowHolds_ = false; }

private:
    // At most this many boxes of changed pixels a frame; more are merged.
    static constexpr std::size_t MaxChangedBoxes = 16;

    // Whether element i of `frame` is element j of the frame before, drawn alike.
    bool SameAsLast(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads, std::size_t i,
                    std::size_t j) const;
    // The pixels where `frame` may differ from the frame before, as a few boxes, into changed_.
    void FindChanges(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads);
    // Adds a box to changed_, merged with those it touches.
    void AddChange(PixelBox box);
    // Keeps `frame` as the frame before.
    void Remember(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads);

    // How many leading elements of `frame` match `kept` (recorded with `keptQuads`).
    static std::size_t Matching(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                                const std::vector<Recorded>& kept, const std::vector<RecordedQuad>& keptQuads);
    // How many of the first `count` elements have materials with the values in `values`.
    static std::size_t SameMaterials(const std::vector<Recorded>& frame, std::size_t count, const std::vector<Material>& values);
    // Copies the values of the first `count` elements' materials (reusing what `values` holds).
    static void CopyMaterials(const std::vector<Recorded>& frame, std::size_t count, std::vector<Material>& values);

    std::unique_ptr<RenderTarget> picture_;
    std::uint32_t context_ = 0;
    // What the picture holds, with the values of the materials it was drawn with.
    std::vector<Recorded> kept_;
    std::vector<RecordedQuad> keptQuads_;
    std::vector<Material> keptMaterials_;
    // The frame before, to see which elements stay the same.
    std::vector<Recorded> last_;
    std::vector<RecordedQuad> lastQuads_;
    std::vector<Material> lastMaterials_;
    // Whether the window holds the frame before (of that size and GL context), and where this one
    // differs.
    bool windowHolds_ = false;
    std::optional<Color> lastPlain_;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::uint32_t windowContext_ = 0;
    std::vector<PixelBox> changed_;
};

// Fills the bound target of that size with the picture's pixels as they are.
void CopyToTarget(RenderTarget& picture, int width, int height) {
    static Material copy(Shader::Register("UI/Copy", Shader::DefaultVertexSource(), R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }
)"));
    Texture* texture = picture.texture();
    texture->filterMode = FilterMode::Point;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    copy.Apply(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f), texture);
    const std::array<Vertex, 4> corners = MakeQuad(0, 0, 1, 1, Color(1.0f));
    QuadBatcher::Instance().Draw(corners.data(), corners.size());
    glEnable(GL_BLEND);
}

// Draws on a canvas in its view of the bound target: `draw` gets the canvas's batcher, which draws
// nothing outside `within` when that is given.
template <class Draw>
void OnCanvas(const Canvas& canvas, const Rect& view, Draw&& draw, const PixelBox* within = nullptr) {
    Canvas::SetTargetSize(static_cast<int>(view.width), static_cast<int>(view.height));
    glViewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y), static_cast<GLsizei>(view.width),
               static_cast<GLsizei>(view.height));
    {
        Batcher batcher(canvas.projectionMatrix(), view, within);
        draw(batcher);
    }
    Canvas::SetTargetSize(0, 0);
}

// Replays recorded elements [from, to) into the bound target; with `within`, only inside those
// pixels, and only the elements that reach into them.
void Replay(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads, const std::vector<Canvas*>& roots,
            std::size_t from, std::size_t to, int width, int height, const PixelBox* within = nullptr) {
    for (std::size_t i = from; i < to;) {
        const std::size_t index = frame[i].canvas;
        OnCanvas(
            *roots[index], frame[i].view,
            [&](Batcher& batcher) {
                for (; i < to && frame[i].canvas == index; ++i) {
                    if (within && !frame[i].bounds.Overlaps(*within)) continue;
                    batcher.Begin(glm::mat4(1.0f), 1.0f, frame[i].clip, Clip{}, frame[i].material, frame[i].opaque);
                    for (std::size_t q = frame[i].begin; q < frame[i].end; ++q) batcher.AddCanvasQuad(quads[q].texture, quads[q].corners);
                }
            },
            within);
    }
    glViewport(0, 0, width, height);
}

std::size_t LayerCache::Matching(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                                 const std::vector<Recorded>& kept, const std::vector<RecordedQuad>& keptQuads) {
    std::size_t n = 0;
    while (n < frame.size() && n < kept.size() && SameElement(frame[n], quads, kept[n], keptQuads)) ++n;
    return n;
}

std::size_t LayerCache::SameMaterials(const std::vector<Recorded>& frame, std::size_t count, const std::vector<Material>& values) {
    for (std::size_t i = 0; i < count; ++i) {
        if (frame[i].material && !(i < values.size() && *frame[i].material == values[i])) return i;
    }
    return count;
}

void LayerCache::CopyMaterials(const std::vector<Recorded>& frame, std::size_t count, std::vector<Material>& values) {
    values.resize(count, Material(nullptr));
    for (std::size_t i = 0; i < count; ++i) {
        if (frame[i].material) values[i] = *frame[i].material;
    }
}

bool LayerCache::SameAsLast(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                            std::size_t i, std::size_t j) const {
    return SameElement(frame[i], quads, last_[j], lastQuads_) && (!frame[i].material || *frame[i].material == lastMaterials_[j]);
}

void LayerCache::AddChange(PixelBox box) {
    if (box.empty()) return;
    // Boxes that touch become one, so that neighbouring rows are drawn in one pass.
    for (std::size_t k = 0; k < changed_.size();) {
        const PixelBox& other = changed_[k];
        if (box.x0 <= other.x1 && other.x0 <= box.x1 && box.y0 <= other.y1 && other.y0 <= box.y1) {
            box = box.Union(other);
            changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;
        } else {
            ++k;
        }
    }
    changed_.push_back(box);
    if (changed_.size() <= MaxChangedBoxes) return;
    // Too many: the two whose union adds the fewest pixels become one.
    std::size_t a = 0, b = 1;
    long best = -1;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        for (std::size_t j = i + 1; j < changed_.size(); ++j) {
            const long added = changed_[i].Union(changed_[j]).area() - changed_[i].area() - changed_[j].area();
            if (best < 0 || added < best) {
                best = added;
                a = i;
                b = j;
            }
        }
    }
    const PixelBox merged = changed_[a].Union(changed_[b]);
    changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(b));
    changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(a));
    AddChange(merged);
}

void LayerCache::FindChanges(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads) {
    changed_.clear();
    // Elements of the two frames are paired by the graphic that drew them, in order: a pixel that
    // no unpaired or changed element reaches, old or new, is covered by the same elements in the
    // same order as before, so it stays as it was. A graphic not found a little way ahead of where
    // the pairing stands is taken as new.
    constexpr std::size_t LookAhead = 16;
    std::size_t j = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        std::size_t found = j;
        while (found < last_.size() && found < j + LookAhead && last_[found].graphic != frame[i].graphic) ++found;
        if (found == last_.size() || last_[found].graphic != frame[i].graphic) {
            AddChange(frame[i].bounds);
            continue;
        }
        for (; j < found; ++j) AddChange(last_[j].bounds);
        if (!SameAsLast(frame, quads, i, j)) {
            AddChange(frame[i].bounds);
            AddChange(last_[j].bounds);
        }
        ++j;
    }
    for (; j < last_.size(); ++j) AddChange(last_[j].bounds);
}

void LayerCache::Remember(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads) {
    last_ = frame;
    lastQuads_ = quads;
    CopyMaterials(frame, frame.size(), lastMaterials_);
}

void LayerCache::DrawOverLast(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                              const std::vector<Canvas*>& roots, int width, int height, const Color* plain) {
    const auto clear = [plain](const PixelBox& box) {
        if (!plain) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        glClearColor(plain->r, plain->g, plain->b, plain->a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    const PixelBox window{0, 0, width, height};
    const bool samePlain = plain ? lastPlain_ == *plain : !lastPlain_;
    if (!windowHolds_ || !samePlain || windowContext_ != CurrentGLContext() || windowWidth_ != width || windowHeight_ != height) {
        clear(window);
        Replay(frame, quads, roots, 0, frame.size(), width, height);
    } else {
        FindChanges(frame, quads);
        for (const PixelBox& box : changed_) {
            const PixelBox within = box.Intersect(window);
            if (within.empty()) continue;
            clear(within);
            Replay(frame, quads, roots, 0, frame.size(), width, height, &within);
        }
    }
    Remember(frame, quads);
    lastPlain_ = plain ? std::optional<Color>(*plain) : std::nullopt;
    windowHolds_ = true;
    windowWidth_ = width;
    windowHeight_ = height;
    windowContext_ = CurrentGLContext();
}

void LayerCache::Draw(const std::vector<Recorded>& frame, const std::vector<RecordedQuad>& quads,
                      const std::vector<Canvas*>& roots, int width, int height) {
    windowHolds_ = false;
    if (context_ != CurrentGLContext() || !picture_ || picture_->width() != width || picture_->height() != height) {
        picture_.reset();
        kept_.clear();
        context_ = CurrentGLContext();
    }
    // Elements the same as in the frame before, and as in the picture.
    std::size_t steady = Matching(frame, quads, last_, lastQuads_);
    steady = SameMaterials(frame, steady, lastMaterials_);
    std::size_t held = Matching(frame, quads, kept_, keptQuads_);
    if (held < kept_.size() || SameMaterials(frame, held, keptMaterials_) < held) held = 0;
    Remember(frame, quads);
    if (held == 0 && steady == 0) {
        Replay(frame, quads, roots, 0, frame.size(), width, height);
        return;
    }
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    if (held == 0 || steady > held) {
        // Drawn again with all that stayed the same, once it has for a frame.
        if (!picture_) picture_ = std::make_unique<RenderTarget>(width, height);
        picture_->Bind();
        Replay(frame, quads, roots, 0, steady, width, height);
        kept_.assign(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(steady));
        keptQuads_.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(frame[steady - 1].end));
        CopyMaterials(frame, steady, keptMaterials_);
        held = steady;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    CopyToTarget(*picture_, width, height);
    Replay(frame, quads, roots, held, frame.size(), width, height);
}

// The frame's elements in drawing order, kept between frames so that a frame allocates nothing.
struct FrameElements {
    std::vector<Canvas*> roots;
    std::vector<Drawn> drawn;
    std::size_t first = 0;  // what lies under the last element that hides the whole target is never seen
    bool hidden = false;    // whether one does
    int width = 0, height = 0;

    void Gather(int targetWidth, int targetHeight) {
        width = targetWidth;
        height = targetHeight;
        RootCanvases(roots);
        drawn.clear();
        first = 0;
        hidden = false;
        for (std::size_t c = 0; c < roots.size(); ++c) {
            Canvas* canvas = roots[c];
            const Rect view = canvas->pixelRect(width, height);
            if (view.width < 1 || view.height < 1) continue;
            // A world-space canvas may stand at a slant, so it is never taken to hide what lies under it.
            const bool wholeWindow = canvas->renderMode == RenderMode::ScreenSpaceOverlay && view.x <= 0 && view.y <= 0 &&
                                     view.x + view.width >= static_cast<float>(width) &&
                                     view.y + view.height >= static_cast<float>(height);
            Canvas::SetTargetSize(static_cast<int>(view.width), static_cast<int>(view.height));
            const glm::vec2 size = canvas->size();
            Walk(canvas->transform(), 1.0f, Clip{}, Clip{}, false, [&](Graphic* graphic, float alpha, const Clip& clip, const Clip& cut) {
                if (wholeWindow && alpha >= 1 && !clip.active && !cut.active && HidesCanvas(*graphic, size)) {
                    first = drawn.size();
                    hidden = true;
                }
                drawn.push_back({graphic, c, alpha, clip, cut});
            });
            Canvas::SetTargetSize(0, 0);
        }
    }

    // Whether the elements from the one that hides the target on (or all) can be recorded: none
    // reads the target.
    bool Recordable() const {
        return std::none_of(drawn.begin() + static_cast<std::ptrdiff_t>(first), drawn.end(),
                                      [](const Drawn& d) { return d.graphic->ReadsTarget(); });
    }
};

FrameElements& Elements() {
    static FrameElements elements;
    return elements;
}

// The target pixels an element may change: around its quads, inside its clip and its canvas's view.
// A material of its own may draw anywhere in the view.
PixelBox Bounds(const Recorded& element, const std::vector<RecordedQuad>& quads) {
    const PixelBox view{static_cast<int>(std::floor(element.view.x)), static_cast<int>(std::floor(element.view.y)),
                        static_cast<int>(std::ceil(element.view.x + element.view.width)),
                        static_cast<int>(std::ceil(element.view.y + element.view.height))};
    if (element.material) return view;
    if (element.begin == element.end) return {};
    glm::vec2 low(1e9f), high(-1e9f);
    for (std::size_t q = element.begin; q < element.end; ++q) {
        for (const Vertex& v : quads[q].corners) {
            const glm::vec4 c = element.projection * glm::vec4(v.position, 1);
            if (c.w <= 0) return view;
            const glm::vec2 pixel(element.view.x + (c.x / c.w * 0.5f + 0.5f) * element.view.width,
                                  element.view.y + (c.y / c.w * 0.5f + 0.5f) * element.view.height);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    }
    // A pixel more on every side, for what rounding may add.
    PixelBox box{static_cast<int>(std::floor(low.x)) - 1, static_cast<int>(std::floor(low.y)) - 1,
                 static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1};
    if (element.clip.active) {
        const auto [clipLow, clipHigh] = PixelSpan(element.projection, element.view, element.clip.Corners());
        box = box.Intersect({static_cast<int>(std::floor(clipLow.x)) - 1, static_cast<int>(std::floor(clipLow.y)) - 1,
                             static_cast<int>(std::ceil(clipHigh.x)) + 1, static_cast<int>(std::ceil(clipHigh.y)) + 1});
    }
    return box.Intersect(view);
}

// Whether the window's frame is the canvas pass's alone: everything it shows, from an element that
// hides the whole window up or over the plain colour the cameras leave, is recorded, so that it can
// be drawn over the frame before.
bool claimedFrame = false;
std::optional<Color> claimedPlain;  // the cameras' colour, when no element hides the window

bool ClaimWindowFrame(int width, int height, const Color* plain) {
    FrameElements& elements = Elements();
    elements.Gather(width, height);
    claimedFrame = (elements.hidden || plain) && elements.Recordable();
    claimedPlain = !elements.hidden && plain ? std::optional<Color>(*plain) : std::nullopt;
    return claimedFrame;
}

}  // namespace

void CanvasRenderer::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Graphics::Install();
    UIInput::Install();
    Graphics::AddOverlay([](int width, int height) { DrawAll(width, height); }, 100, ClaimWindowFrame);
}

void CanvasRenderer::DrawAll(int width, int height) {
    // Kept between frames so that a frame allocates nothing.
    static std::vector<Recorded> recorded;
    static std::vector<RecordedQuad> quads;
    static LayerCache cache;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    FrameElements& elements = Elements();
    // A claimed frame's elements were gathered by the claim, just before.
    const bool claimed = std::exchange(claimedFrame, false) && target == 0 && elements.width == width &&
                         elements.height == height;
    if (!claimed) elements.Gather(width, height);
    if (target == 0 && !claimed) cache.WindowRedrawn();
    const std::vector<Canvas*>& roots = elements.roots;
    const std::vector<Drawn>& drawn = elements.drawn;
    std::size_t first = elements.first;
    // Into the window, the elements from one that hides it up to the first that reads the target
    // are recorded first, so that what stays the same of them is drawn from the kept picture.
    if (target == 0 && (elements.hidden || claimed)) {
        recorded.clear();
        quads.clear();
        Recorder recorder(quads);
        std::size_t i = first;
        for (; i < drawn.size() && !drawn[i].graphic->ReadsTarget(); ++i) {
            Graphic* graphic = drawn[i].graphic;
            Canvas* canvas = roots[drawn[i].canvas];
            const Rect view = canvas->pixelRect(width, height);
            Canvas::SetTargetSize(static_cast<int>(view.width), static_cast<int>(view.height));
            const std::size_t begin = quads.size();
            recorder.Begin(graphic->rectTransform()->localToCanvasMatrix(), drawn[i].alpha, drawn[i].cut, graphic->material);
            graphic->Populate(recorder);
            const bool keepable = recorder.keepable() && (!graphic->material || !graphic->material->shader() ||
                                                          !graphic->material->shader()->ReadsGlobals());
            Recorded element{graphic, drawn[i].canvas, view, canvas->projectionMatrix(), {}, graphic->material,
                             drawn[i].alpha >= 1 && graphic->FillsRectOpaquely(), drawn[i].clip, begin, quads.size(), keepable};
            element.bounds = Bounds(element, quads);
            recorded.push_back(element);
            Canvas::SetTargetSize(0, 0);
        }
        if (claimed) {
            cache.DrawOverLast(recorded, quads, roots, width, height, claimedPlain ? &*claimedPlain : nullptr);
        } else {
            cache.Draw(recorded, quads, roots, width, height);
        }
        first = i;
    }
    for (std::size_t i = first; i < drawn.size();) {
        Canvas* canvas = roots[drawn[i].canvas];
        OnCanvas(*canvas, canvas->pixelRect(width, height), [&](Batcher& batcher) {
            for (; i < drawn.size() && roots[drawn[i].canvas] == canvas; ++i) {
                Graphic* graphic = drawn[i].graphic;
                batcher.Begin(graphic->rectTransform()->localToCanvasMatrix(), drawn[i].alpha, drawn[i].clip, drawn[i].cut,
                              graphic->material, drawn[i].alpha >= 1 && graphic->FillsRectOpaquely());
                graphic->Populate(batcher);
            }
        });
    }
    glViewport(0, 0, width, height);
}

std::vector<Graphic*> CanvasRenderer::Raycast(glm::vec2 pixel) {
    std::vector<Graphic*> hits;
    const glm::vec2 target = Canvas::targetSize();
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    for (Canvas* canvas : roots) {
        // The pixel measured from the top-left corner of the canvas's viewport.
        const Rect view = canvas->pixelRect(static_cast<int>(target.x), static_cast<int>(target.y));
        const glm::vec2 local(pixel.x - view.x, pixel.y - (target.y - view.y - view.height));
        Canvas::SetTargetSize(static_cast<int>(view.width), static_cast<int>(view.height));
        const glm::vec2 point = canvas->ScreenToCanvas(local);
        std::vector<Graphic*> inCanvas;
        Walk(canvas->transform(), 1.0f, Clip{}, Clip{}, true, [&](Graphic* graphic, float, const Clip& clip, const Clip& cut) {
            if (graphic->raycastTarget && clip.Contains(point) && cut.Contains(point) && graphic->rectTransform()->Contains(point)) {
                inCanvas.push_back(graphic);
            }
        });
        Canvas::SetTargetSize(0, 0);
        hits.insert(hits.end(), inCanvas.begin(), inCanvas.end());
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine::ui
