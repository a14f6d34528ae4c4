#pragma once
// A video behind the highways during a song: the song's own video ("video" with a video extension,
// anywhere in its folder) when the song videos setting is on, the song is a folder, practice is off
// and the song plays at 100 %, else the chosen custom background video (or a random one), looping.
//
// The video keeps in step with the song: its play time is the song time plus the song's video start
// time (a negative start time starts it that much after the song), so pausing, seeking and the
// song speed carry over to it. It draws through its own camera under the highway cameras; while it
// shows, the first highway camera keeps the picture instead of clearing to its background colour.
// A song video that ends hides; a video that cannot be played leaves the plain background.
// Under the video the same camera shows the song's background picture, when there is one: it
// shows through wherever and whenever the video does not.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "video/VideoPlayer.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class MusicVideo final : public engine::Component {
public:
    // The object layer only the background camera sees.
    static constexpr int Layer = 30;

    // What decides the video of a song.
    struct Request {
        std::filesystem::path songFolder;  // empty for a package or no song
        bool songVideos = true;
        bool practice = false;
        bool speedAtPreset = true;
        int videoStartTimeMs = 0;
        int backgroundVideo = -2;  // -2 none, -1 random, else an index into backgroundVideos
        std::vector<std::string> backgroundVideos;
        std::function<int(int count)> randomIndex;  // in [0, count)
    };
    struct Choice {
        std::filesystem::path path;
        bool loops = false;
        double startOffset = 0;  // seconds
    };
    // The song video or background video the request asks for; none when there is none or the file is missing.
    static std::optional<Choice> FindVideo(const Request& request);
    // The request of the chosen song, the settings and the custom content of the game state.
    static Request RequestFromGame();

    // The song time the video follows, and whether the song is paused; the scene driver's.
    std::function<double()> songTime;
    std::function<bool()> songPaused;
    // The highway camera that clears the window; it keeps the video's picture while one shows.
    engine::Ref<engine::Camera> coveredCamera;

    // Finds the video and opens it; false when there is none to play.
    bool LoadVideo(const Request& request);
    void Play(bool seek);
    void Pause();
    // Moves a song video to that song time.
    void SeekTo(double songSeconds);
    // The still picture under the video; null shows none.
    void ShowBackgroundImage(std::shared_ptr<engine::Texture> texture);

    bool prepared() const { return player_.prepared(); }
    bool loops() const { return choice_ && choice_->loops; }
    bool playing() const { return playing_; }
    bool showing() const;
    bool showingBackgroundImage() const;
    double startOffset() const { return choice_ ? choice_->startOffset : 0; }
    const engine::VideoPlayer& player() const { return player_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool visible);
    // Sizes a picture to cover the whole view, keeping its shape; what overhangs is cut.
    void FitToView(engine::SpriteRenderer& picture) const;

    engine::VideoPlayer player_;
    std::optional<Choice> choice_;
    bool playing_ = false;
    std::optional<double> loopStart_;  // song time at which a looping video was started
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::SpriteRenderer> picture_;
    engine::Ref<engine::SpriteRenderer> still_;
    std::shared_ptr<engine::Texture> stillTexture_;
    const engine::Texture* shownTexture_ = nullptr;
};

}  // namespace zanvel
