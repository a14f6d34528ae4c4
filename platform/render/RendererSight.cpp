/*
 * Keeps, place by place in the renderer list, what earlier cameras of the same frame found out.
 * The public Collect tries whole runs first and hands the rest to the private Collect, which fills
 * a Seen entry for each renderer. Afterwards Bound joins the entries of a run into one box for the
 * cameras that follow. Entries count only for the draw list's frame number, and frame 0 switches
 * the reuse off.
 */
#include "render/RendererSight.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "render/Camera.h"
#include "render/DrawList.h"

namespace engine {

void RendererSight::Collect(const Camera& camera, DrawList& list, const std::vector<Component*>& renderers) {
    const std::uint64_t frame = list.frame();
    // Both only grow, so their sum changes with either.
    const std::uint64_t layers = GameObject::layerChanges() + Renderer::destroyed() + 1;
    if (seen_.size() < renderers.size()) seen_.resize(renderers.size());
    // Rounded up so that a part-filled last run has its entry: 35 renderers need (35 + 15) / 16 =
    // 3 runs.
    if (runs_.size() * RunLength < renderers.size()) runs_.resize((renderers.size() + RunLength - 1) / RunLength);
    for (std::size_t first = 0; first < renderers.size(); first += RunLength) {
        const std::size_t end = std::min(first + RunLength, renderers.size());
        const Run& run = runs_[first / RunLength];
        if (frame != 0 && run.frame == frame && run.bounded && Unchanged(renderers, first, end) &&
            (run.bounds.empty() || list.SurelyOutsideView(run.bounds.lower, run.bounds.upper))) {
            continue;
        }
        for (std::size_t at = first; at < end; ++at) Collect(camera, list, static_cast<Renderer*>(renderers[at]), seen_[at], layers);
    }
    // Bounded once the frame's first camera has asked every renderer.
    for (std::size_t first = 0; first < renderers.size(); first += RunLength) {
        Run& run = runs_[first / RunLength];
        if (run.frame != frame) Bound(run, first, std::min(first + RunLength, renderers.size()), frame);
    }
}

void RendererSight::Collect(const Camera& camera, DrawList& list, Renderer* renderer, Seen& known, std::uint64_t layers) {
    if (renderer == nullptr) return;
    const std::uint64_t frame = list.frame();
    if (frame == 0 || known.renderer != renderer || known.frame != frame) {
        const unsigned layerBit = known.renderer == renderer && known.layers == layers
                                      ? known.layerBit
                                      : 1u << (renderer->gameObject()->layer() & 31);
        known = {renderer, frame, layerBit, false, {}, layers};
    } else if (known.bounded && (known.bounds.empty() || list.SurelyOutsideView(known.bounds.lower, known.bounds.upper))) {
        return;
    }
    if ((camera.cullingMask & known.layerBit) == 0) return;
    renderer->Collect(list);
    // The box is taken only when its own frame number is this frame's. A renderer hidden by its
    // layer has returned above and stays unbounded until a camera draws it.
    if (!known.bounded && frame != 0 && renderer->worldBounds().frame == frame) {
        known.bounded = true;
        known.bounds = renderer->worldBounds();
    }
}

bool RendererSight::Unchanged(const std::vector<Component*>& renderers, std::size_t first, std::size_t end) const {
    for (std::size_t at = first; at < end; ++at) {
        // Compares pointers only, so the renderers themselves are not touched.
        if (renderers[at] != seen_[at].renderer) return false;
    }
    return true;
}

void RendererSight::Bound(Run& run, std::size_t first, std::size_t end, std::uint64_t frame) const {
    // Starts with lower above upper, an empty box that the first real one replaces instead of
    // joining.
    run = {frame, true, {glm::vec3(1.0f), glm::vec3(0.0f), frame}};
    for (std::size_t at = first; at < end; ++at) {
        const Seen& known = seen_[at];
        // One renderer without a box leaves the run unbounded for the rest of the frame, and its
        // places are then tested singly.
        if (known.frame != frame || !known.bounded) {
            run.bounded = false;
            return;
        }
        if (known.bounds.empty()) continue;
        if (run.bounds.empty()) {
            run.bounds = known.bounds;
        } else {
            run.bounds.lower = glm::min(run.bounds.lower, known.bounds.lower);
            run.bounds.upper = glm::max(run.bounds.upper, known.bounds.upper);
        }
    }
}

}  // namespace engine
