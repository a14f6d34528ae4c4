#pragma once
// The highways of the gameplay scene: once the driver has created its players, one highway per
// seated five-fret, six-fret or drum player, each seen by its own camera in the viewport the driver laid out. A
// highway is its surface with its side rails, the strike line, the beat lines, the notes and tails, the
// star-power lighting and the fades.
// Behind them all plays the song's video or the chosen background video, when there is one.
// Highways sit far apart along x so that no camera sees another player's highway.
//
// The scene's note animation clock and whammy texture are stepped here, once a frame for every
// highway. Everything draws at the driver's DrawTime(); nothing here judges.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/BeatGrid.h"
#include "charts/PlayerNoteTracks.h"
#include "engine/Component.h"
#include "gameplay/GameplayLayout.h"
#include "highway/NoteColorPalette.h"
#include "highway/WhammyTextureRenderer.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace zanvel {

class BasePlayer;
class BrutalFader;
class CameraShake;
class ComboColor;
class GameManager;
class BaseNeckController;
class BaseNoteRenderer;
class HighwayScroll;
class HealthContainer;
class NoteAnimator;
class SPBar;
class SpNeckRenderer;
class TrackSidebarColoring;

class GameplayHighways final : public engine::Component {
public:
    static constexpr const char* ObjectName = "Highways";
    // World x between two players' highways.
    static constexpr float HighwaySpacing = 100.0f;

    // The highway kinds: notes, lanes and neck of each instrument family.
    enum class Kind { FiveFret, SixFret, Drums };
    // The kind of a player's highway; none for a player without one.
    static std::optional<Kind> KindOf(const BasePlayer* player);

    // What one highway draws: a player's notes, the beat grid and the driver's draw time, unless
    // given here (tests draw highways without a driver).
    struct Source {
        BasePlayer* player = nullptr;
        Kind kind = Kind::FiveFret;  // taken from the player when there is one
        const NoteList* notes = nullptr;
        const BeatGrid* beatGrid = nullptr;
        std::function<double()> drawTime;
        ViewportRect viewport;
        int visiblePlayers = 1;
    };

    struct Highway {
        BasePlayer* player = nullptr;
        engine::GameObject* root = nullptr;
        engine::Camera* camera = nullptr;
        Kind kind = Kind::FiveFret;
        BaseNoteRenderer* notes = nullptr;
        BaseNeckController* neck = nullptr;
        ComboColor* combo = nullptr;
        SPBar* starPowerMeter = nullptr;
        HealthContainer* health = nullptr;
        CameraShake* shake = nullptr;
        SpNeckRenderer* starPowerLights = nullptr;
        TrackSidebarColoring* railLeft = nullptr;
        TrackSidebarColoring* railRight = nullptr;
        BrutalFader* brutalFader = nullptr;
        engine::GameObject* fullCombo = nullptr;
        std::unique_ptr<NoteColorPalette> palette;
    };

    const std::vector<Highway>& highways() const { return highways_; }
    const WhammyTextureRenderer* whammyTexture() const { return whammy_.get(); }
    // Builds one highway at the visible index (its camera draws in that order).
    Highway& AddHighway(const Source& source, int visibleIndex);
    // Moves the combo ring, the full-combo badge and the star-power bar to where a split-screen column
    // still shows them.
    static void PlaceMetersForSplitView(Highway& highway);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BuildAll();
    BaseNoteRenderer* AddNoteRenderer(engine::GameObject* root, Highway& highway, const Source& source,
                                      const std::function<double()>& drawTime);
    BaseNeckController* AddNeck(engine::GameObject* root, Highway& highway);
    // The song video or background video behind the highways, in step with the driver's draw time.
    void AddMusicVideo();
    // The profile's highway (image or video) and the song's own highway image for a surface.
    void ChooseSurface(HighwayScroll& scroll, const std::string& highwayName);

    GameManager* manager_ = nullptr;
    NoteAnimator* animator_ = nullptr;
    std::unique_ptr<WhammyTextureRenderer> whammy_;
    std::vector<Highway> highways_;
    bool built_ = false;
};

}  // namespace zanvel
