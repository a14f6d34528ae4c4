#pragma once
// What the cameras of one drawn frame learnt of the renderers, by their places in the registry's
// list, so that only the first camera of a frame asks every renderer and the others leave out,
// without touching them, those whose layer they do not see, that draw nothing or whose box lies out
// of their sight: one test for a whole run of neighbours (the objects of one highway) at a time.
#include <cstdint>
#include <vector>

#include "render/Renderer.h"

namespace engine {

class Camera;
class Component;
class DrawList;

class RendererSight {
public:
    // Adds to the list what the camera draws of the renderers (the registry's list of them).
    void Collect(const Camera& camera, DrawList& list, const std::vector<Component*>& renderers);

private:
    static constexpr std::size_t RunLength = 16;
    // The layer bit is kept from frame to frame for the renderer at that place until a layer
    // changes or a renderer is destroyed (layers), which saves a look at its object.
    struct Seen {
        const Renderer* renderer = nullptr;
        std::uint64_t frame = 0;
        unsigned layerBit = 0;
        bool bounded = false;
        Renderer::WorldBounds bounds;
        std::uint64_t layers = 0;
    };
    struct Run {
        std::uint64_t frame = 0;
        bool bounded = false;  // every renderer of the run has its box, all of them inside this one
        Renderer::WorldBounds bounds;
    };
    static void Collect(const Camera& camera, DrawList& list, Renderer* renderer, Seen& known, std::uint64_t layers);
    // Whether the run's places hold the renderers they held when it was bounded.
    bool Unchanged(const std::vector<Component*>& renderers, std::size_t first, std::size_t end) const;
    void Bound(Run& run, std::size_t first, std::size_t end, std::uint64_t frame) const;
    std::vector<Seen> seen_;
    std::vector<Run> runs_;
};

}  // namespace engine
