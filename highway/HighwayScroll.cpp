/*
 * Chooses the picture of a highway surface, stretches it to the far fade limit and scrolls it by
 * the note clock. Start picks a video, a song image, the highway's image or the atlas sprite.
 * After that the fade manager's ApplyFade sets the length, and Update advances the clip and the
 * scroll. They share textureScaleOffset, whose x and y count repeats and whose w is the scroll;
 * WriteScaleOffset hands it to the renderer.
 */
#include "highway/HighwayScroll.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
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
    if (GameManager* manager = GameManager::Find()) {
        if (!noteTime) noteTime = [manager] { return manager->DrawTime(); };
        if (!gamePaused) gamePaused = [manager] { return manager->paused; };
    }
    if (hidden) gameObject()->SetActive(false);
    if (surface && !surface->sprite) {
        const SpriteAtlas& surfaces = SpriteAtlas::Shared(HighwaySprites::SurfaceAtlas);
        surfaces.texture()->wrapMode = engine::TextureWrapMode::Repeat;
        surface->sprite = surfaces.Get(HighwaySprites::DefaultSurface);
    }
    textureScaleOffset.x = 1;
    if (surface && surface->sprite) textureScaleOffset.y = SurfaceScaleY(*surface->sprite);
    // A video highway takes this branch even when its clip does not open, so neither image below
    // is tried for it.
    if (highway && highway->isVideoHighway) {
        StartVideo();
    } else {
        const std::filesystem::path image = songFolder.empty() ? std::filesystem::path() : FindSongHighway(songFolder);
        if (!image.empty()) {
            ApplyImage(GlobalVariables::LoadTexture(image));
        } else if (highwayImage) {
            ApplyImage(highwayImage);
        }
    }
    // ApplyImage computes y from the picture's size, so the single repeat is set after it.
    if (fullLength_) textureScaleOffset.y = 1;
    scrollOffset = 0;
    // ApplyFade does nothing without a sprite, so registration waits until the surface has its
    // picture.
    if (fadeManager_) fadeManager_->Register(this);
    WriteScaleOffset();
}

void HighwayScroll::OnDestroy() {
    // The manager was given a raw pointer to this component, so it is taken back before the
    // component goes.
    if (fadeManager_) fadeManager_->Unregister(this);
    video_.Close();
}

std::filesystem::path HighwayScroll::FindSongHighway(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form reports a missing folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) return {};
    try {
        for (const std::string& file : GameUtils::FindFiles(folder, ".png|.jpg|.jpeg", SearchOption::TopDirectoryOnly)) {
            std::string stem = std::filesystem::path(file).stem().string();
            // tolower needs a value in unsigned char range; a plain char of a non-ASCII name may
            // be negative.
            std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
            if (stem == "highway") return std::filesystem::path(file);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // An unreadable folder leaves the built-in surface.
    }
    return {};
}

float HighwayScroll::VideoPlaybackSpeed(float speed, bool scaleWithNoteSpeed, float noteSpeed) {
    // The cap applies after the note speed: 1.5 at note speed 7 gives 10.5, while 3 gives 21 and
    // is held to 15.
    return std::min((scaleWithNoteSpeed ? noteSpeed : 1.0f) * speed, 15.0f);
}

std::optional<std::filesystem::path> HighwayScroll::VideoSource(const StrikeCore::HighwayData& highway) {
    if (highway.isResource) return engine::Resources::Locate(highway.path + "/highway");
    return std::filesystem::path(highway.path) / "highway.webm";
}

void HighwayScroll::StartVideo() {
    const StrikeCore::VideoHighwaySettings* settings = highway->videoHighwaySettings.get();
    const std::optional<std::filesystem::path> source = VideoSource(*highway);
    // A clip that cannot be played leaves the surface as it was.
    if (!settings || !source || !video_.Open(*source, true)) return;
    playbackSpeed = VideoPlaybackSpeed(settings->playbackSpeed->CurrentValue(), settings->scalePlaybackSpeedWithNoteSpeed->GetBoolValue(), noteSpeed);
    scrollingEnabled = settings->highwayScrollingEnabled->GetBoolValue();
    const StrikeCore::HexColor colour = settings->color->CurrentValue();
    // Colour channels come as 0 to 255 and are scaled to 0 to 1; the transparency setting is used
    // directly as alpha.
    if (surface)
        surface->color = {colour.Red / 255.0f, colour.Green / 255.0f, colour.Blue / 255.0f, settings->highwayTransparency->CurrentValue()};
    fullLength_ = settings->scaleFullHighwayLength->GetBoolValue();
}

