/*
 * Builds and steps what the players see of their tracks. Update waits until the driver reports its
 * players created, then runs BuildAll once, which calls AddHighway for each player that has a
 * highway kind. AddHighway makes a root object with its own camera, hangs the notes, surface,
 * fades, neck and meters under it, and finally hands the pointers back to the player. The whammy
 * texture and the note animator are shared by every highway. Each palette is owned by its Highway
 * entry, while the renderers and meters are given plain pointers to it.
 */
#include "gameplay/GameplayHighways.h"

#include "StrikeCore/ColorSettings.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/DrumsPlayer.h"
#include "gameplay/GHLPlayer.h"
#include "gameplay/GuitarPlayer.h"
#include "gameplay/HighwayLightsBuilder.h"
#include "gameplay/HighwayNeckBuilder.h"
#include "gameplay/PlayerProfile.h"
#include "highway/BeatPulse.h"
#include "highway/BeatRenderer.h"
#include "highway/BrutalFader.h"
#include "highway/CameraShake.h"
#include "highway/ComboColor.h"
#include "highway/DrumsNeckController.h"
#include "highway/DrumsNoteRenderer.h"
#include "highway/GHLNeckController.h"
#include "highway/GHLNoteRenderer.h"
#include "highway/GuitarNoteRenderer.h"
#include "highway/HealthContainer.h"
#include "highway/HighwayScroll.h"
#include "highway/MusicVideo.h"
#include "engine/Random.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/NeckController.h"
#include "highway/NoteAnimator.h"
#include "highway/SPBar.h"
#include "highway/SoloCounterDisplay.h"
#include "highway/SpNeckRenderer.h"
#include "highway/SustainMaterial.h"
#include "highway/TrackFadeManager.h"
#include "highway/TrackFadeMaterials.h"
#include "highway/VisibleHitWindow.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

namespace tuning = HighwayTuning;

using HighwayLightsBuilder::FlatSprite;

}  // namespace

// The driver is looked up again each frame until it exists. The animator and the whammy texture
// are null until BuildAll has run, and both get their first step in the same frame as the build.
void GameplayHighways::Update() {
    if (!manager_) manager_ = GameManager::Find();
    if (!built_ && manager_ && manager_->playersCreated) BuildAll();
    if (animator_) animator_->Tick();
    if (whammy_) whammy_->Tick();
}

// The whammy texture is null when the scene closes before the players were created.
void GameplayHighways::OnDestroy() {
    if (whammy_) whammy_->Dispose();
}

// Each part may be missing and is then skipped. The health meter moves too, but only the combo
// ring and the star-power bar are also scaled. The values are set, not added, so a second call
// changes nothing.
void GameplayHighways::PlaceMetersForSplitView(Highway& highway) {
    if (highway.combo) {
        engine::Transform* meter = highway.combo->transform();
        meter->SetLocalPosition(tuning::splitComboMeterPosition);
        meter->SetLocalScale(glm::vec3(tuning::splitComboMeterScale));
    }
    if (highway.starPowerMeter) {
        engine::Transform* meter = highway.starPowerMeter->transform();
        meter->SetLocalPosition(tuning::splitStarPowerMeterPosition);
        meter->SetLocalScale(glm::vec3(tuning::splitStarPowerMeterScale));
    }
    if (highway.health) highway.health->transform()->SetLocalPosition(tuning::splitHealthMeterPosition);
    if (highway.fullCombo) highway.fullCombo->transform()->SetLocalPosition(tuning::splitFullComboPosition);
}

void GameplayHighways::BuildAll() {
    // Set before anything else, so the build runs once even if no player turns out to have a
    // highway.
    built_ = true;
    animator_ = gameObject()->AddComponent<NoteAnimator>();
    gameObject()->AddComponent<BeatPulse>();
    // Has to exist before the loop below, since the guitar note renderers and the players are
    // given its pointer as each highway is built.
    whammy_ = std::make_unique<WhammyTextureRenderer>(manager_);
    whammy_->Initialize();
    int visibleIndex = 0;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        BasePlayer* player = manager_->Player(seat);
        if (!player) continue;
        // Numbered by players found, not by seat: with seats 0 and 2 taken, the highways get
        // indices 0 and 1. The index is used up before the kind is known, so a player without a
        // highway still takes a number.
        const int index = visibleIndex++;
        const std::optional<Kind> kind = KindOf(player);
        if (!kind) continue;
        Source source;
        source.player = player;
        source.kind = *kind;
        source.viewport = player->viewport;
        source.visiblePlayers = manager_->visiblePlayerCount;
        AddHighway(source, index);
    }
    // Comes after the loop because it searches the finished highways for the camera that clears
    // the window.
    AddMusicVideo();
}

