#include "menus/SoftMaskController.h"

#include <algorithm>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Material.h"
#include "render/RenderTarget.h"
#include "render/Shader.h"
#include "render/Sprite.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "ui/Graphic.h"

namespace zanvel {

namespace {

// Where the shapes lie: far to the side of everything the scene's other cameras look at.
constexpr float ShapeOrigin = 100000;
constexpr float ReferenceWidth = 1920, ReferenceHeight = 1080;

// UI drawing that keeps only as much of its alpha as the published mask is bright under it. The
// mask covers the canvas's view, so the fragment's place in the view is its place in the mask.
const char* const kMaskedFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in vec2 viewUV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _uSoftMaskRenderTexture;
uniform float _uSoftMaskOn;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, uv) * color * _Color;
    if (_uSoftMaskOn > 0.5) fragColor.a *= texture(_uSoftMaskRenderTexture, viewUV).r;
}
)";

constexpr const char* MaskOnName = "_uSoftMaskOn";

// White, with its top and bottom eighth fading to transparent.
engine::Texture* SoftEdgeTexture() {
    static engine::Texture* texture = [] {
        constexpr int Rows = 64, Ramp = Rows / 8;
        engine::Image image(4, Rows);
        for (int y = 0; y < Rows; ++y) {
            const float fromEdge = static_cast<float>(std::min(y, Rows - 1 - y)) + 0.5f;
            const auto alpha = static_cast<std::uint8_t>(std::clamp(fromEdge / Ramp, 0.0f, 1.0f) * 255.0f + 0.5f);
            for (int x = 0; x < 4; ++x) image.Set(x, y, {255, 255, 255, alpha});
        }
        return new engine::Texture(image);  // lives with the GL context
    }();
    return texture;
}

// The "softMask" resource: the texture's size and depth, or a plain 1920 x 1080 one when unreadable.
std::unique_ptr<engine::RenderTarget> LoadSoftMask() {
    int width = 1920, height = 1080, depth = 0;
    if (const auto text = engine::Resources::LoadText("softMask")) {
        try {
            const YAML::Node root = YAML::Load(*text);
            width = root["width"].as<int>(width);
            height = root["height"].as<int>(height);
            depth = root["depth"].as<int>(depth);
            return std::make_unique<engine::RenderTarget>(width, height, depth);
        } catch (const std::exception& error) {
            engine::Debug::LogWarning(std::string("The soft-mask texture is unreadable: ") + error.what());
        }
    }
    return std::make_unique<engine::RenderTarget>(1920, 1080, 0);
}

}  // namespace

SoftMaskController* SoftMaskController::Build(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("Soft Mask", parent);
    object->SetActive(false);  // enabled once its camera is linked
    object->transform()->SetPosition({ShapeOrigin, 0, 0});
    engine::GameObject* eye = engine::GameObject::Create("Soft Mask Camera", object->transform());
    eye->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->depth = -100;  // drawn before the cameras whose picture the UI covers
    camera->backgroundColor = {0, 0, 0, 1};
    camera->SetEnabled(false);  // the controller switches it on with its texture
    auto* controller = object->AddComponent<SoftMaskController>();
    controller->ownCamera = camera;
    object->SetActive(true);
    return controller;
}

engine::Transform* SoftMaskController::AddSoftShape(engine::Transform* parent, glm::vec2 center, glm::vec2 size) {
    engine::GameObject* shape = engine::GameObject::Create("Soft Shape", parent);
    shape->SetLayer(Layer);
    shape->transform()->SetLocalPosition({center, 0});
    auto* renderer = shape->AddComponent<engine::SpriteRenderer>();
    engine::Texture* texture = SoftEdgeTexture();
    renderer->sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    renderer->size = size;
    return shape->transform();
}

engine::Material* SoftMaskController::MaskedMaterial() {
    static engine::Material material(engine::Shader::Register("UI/SoftMasked", engine::Shader::DefaultVertexSource(), kMaskedFragment));
    return &material;
}

glm::ivec2 SoftMaskController::MainPixelSize() const {
    const int width = engine::Graphics::screenWidth(), height = engine::Graphics::screenHeight();
    engine::Camera* main = engine::Camera::main();
    if (!main || main == ownCamera) return {width, height};
    const engine::Rect pixels = main->pixelRect(width, height);
    return {std::max(1, static_cast<int>(pixels.width)), std::max(1, static_cast<int>(pixels.height))};
}

void SoftMaskController::OnEnable() {
    if (!ownCamera) return;
    if (!softMask_) softMask_ = LoadSoftMask();
    Target(MainPixelSize());
}

void SoftMaskController::Update() {
    if (!ownCamera || !softMask_) return;
    const glm::ivec2 size = MainPixelSize();
    if (size != size_) Target(size);
}

void SoftMaskController::Target(glm::ivec2 size) {
    size_ = size;
    if (softMask_->width() != size.x || softMask_->height() != size.y) {
        softMask_->Release();
        softMask_->Resize(size.x, size.y);
    }
    ownCamera->cullingMask = 1u << Layer;
    ownCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    ownCamera->backgroundColor = {0, 0, 0, 1};
    // The view spans the canvas units a reference-scaled canvas of this size has.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    ownCamera->orthographicSize = std::max(ReferenceHeight, ReferenceWidth / aspect) / 2;
    ownCamera->targetTexture = softMask_.get();
    ownCamera->SetEnabled(true);
    Publish();
}

void SoftMaskController::Publish() {
    engine::Shader::SetGlobalTexture(TextureName, softMask_->texture());
    engine::Shader::SetGlobalFloat(MaskOnName, 1);
}

void SoftMaskController::OnDisable() {
    if (ownCamera) {
        ownCamera->targetTexture = nullptr;
        ownCamera->SetEnabled(false);
    }
    if (softMask_) softMask_->Release();
    size_ = {0, 0};
    engine::Shader::SetGlobalTexture(TextureName, nullptr);
    engine::Shader::SetGlobalFloat(MaskOnName, 0);
}

void SoftMaskable::Start() {
    for (engine::ui::Graphic* graphic : gameObject()->GetComponents<engine::ui::Graphic>()) {
        if (!graphic->material) graphic->material = SoftMaskController::MaskedMaterial();
    }
    Destroy(this);
}

}  // namespace zanvel