void HighwayScroll::UpdateVideo() {
    if (!video_.prepared()) return;
    if (gamePaused && gamePaused()) {
        if (video_.isPlaying()) video_.Pause();
        // Cleared on pause so that the block below starts the clip once after the game resumes.
        videoResumed = false;
        return;
    }
    if (!video_.isPlaying() && !videoResumed) {
        videoResumed = true;
        video_.Play();
        if (noteTime && noteTime() >= 0) video_.SetTime(0);
    }
    video_.Advance(engine::Time::deltaTime() * playbackSpeed);
    video_.Update();
    const std::shared_ptr<engine::Texture>& texture = video_.texture();
    // The texture pointer is compared, so the sprite is rebuilt only when the player hands out
    // another texture, not for each picture.
    if (!texture || texture.get() == shownVideoTexture_ || !surface) return;
    // The first picture (or one of a new size): the surface shows the clip from now on.
    const bool mirrored = highway->videoHighwaySettings && highway->videoHighwaySettings->mirroredRepeat->GetBoolValue();
    ApplyImage(texture);
    // ApplyImage sets Repeat and recomputes the y scale, so mirroring here and the full-length
    // scale below must follow it.
    texture->wrapMode = mirrored ? engine::TextureWrapMode::Mirror : engine::TextureWrapMode::Repeat;
    shownVideoTexture_ = texture.get();
    if (fullLength_) textureScaleOffset.y = 1;
}

void HighwayScroll::ApplyImage(std::shared_ptr<engine::Texture> texture) {
    if (!texture || !surface) return;
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    const float width = static_cast<float>(texture->width());
    // Gives any picture about the same width: 1024 pixels make 1067 pixels per unit, so the sprite
    // is 0.96 units wide. The pivot at the bottom centre makes a y scale stretch it away from its
    // near edge.
    const float pixelsPerUnit = std::nearbyint(width / 0.96f);  // halves to even
    surface->sprite = engine::Sprite::Create(texture.get(), {0, 0, width, static_cast<float>(texture->height())}, {0.5f, 0},
                                             pixelsPerUnit);
    // The sprite was built from a raw pointer, so texture_ keeps the texture alive. It is replaced
    // only after the surface has its new sprite.
    texture_ = std::move(texture);
    textureScaleOffset.x = 1;
    textureScaleOffset.y = SurfaceScaleY(*surface->sprite);
}

float HighwayScroll::SurfaceScaleY(const engine::Sprite& sprite) const {
    // Counts the repeats that fit the stretched surface: a sprite 2 units high at scale 4.5 covers
    // 9 units, which is 1.5 repeats.
    return transform()->localScale().y * sprite.size().y / RepeatLength;
}

void HighwayScroll::ApplyFade(float, float far, float, float) {
    if (!surface || !surface->sprite) return;
    glm::vec3 scale = transform()->localScale();
    // Stretches the sprite from its own depth to far: from -0.7 to 8 is 8.7 units, so a sprite 2
    // units high gets scale 4.35. The new scale must be set before SurfaceScaleY, which reads it
    // back.
    scale.y = (far - transform()->localPosition().z) / surface->sprite->size().y;
    scale.z = 1;
    transform()->SetLocalScale(scale);
    textureScaleOffset.x = 1;
    textureScaleOffset.y = fullLength_ ? 1 : SurfaceScaleY(*surface->sprite);
}

void HighwayScroll::Update() {
    // Runs before the write below, so a new clip texture and its scale reach the renderer in the
    // same frame.
    UpdateVideo();
    if (!scrollingEnabled || !noteTime) {
        // Written even without scrolling, since ApplyFade or a new clip may have changed the
        // scale.
        WriteScaleOffset();
        return;
    }
    const double t = noteTime();
    // Adds the distance travelled since the last frame in repeats: 0.1 seconds at note speed 7 is
    // 0.7 units, about 0.117 of a repeat. A clock that goes back scrolls the picture back.
    double offset = scrollOffset + (t - lastTime) * noteSpeed / RepeatLength;
    // Dropping 100 whole repeats leaves a repeating picture looking the same and keeps the float
    // sent to the shader small enough to stay precise.
    if (offset > 100) offset -= 100;
    scrollOffset = offset;
    textureScaleOffset.w = static_cast<float>(offset);
    lastTime = t;
    WriteScaleOffset();
}

void HighwayScroll::WriteScaleOffset() {
    if (!surface) return;
    // Starts from the renderer's current block, so that values set there by others are written
    // back with this one.
    surface->GetPropertyBlock(propertyBlock_);
    propertyBlock_.SetVector(TextureScaleOffsetName(), {textureScaleOffset.x, textureScaleOffset.y, 0, textureScaleOffset.w});
    surface->SetPropertyBlock(propertyBlock_);
}

}  // namespace zanvel