// Sets two independent things on the scroll: the folder of the song's own highway image and the
// profile's chosen highway. Each return leaves the scroll's remaining values as they were, so the
// built-in surface stays.
void GameplayHighways::ChooseSurface(HighwayScroll& scroll, const std::string& highwayName) {
    const GlobalVariables* game = GlobalVariables::instance;
    if (!game) return;
    // A package song is left out: its folder path is what the session opens as a package.
    if (GameSettings::songHighway && GameSettings::songHighway->GetBoolValue() && game->currentSong && !game->currentSong->isEnc)
        scroll.songFolder = game->currentSong->folderPath;
    // A name not in the list keeps the built-in surface, and so does "default" (a profile's first choice), the built-in highway
    // that stands for each instrument's own lanes (also when "Random", which picks a highway for each
    // song, picks it).
    const int count = static_cast<int>(game->highwayList.size());
    int index = game->IndexOfHighway(highwayName);
    // The index is checked against the list and the entry's name compared again, so an index that
    // stands for some other highway is not taken for a match.
    if (index >= 0 && (index >= count || game->highwayList[static_cast<size_t>(index)].name != highwayName)) return;
    // A negative index asks for a random pick, which needs at least one entry in the list.
    if (index < 0) {
        if (count == 0) return;
        index = engine::Random::Range(0, count);
    }
    // Tested after the random pick, so it covers both a chosen and a drawn default.
    if (game->highwayList[static_cast<size_t>(index)].name == HighwaySprites::DefaultHighwayName) return;
    scroll.highway = game->highwayList[static_cast<size_t>(index)];
    // Only a still highway gets its image loaded here.
    if (!scroll.highway->isVideoHighway) scroll.highwayImage = game->LoadHighwayTexture(index, false);
}

void GameplayHighways::AddMusicVideo() {
    auto* video = engine::GameObject::Create("Music Video")->AddComponent<MusicVideo>();
    // The callbacks below capture this copy of the pointer and not the component, so they depend
    // on the driver staying alive, not on this object.
    GameManager* manager = manager_;
    video->songTime = [manager] { return manager->DrawTime(); };
    video->songPaused = [manager] { return manager->paused; };
    // At most one camera matches, as AddHighway sets the flag for visible index 0 only.
    for (const Highway& highway : highways_)
        if (highway.camera->clearOutsideViewport) video->coveredCamera = highway.camera;
    video->LoadVideo(MusicVideo::RequestFromGame());
    video->ShowBackgroundImage(manager->backgroundImage);
}

// The six-fret test comes first, so a player that is also a GuitarPlayer would still count as
// six-fret. A null player fails every cast and gives no kind.
std::optional<GameplayHighways::Kind> GameplayHighways::KindOf(const BasePlayer* player) {
    if (dynamic_cast<const GHLPlayer*>(player)) return Kind::SixFret;
    if (dynamic_cast<const GuitarPlayer*>(player)) return Kind::FiveFret;
    if (dynamic_cast<const DrumsPlayer*>(player)) return Kind::Drums;
    return std::nullopt;
}

