/*
 * Keeps one background video in step with the song clock and switches the cameras that make it
 * visible. LoadVideo picks a file through FindVideo and opens it; from then on Update reads
 * songTime and songPaused, starts or pauses the player, sets its time and puts its texture on a
 * sprite. The choice and the loop start decide how song time maps to video time. Show switches the
 * video's picture and the covered highway camera together, so the two cannot disagree about who
 * clears the window. Without songTime set, Update does nothing.
 */
#include "highway/MusicVideo.h"

#include <algorithm>

#include "StrikeCore/GameSetting.h"
#include "StrikeCore/InvariantText.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// Where the background camera and its picture sit: far from every highway.
constexpr glm::vec3 BackgroundPlace{0, -10000, 0};
constexpr float PictureDistance = 10;

}  // namespace

// Tries the song's own video first and falls back to the custom backgrounds only if that gave no
// choice. A song video plays once with the song's offset; a background loops with offset 0.
std::optional<MusicVideo::Choice> MusicVideo::FindVideo(const Request& request) {
    std::optional<Choice> choice;
    if (request.songVideos && !request.songFolder.empty() && !request.practice) {
        try {
            const std::vector<std::string> videos =
                GameUtils::FindFiles(request.songFolder, GlobalVariables::VideoExtensions, SearchOption::AllDirectories,
                                     UnreadableEntries::LogAndSkip);
            if (!videos.empty() && request.speedAtPreset) {
                for (const std::string& video : videos) {
                    // Only the file name without its extension counts, in any letter case:
                    // "Video.mp4" matches, "video2.mp4" does not. The first match in search order
                    // wins.
                    if (StrikeCore::InvariantText::ToLower(fs::path(video).stem().string()) != "video") continue;
                    choice = Choice{video, false, request.videoStartTimeMs / 1000.0};
                    break;
                }
            }
        } catch (const std::exception& e) {
            // A failed search is only logged, so a background video can still be chosen below.
            engine::Debug::LogError(std::string("Failed to load song video background. ") + e.what());
        }
    }
    if (!choice && request.backgroundVideo != -2 && !request.backgroundVideos.empty()) {
        const int count = static_cast<int>(request.backgroundVideos.size());
        int index = request.backgroundVideo;
        if (index == -1) index = request.randomIndex ? request.randomIndex(count) : engine::Random::Range(0, count);
        // An index outside the list, such as one saved when there were more videos, selects
        // nothing.
        if (index >= 0 && index < count) choice = Choice{request.backgroundVideos[static_cast<std::size_t>(index)], true, 0};
    }
    std::error_code ec;
    // A choice whose file is gone gives no video at all, even if a background could have replaced
    // a song video. The error_code overload reports a file system error as "not a regular file"
    // instead of throwing.
    if (choice && !fs::is_regular_file(choice->path, ec)) return std::nullopt;
    return choice;
}

// Without a game state the default request is returned, and its empty folder and -2 make FindVideo
// find nothing. Missing settings have their own defaults: song videos off, speed at preset, no
// background video.
MusicVideo::Request MusicVideo::RequestFromGame() {
    Request request;
    const GlobalVariables* game = GlobalVariables::instance;
    if (!game) return request;
    if (game->currentSong && !game->currentSong->isEnc) request.songFolder = game->currentSong->folderPath;
    request.songVideos = GameSettings::songVideos && GameSettings::songVideos->CurrentValue() != 0;
    request.practice = game->isPractice;
    request.speedAtPreset = !GameSettings::songSpeed || GameSettings::songSpeed->IsPresetValue();
    request.videoStartTimeMs = game->currentSongOptions.videoStartTime;
    request.backgroundVideo = GameSettings::backgroundVideo ? GameSettings::backgroundVideo->CurrentValue() : -2;
    request.backgroundVideos = game->videoBackgrounds.value_or(std::vector<std::string>{});
    return request;
}

void MusicVideo::Awake() {
    transform()->SetPosition(BackgroundPlace);
    engine::GameObject* eye = engine::GameObject::Create("Video Camera");
    eye->transform()->SetParent(transform(), false);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera_ = camera;
    // The low depth puts this camera before the highway cameras, and the mask limits it to the two
    // pictures created below.
    camera->orthographic = true;
    camera->depth = -100;
    camera->cullingMask = 1u << Layer;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->clearOutsideViewport = true;
    engine::GameObject* picture = engine::GameObject::Create("Video Picture");
    picture->SetLayer(Layer);
    picture->transform()->SetParent(transform(), false);
    picture->transform()->SetLocalPosition({0, 0, PictureDistance});
    picture_ = picture->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* still = engine::GameObject::Create("Background Image");
    still->SetLayer(Layer);
    still->transform()->SetParent(transform(), false);
    // The still sits at twice the video's distance and one sorting step lower, so the video covers
    // it whenever both are enabled.
    still->transform()->SetLocalPosition({0, 0, PictureDistance * 2});
    still_ = still->AddComponent<engine::SpriteRenderer>();
    still_->sortingOrder = -1;
    still_->SetEnabled(false);
    // This comes last because Show needs camera_ and picture_ to switch them off.
    Show(false);
}

void MusicVideo::OnDestroy() {
    Show(false);
    player_.Close();
}

