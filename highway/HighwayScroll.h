#pragma once
// The surface of one player's highway under the notes: a picture that scrolls towards the player in
// step with the notes (one repeat per 6 highway units), sized from its own place to the far limit
// the track fades report. The picture is the song folder's own "highway" image when the
// `song_highway` setting asks for it and the song is a folder, else the chosen highway's image, else
// the built-in surface. A video highway plays its looping clip as the surface instead (tinted,
// scrolled or not, as its settings say), and pauses with the game.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "highway/IFadeable.h"
#include "render/MaterialPropertyBlock.h"
#include "render/Sprite.h"
#include "StrikeCore/HighwayData.h"
#include "video/VideoPlayer.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace zanvel {

class TrackFadeManager;

class HighwayScroll final : public engine::Component, public IFadeable {
public:
    static constexpr float RepeatLength = 6.0f;

    FadeLayer Layer() const override { return FadeLayer::Highway; }
    void ApplyFade(float near, float far, float fadeDistance, float closeFadeDistance) override;

    // Shows a texture as the surface (repeating, 0.96 units wide); a null texture keeps the picture.
    void ApplyImage(std::shared_ptr<engine::Texture> texture);
    float SurfaceScaleY(const engine::Sprite& sprite) const;
    // The song folder's image named "highway" (any case; .png, .jpg or .jpeg), or none.
    static std::filesystem::path FindSongHighway(const std::filesystem::path& folder);
    // A video highway's playback speed: its own, times the note speed when it asks for that, at most 15.
    static float VideoPlaybackSpeed(float playbackSpeed, bool scaleWithNoteSpeed, float noteSpeed);
    // The clip of a video highway: the built-in clip "highway" or the folder's "highway.webm".
    static std::optional<std::filesystem::path> VideoSource(const StrikeCore::HighwayData& highway);

    // Scene values; taken from the scene driver and the player at start unless set before.
    std::function<double()> noteTime;
    float noteSpeed = 7;
    bool scrollingEnabled = true;
    bool hidden = false;  // a mod chart hides the surface for the whole song
    std::filesystem::path songFolder;  // empty for a package or no song
    engine::SpriteRenderer* surface = nullptr;
    // The profile's highway; none keeps the built-in surface. Its image, when it is one.
    std::optional<StrikeCore::HighwayData> highway;
    std::shared_ptr<engine::Texture> highwayImage;
    // Whether the game is paused; the scene driver's unless set.
    std::function<bool()> gamePaused;

    double scrollOffset = 0;
    double lastTime = 0;
    glm::vec4 textureScaleOffset{1, 1, 0, 0};
    float playbackSpeed = 1;
    bool videoResumed = false;
    const engine::VideoPlayer& video() const { return video_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteScaleOffset();
    void StartVideo();
    void UpdateVideo();

    engine::VideoPlayer video_;
    const engine::Texture* shownVideoTexture_ = nullptr;
    bool fullLength_ = false;  // one repeat of the video covers the whole highway

    TrackFadeManager* fadeManager_ = nullptr;
    std::shared_ptr<engine::Texture> texture_;
    engine::MaterialPropertyBlock propertyBlock_;
};

}  // namespace zanvel
