#include "render/Graphics.h"

#include <algorithm>
#include <map>

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/SmallSort.h"
#include "engine/Transform.h"
#include "engine/Window.h"
#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/GL.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "render/RendererSight.h"

namespace engine {
namespace {

void SetDrawState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // mirrored sprites (negative scale) must still show
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
}

// Whether a viewport in pixels covers the whole of a target of that size.
bool CoversTarget(const Rect& pixels, int width, int height) {
    return static_cast<GLint>(pixels.x) <= 0 && static_cast<GLint>(pixels.y) <= 0 &&
           static_cast<GLsizei>(pixels.width) >= width && static_cast<GLsizei>(pixels.height) >= height;
}

// A camera that draws into a target other than the frame's (a soft mask's), or one that neither
// clears nor sees a layer (one that only frames a canvas), leaves the frame's target as it was.
bool LeavesFrameTarget(const Camera& camera, const RenderTarget* frameTarget) {
    return (camera.targetTexture != nullptr && camera.targetTexture != frameTarget) ||
           (camera.cullingMask == 0 && camera.clearFlags == CameraClearFlags::Nothing && !camera.clearOutsideViewport);
}

// Whether the camera's clears cover the whole target with colour.
bool ClearsWholeTarget(const Camera& camera, int width, int height) {
    return camera.clearOutsideViewport ||
           (camera.clearFlags == CameraClearFlags::SolidColor && CoversTarget(camera.pixelRect(width, height), width, height));
}

void BindTarget(RenderTarget* target) {
    if (target) {
        target->Bind();
    } else {
        RenderTarget::BindDefault();
    }
}

struct State {
    bool installed = false;
    struct Overlay {
        Graphics::Overlay draw;
        Graphics::Claim claim;
    };
    std::map<std::pair<int, std::uint64_t>, Overlay> overlays;
    std::uint64_t nextOverlay = 1;
    DrawList list;
    FrameStats stats;
    std::vector<Camera*> cameras;
    bool rendering = false;
    // Counts drawn frames, and cameras drawn on their own, for DrawList::frame.
    std::uint64_t frame = 0;
    RendererSight sight;
    // The drawing order of each camera of the last frame, by its place in the frame's drawing, which
    // the list tries before it sorts; cameraAt counts the cameras of the frame being drawn.
    std::vector<std::vector<std::uint32_t>> lastOrders;
    std::size_t cameraAt = 0;
};

State& state() {
    static State s;
    return s;
}

// The one colour the window's cameras, in drawing order, leave the whole window in when they draw
// nothing but clears; false when they may leave anything else.
bool PlainWindowColour(const std::vector<Camera*>& cameras, int width, int height, Color& colour) {
    const bool nothingToDraw = ObjectRegistry::Instance().ActiveOfKind(Renderer::Kind()).empty();
    bool cleared = false;
    for (const Camera* camera : cameras) {
        if (camera->targetTexture || LeavesFrameTarget(*camera, nullptr)) continue;
        if (camera->cullingMask != 0 && !nothingToDraw) return false;
        if (camera->clearFlags == CameraClearFlags::SolidColor && CoversTarget(camera->pixelRect(width, height), width, height)) {
            colour = camera->backgroundColor;
            cleared = true;
        } else if (camera->clearOutsideViewport || camera->clearFlags == CameraClearFlags::SolidColor ||
                   (!cleared && camera->clearFlags != CameraClearFlags::Nothing)) {
            // A part of the window cleared, or what the window held before left under a depth clear.
            return false;
        }
        if (!cleared) {
            colour = Color(0, 0, 0, 1);  // the frame's black start, under a camera that does not clear
            cleared = true;
        }
    }
    if (!cleared) colour = Color(0, 0, 0, 1);
    return true;
}

// Whether the window's frame about to be drawn is its only overlay's alone (see Graphics::Claim).
bool WindowFrameClaimed(const std::vector<Camera*>& cameras, int width, int height) {
    const auto& overlays = state().overlays;
    if (!Window::main() || !Window::main()->keepsContents() || overlays.size() != 1 || !overlays.begin()->second.claim) {
        return false;
    }
    Color plain;
    const bool isPlain = PlainWindowColour(cameras, width, height, plain);
    return overlays.begin()->second.claim(width, height, isPlain ? &plain : nullptr);
}

}  // namespace

void Graphics::Install() {
    if (state().installed) return;
    state().installed = true;
    FrameHooks::Add(FrameHooks::Phase::Render, [] {
        if (Window::main()) RenderFrame(nullptr);
    });
}

int Graphics::screenWidth() { return Window::main() ? Window::main()->drawableWidth() : 1920; }
int Graphics::screenHeight() { return Window::main() ? Window::main()->drawableHeight() : 1080; }

const FrameStats& Graphics::lastFrame() { return state().stats; }

