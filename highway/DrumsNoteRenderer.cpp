/*
 * Draws a drum player's highway each frame from pools: objects are taken from the front of each
 * pool, and what the frame did not use is hidden at the end. Start collects sprites, the note
 * template and the player callbacks before handing over to the base class, and CreateNotePool adds
 * two stripe pools beside the notes. Update then refreshes the player's lists, draws notes through
 * DrawNote, and lays stripes for rolls, the coda and fills. The start indices let each search skip
 * what has passed, so they are valid only while time runs forward.
 */
#include "highway/DrumsNoteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/TrackFadeMaterials.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

// Pad masks: toms 1, 2, 4, 8 (red, yellow, blue, green), cymbals 0x10, 0x20, 0x40 over the
// yellow, blue and green pads, the kick 0x80.
int PadLane(std::uint16_t mask) {
    // Only single-pad masks match. A combined mask such as 3 gives -1, which DrawNote takes as a
    // note not to draw.
    switch (mask) {
        case 1: return 0;
        case 2: case 0x10: return 1;
        case 4: case 0x20: return 2;
        case 8: case 0x40: return 3;
        case 0x80: case CodaLaneMask: return DrumsNoteRenderer::KickLane;
        default: return -1;
    }
}

}  // namespace

DrumsNoteRenderer::DrumsNoteRenderer() {
    poolSize = 500;
    laneWidth = 0.25f;
}

int DrumsNoteRenderer::GetLane(std::uint16_t mask) const {
    // The range check keeps -1 and the kick lane out of the mirroring. The green tom (8) goes from
    // lane 3 to 0, and the yellow cymbal (0x10) from 1 to 2.
    const int lane = PadLane(mask);
    // A left-handed kit mirrors the pad lanes; the kick and the coda stay in the middle.
    return mirrored && lane >= 0 && lane < KickLane ? 3 - lane : lane;
}

engine::Color DrumsNoteRenderer::GetLaneColor(std::uint16_t mask) const {
    if (!palette) return engine::Color(1);
    if (mask == 0x80) return palette->drumNoteKick;
    const int lane = GetLane(mask);
    // The coda shares the kick's lane but not its mask, so it passes the kick test above and comes
    // out white here, as unknown masks do.
    if (lane < 0 || lane >= KickLane) return engine::Color(1);
    // The colour follows the lane the pad is drawn in.
    const auto index = static_cast<std::size_t>(lane);
    // The low four bits are the toms. Mirrored, the green cymbal (0x40) lands in lane 0, so index
    // 0 of the cymbal colours is needed although no cymbal sits there unmirrored.
    return (mask & 0x0F) != 0 ? palette->drumNoteTomColors[index] : palette->drumNoteCymColors[index];
}

// This sets the flag rather than toggling it, so a second call does not undo the mirroring.
void DrumsNoteRenderer::ApplyLeftyFlip() { mirrored = true; }

glm::vec3 DrumsNoteRenderer::GetLanePosition(int lane, float depth) const {
    if (lane == KickLane) return {0, 0, depth};
    return BaseNoteRenderer::GetLanePosition(lane, depth);
}

// At the constructor's lane width of 0.25 the kick spans 1.0, the width of the four pads together.
float DrumsNoteRenderer::GetLaneWidth(int lane) const { return lane == KickLane ? 4 * laneWidth : laneWidth; }

void DrumsNoteRenderer::Start() {
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    if (!noteTemplate) {
        noteSprites_ = DrumNoteSprites::FromAtlas(atlas);
        // The template reads noteSprites_ through this, so the renderer has to outlive any use of
        // the template.
        noteTemplate = [this] { return DrumsNoteContainer::Create(noteSprites_, HighwayTuning::noteTemplatePitch); };
    }
    stripeSprite_ = atlas.Get("laneStripe");
    if (basePlayer) {
        TakePlayerLists();
        // A callback set beforehand is kept. The ones made here hold a plain pointer to the
        // player, which must stay alive as long as they are called.
        if (!coda) coda = [player = basePlayer] { return player->NoteTracks().coda ? &*player->NoteTracks().coda : nullptr; };
        if (!starPowerLook) starPowerLook = [player = basePlayer] { return player->UseStarPowerLook(); };
        if (!canActivateStarPower) canActivateStarPower = [player = basePlayer] { return player->CanActivateStarPower(); };
    }
    BaseNoteRenderer::Start();
}

// A player's roll, trill and fill lists are replaced with its notes (practice builds them once a
// range is chosen), so a player's renderer takes them again every frame.
void DrumsNoteRenderer::TakePlayerLists() {
    // These pointers lead into the player's own optionals, so they last only until the player
    // replaces its tracks. An absent list becomes null.
    const PlayerNoteTracks& tracks = basePlayer->NoteTracks();
    drumLanes = tracks.drumLanes ? &*tracks.drumLanes : nullptr;
    fillEvents = tracks.fillEvents ? &*tracks.fillEvents : nullptr;
}

void DrumsNoteRenderer::CreateNotePool() {
    BaseNoteRenderer::CreateNotePool();
    CreateMarkerPools();
    // Both settings are read once per pool and copied to its objects, so a later change has no
    // effect until the pool is made again. Without a profile both are off.
    const bool dynamicsHidden = profile && profile->drumDynamicsHidden.GetBoolValue();
    const bool squareToms = profile && profile->squareTomNotes.GetBoolValue();
    for (engine::GameObject* object : poolObjects) {
        if (auto* container = object->GetComponent<DrumsNoteContainer>()) {
            container->dynamicsHidden = dynamicsHidden;
            container->squareToms = squareToms;
        }
    }
}

