#pragma once
// Fades out the far end of a mesh that the highway's fade does not reach: vertex i of n stays white
// while i / n is at most 0.8, and each vertex after that is 0.12 nearer to transparent black than the
// one before. The colours are written once, at start, into the mesh this object's renderer draws,
// which every object drawing that mesh shares.
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "render/Image.h"

namespace zanvel {

class VertexColors final : public engine::Component {
public:
    static constexpr float WhiteShare = 0.8f;
    static constexpr float FadeStep = 0.12f;

    // The colours of the vertices of a mesh of `count` vertices, in order.
    static std::vector<engine::Color> Colors(std::size_t count);

protected:
    void Start() override;
};

}  // namespace zanvel