// The returned reference is good only until the next call, because growing the vector moves its
// entries. The palette sits behind a unique_ptr, so its address survives such a move and the
// pointers given out below stay valid.
GameplayHighways::Highway& GameplayHighways::AddHighway(const Source& source, int visibleIndex) {
    Highway& highway = highways_.emplace_back();
    highway.player = source.player;
    // The player's own kind wins; the source's kind serves when there is no player or the player
    // has none.
    highway.kind = source.player ? KindOf(source.player).value_or(source.kind) : source.kind;
    // The slot and its profile are both checked before Profile() is called. With no profile the
    // highway gets default colours, and the scroll keeps its own speed.
    const PlayerProfile* profile = source.player && source.player->Slot() && source.player->Slot()->profile
                                       ? &source.player->Profile() : nullptr;
    highway.palette = std::make_unique<NoteColorPalette>();
    // A profile whose colours were never set up draws with the default ones.
    if (profile && profile->colorSettings && profile->colorSettings->isInitialized) {
        highway.palette->LoadColorSettings(*profile->colorSettings);
    } else {
        StrikeCore::ColorSettings defaults;
        defaults.SetupSettings("");
        highway.palette->LoadColorSettings(defaults);
    }
    // manager_ is still null when this is called before the first Update.
    GameManager* manager = manager_ ? manager_ : GameManager::Find();
    std::function<double()> drawTime = source.drawTime;
    // A draw time given in the source wins over the driver's. With neither, the function stays
    // empty and is passed on that way.
    if (!drawTime && manager) drawTime = [manager] { return manager->DrawTime(); };
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);

    engine::GameObject* root = engine::GameObject::Create("Highway " + std::to_string(visibleIndex + 1));
    root->transform()->SetParent(transform(), false);
    // Index 2, for example, stands at x 200.
    root->transform()->SetLocalPosition({HighwaySpacing * static_cast<float>(visibleIndex), 0, 0});
    highway.root = root;

    engine::GameObject* eye = engine::GameObject::Create("Highway Camera");
    eye->transform()->SetParent(root->transform(), false);
    eye->transform()->SetLocalPosition(tuning::cameraPosition);
    eye->transform()->SetLocalEulerAngles({tuning::cameraPitch, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = tuning::cameraFieldOfView;
    // Each view is cut to its player's column, so a middle player's camera (whose laid-out viewport
    // spans most of the window) never draws its meters over a neighbour's highway.
    const ScreenColumn column = GameplayLayout::PlayerColumn(source.visiblePlayers, source.viewport);
    // The column replaces the viewport's x and width, while y and height still come from the
    // viewport, the height scaled for the number of players.
    camera->rect = {column.left, source.viewport.y, column.width(),
                    source.viewport.height * tuning::SplitViewScale(source.visiblePlayers)};
    camera->depth = static_cast<float>(visibleIndex);
    // Split screens stay black behind every column alike: only the first camera clears, and what lies
    // outside its own column is cleared to black.
    camera->backgroundColor = source.visiblePlayers > 1 ? glm::vec4{0, 0, 0, 1} : glm::vec4{0.02f, 0.02f, 0.035f, 1};
    // The first camera clears the window; the others draw over it in their own columns.
    camera->clearFlags = visibleIndex == 0 ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Depth;
    // The flag also marks this camera for AddMusicVideo, which hands it to the video as the
    // covered one.
    camera->clearOutsideViewport = visibleIndex == 0;
    // Takes just the video's layer out of the mask and leaves the other layers as they were.
    camera->cullingMask &= ~(1u << MusicVideo::Layer);
    highway.camera = camera;
    highway.shake = eye->AddComponent<CameraShake>();

    // The renderers come first so that their pools exist when the fades are first pushed.
    highway.notes = AddNoteRenderer(root, highway, source, drawTime);

    auto* beats = root->AddComponent<BeatRenderer>();
    beats->player = source.player;
    beats->notes = source.notes;
    beats->beatGrid = source.beatGrid;
    beats->drawTime = drawTime;

    const char* surfaceAtlas = highway.kind == Kind::Drums     ? HighwaySprites::DrumSurfaceAtlas
                               : highway.kind == Kind::SixFret ? HighwaySprites::SixFretSurfaceAtlas
                                                               : HighwaySprites::SurfaceAtlas;
    // The order of -20000 keeps the surface beneath the strike line, which has -9000.
    engine::GameObject* surface = FlatSprite(root, "Highway Surface", SpriteAtlas::Shared(surfaceAtlas).Get(HighwaySprites::DefaultSurface),
                                             {0, 0, tuning::nearLimit}, {tuning::surfaceScaleX, 1, 1}, -20000);
    auto* scroll = surface->AddComponent<HighwayScroll>();
    scroll->noteTime = drawTime;
    // Without a profile, speed and hiding keep the scroll's defaults and no surface is chosen.
    if (profile) {
        scroll->noteSpeed = static_cast<float>(profile->noteSpeed.CurrentValue());
        scroll->hidden = profile->HasModChartModifier();
        ChooseSurface(*scroll, profile->highwayName.CurrentValue());
    }
    FlatSprite(root, "Strike Line", atlas.Get("strikeLine"), {0, 0.002f, tuning::strikeLinePosition}, {0.85f, 1, 1}, -9000);

    auto* fades = root->AddComponent<TrackFadeManager>();
    fades->playerSlot = source.player ? source.player->Slot() : nullptr;
    fades->near = tuning::nearLimit;
    fades->far = tuning::farLimit;
    fades->fadeDistance = tuning::fadeDistance;
    fades->fadeCloseDistance = tuning::fadeCloseDistance;
    // Null is the default sprite material, which the surface, the lines and the notes draw with.
    root->AddComponent<TrackFadeMaterials>()->supportedMaterials = {nullptr};
    root->AddComponent<NoteFadeMaterial>();
    // Brutal Mode moves the note layer's near limit as the player's hits add up.
    highway.brutalFader = root->AddComponent<BrutalFader>();
    highway.brutalFader->manager = fades;
    highway.brutalFader->brutalMode = profile && profile->HasModifier(StrikeCore::Modifier::BrutalMode);

    highway.railLeft = HighwayLightsBuilder::BuildSideRail(root, -1);
    highway.railRight = HighwayLightsBuilder::BuildSideRail(root, 1);
    for (const int side : {-1, 1}) HighwayLightsBuilder::BuildRailEdge(root, side);
    highway.starPowerLights = HighwayLightsBuilder::BuildStarPowerLights(root, highway.palette.get());

    BasePlayer* player = source.player;
    highway.neck = AddNeck(root, highway);
    highway.combo = HighwayNeckBuilder::BuildComboMeter(root, highway.palette.get());
    highway.starPowerMeter = HighwayNeckBuilder::BuildStarPowerMeter(root, highway.palette.get());
    highway.health = HighwayNeckBuilder::BuildHealthMeter(root);
    highway.fullCombo = HighwayNeckBuilder::BuildFullComboIndicator(root);
    // Has to follow the four meter builds above, since parts that are still null are skipped.
    if (source.visiblePlayers > 1) PlaceMetersForSplitView(highway);
    // A highway drawn without a player ends here: it has no hit window and no solo counter.
    if (player) {
        highway.neck->playerIsBot = player->IsBot();
        if (manager && manager->Globals().isPractice) highway.neck->HideLightning();
        // The values are matched by position, so their order must follow the fields of the
        // player's struct. The whammy texture remains owned by this component.
        player->highway = {highway.neck,           highway.combo,    highway.starPowerMeter, highway.health, highway.shake,
                           highway.starPowerLights, highway.railLeft, highway.railRight,       highway.brutalFader,
                           highway.fullCombo,       whammy_.get(),    highway.notes,          beats,
                           root};
        engine::GameObject* band = FlatSprite(root, "Visible Hit Window", atlas.Get("hitWindow"), {0, 0.0012f, tuning::strikeLinePosition},
                                              {tuning::hitWindowScaleX, 1, 1}, tuning::hitWindowOrder);
        // The band starts out hidden.
        band->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
        band->AddComponent<VisibleHitWindow>()->player = player;
        // A length of exactly 1.0 still counts as normal.
        const bool longHighway = profile && profile->highwayLength.GetFloatPercent() > 1.0f;
        // The solo counter runs on the driver's NoteTime, not the DrawTime used elsewhere, and
        // falls back to the draw time without a driver. The explicit std::function gives both
        // branches one type.
        SoloCounterDisplay::Build(root, camera, &player->soloCounter,
                                  manager ? std::function<double()>([manager] { return manager->NoteTime(); }) : drawTime, longHighway);
    }
    return highway;
}

}  // namespace zanvel