void DrumsNoteRenderer::CreateMarkerPools() {
    markerSize = {0.25f, 100.0f};
    // Fill stripes get the lower order, -10000, so they lie beneath the roll and coda stripes at
    // -1000.
    CreateMarkerPool(laneMarkerPoolSize, -1000, laneMarkerObjects, laneMarkerRenderers);
    CreateMarkerPool(activationPoolSize, -10000, activationObjects, activationRenderers);
}

void DrumsNoteRenderer::CreateMarkerPool(int count, int order, std::vector<engine::GameObject*>& objects,
                                         std::vector<engine::SpriteRenderer*>& renderers) {
    objects.clear();
    renderers.clear();
    for (int i = 0; i < count; ++i) {
        // A stripe lies flat on the highway and runs from its start towards the far end.
        engine::GameObject* object = engine::GameObject::Create("Lane Stripe");
        object->SetActive(false);
        object->transform()->SetParent(transform(), false);
        object->transform()->SetLocalEulerAngles({90, 0, 0});
        object->SetTag(TrackFadeMaterials::NoteLayerTag);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = stripeSprite_;
        renderer->sortingOrder = order;
        renderer->size = markerSize;
        // The two vectors run in parallel: index i must mean the same stripe in both.
        objects.push_back(object);
        renderers.push_back(renderer);
    }
}

void DrumsNoteRenderer::Reset() {
    // The fills keep their place: a rewound clock brings them back (Update).
    laneStartIndex = 0;
    BaseNoteRenderer::Reset();
}

void DrumsNoteRenderer::DrawNote(Note& note, float depth, bool look, bool canActivate) {
    // Drum notes have no tail, so nothing of a hit or missed note is left to draw.
    if (note.hit || note.missed) return;
    const int lane = GetLane(note.mask);
    if (lane < 0) return;
    // notesUsed is the index of the next free object. When the pool is full the remaining notes of
    // the frame are dropped instead of reading past its end.
    if (notesUsed >= static_cast<int>(poolObjects.size())) return;
    if (auto* container = dynamic_cast<DrumsNoteContainer*>(poolNotes[static_cast<std::size_t>(notesUsed)])) {
        // This has to be set before ShowNextNote, because the container picks its look while it is
        // being shown. Pooled objects are reused, so the flag is written for each note, false
        // included.
        container->activationLook = canActivate;
    }
    const float x = lane == KickLane ? 0.0f : firstNoteXPos + laneSpacing * static_cast<float>(lane);
    ShowNextNote({x, 0, depth}, lane, note, look, false);
}

void DrumsNoteRenderer::Update() {
    if (notes == nullptr) return;
    if (basePlayer) TakePlayerLists();
    // A rewind (resuming from a pause, a practice loop) brings passed notes and rolls back.
    const double now = NoteTime();
    if (now < lastTime_) firstActiveIndex = laneStartIndex = activationStartIndex = 0;
    lastTime_ = now;
    // The coda is asked for each frame until it exists, then a copy is kept and the callback is no
    // longer called.
    if (coda && codaSections.empty()) {
        if (const CodaSection* section = coda()) codaSections.push_back(*section);
    }
    const bool look = starPowerLook && starPowerLook();
    const bool canActivate = canActivateStarPower && canActivateStarPower();
    if (poolSize > 0) {
        ScanNotes(false, false, [&](Note& note, float depth) { DrawNote(note, depth, look, canActivate); });
    } else {
        // Without a note pool there is nothing to scan, but the stripe searches below still need
        // the visible window, and HideUnusedNotes needs a count of zero.
        UpdateVisibleWindow();
        notesUsed = 0;
    }
    int stripes = 0;
    const auto [first, last] = FindVisibleRange(drumLanes, laneStartIndex);
    if (first != -1) stripes = DrawLaneMarkers(drumLanes, laneMarkerObjects, laneMarkerRenderers, first, last, 0);
    // The coda stripe shares the pool with the rolls, so it starts at the index where they stopped
    // and the count carries on from there.
    if (!codaSections.empty()) stripes = DrawLaneMarkers(&codaSections, laneMarkerObjects, laneMarkerRenderers, 0, 1, stripes);
    int activations = 0;
    if (canActivate && fillEvents) {
        const auto [firstFill, lastFill] = FindVisibleRange(fillEvents, activationStartIndex);
        // Leading events that are not fills are skipped. With 3 to 6 visible and 3 and 4 not
        // fills, drawing starts at 5; if none is a fill, i passes lastFill and nothing is drawn.
        int i = firstFill;
        while (i != -1 && i <= lastFill && !(*fillEvents)[static_cast<std::size_t>(i)].isFill) ++i;
        if (i != -1 && i <= lastFill) activations = DrawLaneMarkers(fillEvents, activationObjects, activationRenderers, i, lastFill, 0);
    }
    laneMarkersUsed = stripes;
    activationMarkersUsed = activations;
    HideUnusedNotes();
    HideObjectsFrom(laneMarkerObjects, stripes);
    HideObjectsFrom(activationObjects, activations);
}

}  // namespace zanvel
