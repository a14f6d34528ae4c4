#pragma once
// Soft masks for UI: an own camera draws the objects of the "SoftMask" layer (white shapes with soft
// edges) into a texture of the main camera's pixel size, cleared to black, and publishes it to every
// shader. A UI element drawn with MaskedMaterial keeps as much of its alpha as the texture is bright
// where it lies, so it fades out across a shape's soft edge.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class Camera;
class Material;
class RenderTarget;
class Transform;
}  // namespace engine

namespace zanvel {

class SoftMaskController : public engine::Component {
public:
    // The object layer whose objects only the soft-mask camera sees.
    static constexpr int Layer = 8;
    static constexpr const char* TextureName = "_uSoftMaskRenderTexture";

    engine::Camera* ownCamera = nullptr;

    // A controller with its own camera, placed where no other camera looks; shapes are added below it.
    static SoftMaskController* Build(engine::Transform* parent);
    // A white rectangle of `size` canvas units centred at `center` (from the canvas's centre) whose top
    // and bottom eighths fade to black, on the "SoftMask" layer below `parent` (a controller's object).
    static engine::Transform* AddSoftShape(engine::Transform* parent, glm::vec2 center, glm::vec2 size);
    // The material of UI elements that the mask fades.
    static engine::Material* MaskedMaterial();

    engine::RenderTarget* softMask() const { return softMask_.get(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // The main camera's pixel size (the screen's when there is none other than the own).
    glm::ivec2 MainPixelSize() const;
    // Frames the canvas units of that size and draws into the texture.
    void Target(glm::ivec2 size);
    void Publish();

    std::unique_ptr<engine::RenderTarget> softMask_;
    glm::ivec2 size_{0};
};

// Marks a UI element as faded by the soft mask: when it starts, its graphics that have no material of
// their own take MaskedMaterial, and it removes itself.
class SoftMaskable : public engine::Component {
protected:
    void Start() override;
};

}  // namespace zanvel
