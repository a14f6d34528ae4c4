#pragma once
// What takes part in a highway's fades: the layer it listens on and the limits it is handed.
namespace zanvel {

enum class FadeLayer { All = 0, Notes = 1, Highway = 2 };

class IFadeable {
public:
    virtual ~IFadeable() = default;
    virtual FadeLayer Layer() const = 0;
    // near and far are distances from the strike line; the fades run over the two distances.
    virtual void ApplyFade(float near, float far, float fadeDistance, float closeFadeDistance) = 0;
};

}  // namespace zanvel
