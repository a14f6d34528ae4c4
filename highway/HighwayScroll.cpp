#include "highway/HighwayScroll.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/GameManager.h"
#include "highway/HighwaySprites.h"
#include "highway/TrackFadeManager.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

const std::string& TextureScaleOffsetName() {
    static const std::string name = "_TextureScaleOffset";
    return name;
}

}  // namespace

void HighwayScroll::Start() {
    // The surface is a child of the highway that holds the fade manager.
    fadeManager_ = gameObject()->GetComponentInParent<TrackFadeManager>();
    if (!surface) surface = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!noteTime) {
        if (GameManager* manager = GameManager::Find()) noteTime = [manager] { return manager->DrawTime(); };
    }
    if (hidden) gameObject()->SetActive(false);
    if (surface && !surface->sprite) {
        const SpriteAtlas& surfaces = SpriteAtlas::Shared(HighwaySprites::SurfaceAtlas);
        surfaces.texture()->wrapMode = engine::TextureWrapMode::Repeat;
        surface->sprite = surfaces.Get(HighwaySprites::DefaultSurface);
    }
    if (!songFolder.empty()) {
        const std::filesystem::path image = FindSongHighway(songFolder);
        if (!image.empty()) ApplyImage(GlobalVariables::LoadTexture(image));
    }
    textureScaleOffset.x = 1;
    if (surface && surface->sprite) textureScaleOffset.y = SurfaceScaleY(*surface->sprite);
    scrollOffset = 0;
    if (fadeManager_) fadeManager_->Register(this);
    WriteScaleOffset();
}

void HighwayScroll::OnDestroy() {
    if (fadeManager_) fadeManager_->Unregister(this);
}

std::filesystem::path HighwayScroll::FindSongHighway(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {};
    try {
        for (const std::string& file : GameUtils::FindFiles(folder, ".png|.jpg|.jpeg", SearchOption::TopDirectoryOnly)) {
            std::string stem = std::filesystem::path(file).stem().string();
            std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
            if (stem == "highway") return std::filesystem::path(file);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // An unreadable folder leaves the built-in surface.
    }
    return {};
}

void HighwayScroll::ApplyImage(std::shared_ptr<engine::Texture> texture) {
    if (!texture || !surface) return;
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    const float width = static_cast<float>(texture->width());
    const float pixelsPerUnit = std::nearbyint(width / 0.96f);  // halves to even
    surface->sprite = engine::Sprite::Create(texture.get(), {0, 0, width, static_cast<float>(texture->height())}, {0.5f, 0},
                                             pixelsPerUnit);
    texture_ = std::move(texture);
    textureScaleOffset.x = 1;
    textureScaleOffset.y = SurfaceScaleY(*surface->sprite);
}

float HighwayScroll::SurfaceScaleY(const engine::Sprite& sprite) const {
    return transform()->localScale().y * sprite.size().y / RepeatLength;
}

void HighwayScroll::ApplyFade(float, float far, float, float) {
    if (!surface || !surface->sprite) return;
    glm::vec3 scale = transform()->localScale();
    scale.y = (far - transform()->localPosition().z) / surface->sprite->size().y;
    scale.z = 1;
    transform()->SetLocalScale(scale);
    textureScaleOffset.x = 1;
    textureScaleOffset.y = SurfaceScaleY(*surface->sprite);
}

void HighwayScroll::Update() {
    if (!scrollingEnabled || !noteTime) return;
    const double t = noteTime();
    double offset = scrollOffset + (t - lastTime) * noteSpeed / RepeatLength;
    if (offset > 100) offset -= 100;
    scrollOffset = offset;
    textureScaleOffset.w = static_cast<float>(offset);
    lastTime = t;
    WriteScaleOffset();
}

void HighwayScroll::WriteScaleOffset() {
    if (!surface) return;
    surface->GetPropertyBlock(propertyBlock_);
    propertyBlock_.SetVector(TextureScaleOffsetName(), {textureScaleOffset.x, textureScaleOffset.y, 0, textureScaleOffset.w});
    surface->SetPropertyBlock(propertyBlock_);
}

}  // namespace zanvel