namespace zanvel {

BaseNoteRenderer* GameplayHighways::AddNoteRenderer(engine::GameObject* root, Highway& highway, const Source& source,
                                                    const std::function<double()>& drawTime) {
    BaseNoteRenderer* notes = nullptr;
    // Five-fret lanes are the starting value; the drum and six-fret branches replace them.
    tuning::LaneLayout lanes = tuning::FiveFretLanes;
    if (highway.kind == Kind::Drums) {
        notes = root->AddComponent<DrumsNoteRenderer>();
        lanes = tuning::DrumLanes;
    } else {
        GuitarNoteRenderer* guitar = nullptr;
        if (highway.kind == Kind::SixFret) {
            guitar = root->AddComponent<GHLNoteRenderer>();
            lanes = tuning::SixFretLanes;
        } else {
            guitar = root->AddComponent<GuitarNoteRenderer>();
        }
        // Only the guitar kinds get the whammy texture and the sustain material. The texture is
        // null if BuildAll has not made it yet.
        guitar->whammyTexture = whammy_.get();
        guitar->sustainMaterial = SustainMaterial();
        notes = guitar;
    }
    notes->basePlayer = source.player;
    notes->notes = source.notes;
    notes->noteTime = drawTime;
    notes->laneCount = lanes.laneCount;
    notes->firstNoteXPos = lanes.firstNoteXPos;
    notes->strikeLinePosition = tuning::strikeLinePosition;
    notes->noteScaleX = tuning::noteScaleX;
    notes->noteScaleY = tuning::noteScaleY;
    notes->SetPalette(highway.palette.get());
    return notes;
}

BaseNeckController* GameplayHighways::AddNeck(engine::GameObject* root, Highway& highway) {
    BasePlayer* player = highway.player;
    // Asked anew at each call, so the neck follows the player's current state; without a player
    // the answer is no.
    auto look = [player] { return player && player->UseStarPowerLook(); };
    switch (highway.kind) {
        case Kind::Drums: return HighwayNeckBuilder::BuildDrumNeck(root, highway.palette.get(), look);
        case Kind::SixFret: return HighwayNeckBuilder::BuildSixFretNeck(root, highway.palette.get());
        // Leaves the switch for the five-fret neck below, so every path returns a neck.
        case Kind::FiveFret: break;
    }
    return HighwayNeckBuilder::BuildFiveFretNeck(root, highway.palette.get(), look);
}

}  // namespace zanvel