bool MusicVideo::LoadVideo(const Request& request) {
    choice_ = FindVideo(request);
    if (!choice_) return false;
    if (!player_.Open(choice_->path, choice_->loops)) {
        // Dropping the choice makes loops() and startOffset() fall back to their defaults after a
        // failed open.
        choice_.reset();
        return false;
    }
    return true;
}

// Update calls this with seek false after a pause, which keeps the loop start, so a looping video
// resumes in phase with the song. A video that has ended is not restarted.
void MusicVideo::Play(bool seek) {
    if (!prepared() || player_.ended()) return;
    const double now = songTime ? songTime() : 0;
    // A looping video starts from its beginning when the song first plays it, or when asked to; from
    // then on both run together.
    if (loops() && (seek || !loopStart_)) loopStart_ = now;
    playing_ = true;
    player_.Play();
}

// The picture stays enabled, so a pause leaves the video on view.
void MusicVideo::Pause() {
    if (!prepared()) return;
    playing_ = false;
    player_.Pause();
}

void MusicVideo::SeekTo(double songSeconds) {
    // A looping video has no fixed place in the song; its timing is restarted through Play(true)
    // instead.
    if (!prepared() || loops()) return;
    player_.SetTime(songSeconds + startOffset());
}

bool MusicVideo::showing() const { return picture_ && picture_->enabled(); }

bool MusicVideo::showingBackgroundImage() const { return still_ && still_->enabled(); }

void MusicVideo::ShowBackgroundImage(std::shared_ptr<engine::Texture> texture) {
    // The sprite is created from a raw pointer, so this member has to keep the texture alive while
    // it shows.
    stillTexture_ = std::move(texture);
    if (!still_) return;
    if (stillTexture_) {
        still_->sprite = engine::Sprite::Create(stillTexture_.get(),
                                                {0, 0, float(stillTexture_->width()), float(stillTexture_->height())});
        if (camera_) FitToView(*still_.get());
    }
    still_->SetEnabled(stillTexture_ != nullptr);
    // Passing the current state leaves the video as it is but lets both cameras react to the still
    // appearing or going.
    Show(showing());
}

void MusicVideo::Update() {
    if (!prepared() || !songTime) return;
    const bool paused = songPaused && songPaused();
    if (paused) {
        if (playing_) Pause();
        return;
    }
    if (!playing_) Play(false);
    // Play refuses a video that has ended, so playing_ can still be false here.
    if (!playing_) return;
    // playing_ becomes true only in Play, which sets loopStart_ first for a looping video. Started
    // at song time 3, a loop is at 7 when the song is at 10. A song video with a start time of
    // -1500 ms is at -1.5 when the song starts and appears at 1.5 seconds.
    const double time = loops() ? songTime() - *loopStart_ : songTime() + startOffset();
    if (time < 0) {
        // A negative start time: the video starts that long after the song.
        Show(false);
        return;
    }
    player_.SetTime(time);
    player_.Update();
    if (player_.ended() && !loops()) {
        Show(false);
        // The picture under an ended video stays; without one the object has nothing left to do.
        if (showingBackgroundImage()) player_.Close();
        else gameObject()->SetActive(false);
        return;
    }
    const std::shared_ptr<engine::Texture>& texture = player_.texture();
    if (!texture || !picture_ || !camera_) return;
    // A new sprite is needed only when the player hands out a different texture object, not for
    // each frame.
    if (texture.get() != shownTexture_) {
        picture_->sprite = engine::Sprite::Create(texture.get(), {0, 0, float(texture->width()), float(texture->height())});
        shownTexture_ = texture.get();
    }
    // Repeated each frame so the picture follows a change of window size. It reads the sprite's
    // texture, so the sprite must be set before.
    FitToView(*picture_.get());
    if (showingBackgroundImage()) FitToView(*still_.get());
    Show(true);
}

void MusicVideo::FitToView(engine::SpriteRenderer& picture) const {
    const float viewHeight = camera_->orthographicSize * 2;
    const float viewWidth = viewHeight * camera_->aspect(engine::Graphics::screenWidth(), engine::Graphics::screenHeight());
    const engine::Texture* texture = picture.sprite->texture();
    const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    // The larger height covers the view in both directions. In a view 10 high and 17.78 wide, a
    // 4:3 picture gets height 13.33 and width 17.78, so 3.33 of its height is cut; a picture of
    // aspect 2.4 keeps height 10 and is 24 wide.
    const float height = std::max(viewHeight, viewWidth / aspect);
    picture.size = glm::vec2(height * aspect, height);
}

void MusicVideo::Show(bool visible) {
    if (picture_) picture_->SetEnabled(visible);
    // The camera draws while the video or the picture under it shows; the highway camera then keeps it.
    const bool drawn = visible || showingBackgroundImage();
    if (camera_) camera_->SetEnabled(drawn);
    if (coveredCamera) {
        // Clearing only depth keeps what the background camera drew. The outside of the viewport
        // is cleared by this camera only while the background camera is off, since that one clears
        // it otherwise.
        coveredCamera->clearFlags = drawn ? engine::CameraClearFlags::Depth : engine::CameraClearFlags::SolidColor;
        coveredCamera->clearOutsideViewport = !drawn;
    }
}

}  // namespace zanvel
