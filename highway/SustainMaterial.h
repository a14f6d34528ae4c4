#pragma once
// The material of the sustain tails. A tail's quad is its sprite stretched over the tail's length;
// a held tail (its "_uUVProperties" set to its sprite's texture rectangle) bends sideways with the
// recent whammy of its slot in the global whammy texture, the wave running down the tail as the
// highway scrolls. Tails fade at the highway's limits like every other sprite.
namespace engine {
class Material;
}

namespace zanvel {

// One material for every tail of every highway, made on first use.
engine::Material* SustainMaterial();

}  // namespace zanvel