void Graphics::RenderCamera(Camera& camera, RenderTarget* target, int width, int height) {
    RenderTarget* destination = target ? target : camera.targetTexture;
    if (destination) {
        width = destination->width();
        height = destination->height();
    }
    BindTarget(destination);
    SetDrawState();
    const Rect pixels = camera.pixelRect(width, height);
    const auto x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
    const auto w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
    DrawList& list = state().list;
    list.Clear();
    // The cameras of one frame share its number; a camera drawn on its own has a number of its own.
    if (!state().rendering) ++state().frame;
    list.SetFrame(state().frame);
    const glm::mat4 viewProjection =
        camera.projectionMatrix(camera.aspect(width, height)) * camera.worldToCameraMatrix();
    // A camera that sees no layer (one that only frames a canvas) collects nothing.
    if (camera.cullingMask != 0) {
        Transform* eye = camera.transform();
        list.SetViewer(eye->position(), eye->rotation() * glm::vec3(0, 0, 1), !camera.orthographic);
        // Sprites out of this camera's sight (another player's highway) are not drawn at all.
        list.SetCulling(viewProjection);
        const ObjectRegistry::KindWalk renderers(Renderer::Kind());
        state().sight.Collect(camera, list, renderers.components());
        std::vector<std::uint32_t>* lastOrder = nullptr;
        if (state().rendering) {
            auto& orders = state().lastOrders;
            if (orders.size() <= state().cameraAt) orders.resize(state().cameraAt + 1);
            lastOrder = &orders[state().cameraAt++];
        }
        list.Sort(lastOrder);
    }
    // Every clear is a pass over the pixels it covers, so none is made that leaves the picture as it
    // was: a viewport filling the target has no outside, a viewport inside a target just cleared to
    // its own colour needs no clear of its own, and, since nothing draws with a depth test, the depth
    // and stencil buffer is cleared only for a camera that draws through the stencil (both at once:
    // they share one buffer, which a clear of the one alone would have to read and write back).
    const bool wholeTarget = CoversTarget(pixels, width, height);
    const GLbitfield depthStencil = list.UsesStencil() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0;
    const bool outsideCleared =
        camera.clearOutsideViewport && !(wholeTarget && camera.clearFlags == CameraClearFlags::SolidColor);
    if (outsideCleared) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | depthStencil);
    }
    glViewport(x, y, w, h);
    const bool clearColor = camera.clearFlags == CameraClearFlags::SolidColor &&
                            !(outsideCleared && camera.backgroundColor == Color(0, 0, 0, 1));
    const bool clearStencil = camera.clearFlags == CameraClearFlags::Depth && !outsideCleared && depthStencil != 0;
    if (clearColor || clearStencil) {
        if (!wholeTarget) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        }
        if (clearColor) {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | depthStencil);
        } else {
            glClear(depthStencil);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    // Inside its viewport, where alone it draws, the stencil is clean after any clear of this camera
    // that uses it.
    const bool stencilClean = outsideCleared || camera.clearFlags != CameraClearFlags::Nothing;
    state().stats.drawCalls += list.Draw(viewProjection, stencilClean);
    state().stats.items += static_cast<int>(list.items().size());
}

void Graphics::RenderFrame(RenderTarget* target) {
    state().stats = {};
    ++state().frame;
    const int width = target ? target->width() : screenWidth();
    const int height = target ? target->height() : screenHeight();
    // Kept between frames so that a frame allocates nothing; a capture drawn from inside a frame
    // takes its own.
    std::vector<Camera*> own;
    std::vector<Camera*>& cameras = state().rendering ? own : state().cameras;
    cameras.clear();
    for (Component* component : ObjectRegistry::Instance().ActiveOfKind(Camera::Kind())) {
        cameras.push_back(static_cast<Camera*>(component));
    }
    SmallStableSort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const bool outer = !state().rendering;
    if (outer) state().cameraAt = 0;
    state().rendering = true;
    // A camera with a target of its own draws there; into a frame capture only the window's cameras
    // and one pointed at the capture itself.
    const auto drawsHere = [target](const Camera* c) { return !c->targetTexture || c->targetTexture == target; };
    // The frame starts black unless its first camera drawing here clears it, or the first camera that
    // changes it clears all of it anyway. Cameras clear the stencil themselves where they use it.
    const auto firstHere = std::find_if(cameras.begin(), cameras.end(), drawsHere);
    const auto firstDrawing =
        std::find_if(cameras.begin(), cameras.end(), [target](Camera* c) { return !LeavesFrameTarget(*c, target); });
    const bool clearedByCamera = firstDrawing != cameras.end() && ClearsWholeTarget(**firstDrawing, width, height);
    const bool claimed = outer && !target && WindowFrameClaimed(cameras, width, height);
    if (!claimed && !clearedByCamera && (firstHere == cameras.end() || (*firstHere)->clearFlags == CameraClearFlags::Nothing)) {
        BindTarget(target);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
        if ((target && !drawsHere(camera)) || (claimed && !camera->targetTexture)) continue;
        RenderCamera(*camera, target ? target : camera->targetTexture, width, height);
    }
    BindTarget(target);
    for (auto& [key, overlay] : state().overlays) {
        SetDrawState();
        glViewport(0, 0, width, height);
        overlay.draw(width, height);
    }
    BindTarget(target);
    if (outer) state().rendering = false;
}

std::uint64_t Graphics::AddOverlay(Overlay overlay, int order, Claim claim) {
    const std::uint64_t id = state().nextOverlay++;
    state().overlays.emplace(std::make_pair(order, id), State::Overlay{std::move(overlay), std::move(claim)});
    return id;
}

void Graphics::RemoveOverlay(std::uint64_t id) {
    auto& overlays = state().overlays;
    for (auto it = overlays.begin(); it != overlays.end(); ++it) {
        if (it->first.second == id) {
            overlays.erase(it);
            return;
        }
    }
}

Image Graphics::CaptureFrame(int width, int height) {
    const bool own = width < 1 || height < 1;
    RenderTarget target(own ? screenWidth() : width, own ? screenHeight() : height);
    return CaptureFrame(target);
}

Image Graphics::CaptureFrame(RenderTarget& target) {
    RenderFrame(&target);
    Image image = target.ReadPixels();
    RenderTarget::BindDefault();
    return image;
}

Image Graphics::CaptureCamera(Camera& camera, int width, int height) {
    RenderTarget target(width, height);
    RenderCamera(camera, &target, width, height);
    Image image = target.ReadPixels();
    RenderTarget::BindDefault();
    return image;
}

}  // namespace engine
