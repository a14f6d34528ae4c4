/*
 * Draws a five-fret guitar highway each frame from fixed pools of note and tail objects, and
 * serves as the base of the six-fret one. Start fills in whatever sprites, template and callbacks
 * were not supplied, and CreateNotePool adds two tail pools, fretted and open, to the note pool.
 * Update resets the used counters, lets the draw methods claim slots by advancing them, and hides
 * the rest, so a pool object may stand for a different note in the next frame. SetTail writes each
 * drawn tail's length and shader values.
 */
#include "highway/GuitarNoteRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/BaseGuitarPlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/TrackFadeMaterials.h"
#include "highway/WhammyTextureRenderer.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

// Named once: a property name built per call would allocate every frame.
const std::string& SustainPropertiesName() {
    static const std::string name = "_uSustainProperties";
    return name;
}
const std::string& UVPropertiesName() {
    static const std::string name = "_uUVProperties";
    return name;
}
const std::string& TailLengthName() {
    static const std::string name = "_TailLength";
    return name;
}

// (u, v) of the sprite's first texture coordinate followed by (u, v) of its fourth.
glm::vec4 TailUV(const engine::Sprite& sprite) { return sprite.uvRect(); }

constexpr float TailLift = 0.005f;

}  // namespace

GuitarNoteRenderer::GuitarNoteRenderer() {
    poolSize = 500;
    laneWidth = 0.25f;
}

// The lane equals the bit number, 6 for open, matching the countr_zero lanes of the draw methods;
// chords, 0 and 32 give -1.
int GuitarNoteRenderer::GetLane(std::uint16_t mask) const {
    switch (mask) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        case 16: return 4;
        case 64: return 6;
        default: return -1;
    }
}

// Without a palette, or for a mask that isn't one of the listed bits, the answer is plain white.
engine::Color GuitarNoteRenderer::GetLaneColor(std::uint16_t mask) const {
    if (!palette) return engine::Color(1);
    switch (mask) {
        case 1: return palette->guitarNoteGreen;
        case 2: return palette->guitarNoteRed;
        case 4: return palette->guitarNoteYellow;
        case 8: return palette->guitarNoteBlue;
        case 16: return palette->guitarNoteOrange;
        case 64: return palette->guitarNoteOpen;
        default: return engine::Color(1);
    }
}

void GuitarNoteRenderer::Start() {
    if (!profile && basePlayer && basePlayer->Slot() && basePlayer->Slot()->profile) profile = &basePlayer->Profile();
    gamepadMode = profile && profile->IsGamepadMode();
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    // Only the first sprite is tested: if it has a texture, the whole set counts as supplied and
    // is kept.
    if (sustains[Normal].texture() == nullptr) {
        for (int i = 0; i < SustainSpriteCount; ++i) sustains[static_cast<std::size_t>(i)] = atlas.Get(HighwaySprites::Sustains[static_cast<std::size_t>(i)]);
    }
    // A derived class that set its own template earlier keeps it.
    if (!noteTemplate) {
        noteSprites_ = FiveFretNoteSprites::FromAtlas(atlas);
        noteTemplate = [this] { return NoteContainer::Create(noteSprites_, HighwayTuning::noteTemplatePitch); };
    }
    openHeldUV = TailUV(sustains[HeldOpenOverlay]);
    openTailUV = TailUV(sustains[Open]);
    heldTailUV = TailUV(sustains[Held]);
    // The cast gives null both for no player and for a player that isn't a guitar.
    if (const auto* guitar = dynamic_cast<const BaseGuitarPlayer*>(basePlayer)) {
        // The callbacks hold a bare pointer and read the player's current value at each call, so
        // the player has to outlive their use.
        if (!whammyValue) whammyValue = [guitar] { return guitar->whammy; };
        if (!whammyActivity) whammyActivity = [guitar] { return guitar->whammyTimer; };
        if (basePlayer->Slot()) playerIndex = basePlayer->Slot()->index;
    }
    if (!starPowerLook && basePlayer) starPowerLook = [player = basePlayer] { return player->UseStarPowerLook(); };
    if (!paused) {
        if (GameManager* manager = GameManager::Find()) paused = [manager] { return manager->paused; };
    }
    // Last, so that the base starts with the template, sprites and callbacks already chosen.
    BaseNoteRenderer::Start();
}

void GuitarNoteRenderer::CreateNotePool() {
    // The base goes first because ApplyAltTapLook below walks the note pool.
    BaseNoteRenderer::CreateNotePool();
    const float g = static_cast<float>(GameSettings::gemSize ? GameSettings::gemSize->CurrentValue() : 100) / 100.0f;
    // Sizes scale with the gem setting in percent: 150 gives g = 1.5 and a fretted width of 0.195.
    // The height of 0 is replaced by SetTail when the tail is drawn.
    CreateTailPool(sustainPoolSize, {g * 0.13f, 0}, {g * 0.3f, 0}, sustainObjects, sustainRenderers, sustainOverlayRenderers);
    CreateTailPool(openSustainPoolSize, {g * 0.9f, 0}, {g * 0.85f, 0}, openSustainObjects, openSustainRenderers,
                   openSustainOverlayRenderers);
    ApplyAltTapLook();
}

void GuitarNoteRenderer::CreateTailPool(int count, glm::vec2 size, glm::vec2 overlaySize,
                                        std::vector<engine::GameObject*>& objects,
                                        std::vector<engine::SpriteRenderer*>& renderers,
                                        std::vector<engine::SpriteRenderer*>& overlays) {
    // The three vectors grow together, so one index names an object, its tail and its overlay; the
    // draw methods rely on that.
    objects.clear();
    renderers.clear();
    overlays.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Sustain");
        object->SetActive(false);
        object->transform()->SetParent(transform(), false);
        // Turned flat by 90 degrees, so the sprite's height, which SetTail sets to the tail
        // length, runs along the highway.
        object->transform()->SetLocalEulerAngles({90, 0, 0});
        object->SetTag(TrackFadeMaterials::NoteLayerTag);
        auto* first = object->AddComponent<engine::SpriteRenderer>();
        first->sortingOrder = -1000;
        first->size = size;
        engine::GameObject* overlayObject = engine::GameObject::Create("Overlay");
        overlayObject->transform()->SetParent(object->transform(), false);
        overlayObject->transform()->SetLocalPosition({0, 0, -0.001f});
        overlayObject->SetTag(TrackFadeMaterials::NoteLayerTag);
        auto* overlay = overlayObject->AddComponent<engine::SpriteRenderer>();
        overlay->sortingOrder = -999;
        overlay->size = overlaySize;
        overlay->sprite = sustains[HeldOpenOverlay];
        for (engine::SpriteRenderer* renderer : {first, overlay}) {
            if (sustainMaterial) renderer->sharedMaterial = sustainMaterial;
        }
        objects.push_back(object);
        renderers.push_back(first);
        overlays.push_back(overlay);
    }
}

void GuitarNoteRenderer::ApplyAltTapLook() {
    if (profile && profile->IsGHLController()) return;
    const bool alt = profile && profile->altTaps.GetBoolValue();
    for (engine::GameObject* object : poolObjects) {
        // The null test skips pool objects that carry another kind of container.
        if (auto* container = object->GetComponent<NoteContainer>()) container->altTaps = alt;
    }
}

bool GuitarNoteRenderer::StarPowerLook() const { return starPowerLook && starPowerLook(); }

float GuitarNoteRenderer::WhammyRow() const {
    return whammyTexture ? static_cast<float>(whammyTexture->column()) / WhammyTextureRenderer::Columns : 0.0f;
}

void GuitarNoteRenderer::RewindOnClockBack() {
    // A rewind brings passed notes back onto the highway.
    const double now = NoteTime();
    // A clock standing still isn't a rewind: equal times keep the index.
    if (now < lastTime_) firstActiveIndex = 0;
    lastTime_ = now;
}

void GuitarNoteRenderer::Update() {
    if (notes == nullptr) return;
    RewindOnClockBack();
    const bool isPaused = IsPaused();
    if (!isPaused) scrollDistance += engine::Time::deltaTime() * noteSpeed;
    // Easing comes before the held tails write new values with SetWhammy, and its step follows the
    // frame time: a frame of 0.01 s gives 0.2.
    if (whammyTexture) whammyTexture->EaseLaneValues(20.0f * engine::Time::deltaTime());
    sustainsUsed = openSustainsUsed = 0;
    if (poolSize > 0) {
        ScanNotes(false, true, [this](Note& note, float depth) {
            // A hit note is gone; a sustaining one is drawn from the held list below, so drawing
            // it here too would double its tail.
            if (note.hit && !note.missed) return;
            if (note.sustaining) return;
            if (!note.hit && !note.missed) DrawNoteHeads(note, depth);
            if (note.length > 0) DrawSustain(note, depth);
        });
    } else {
        // With no note pool, heads and waiting tails are left out, but held tails are still drawn.
        UpdateVisibleWindow();
    }
    const std::vector<Note*>& held = basePlayer ? basePlayer->heldSustains : heldSustains;
    for (const Note* note : held) DrawHeldSustain(*note, {0, TailLift, strikeLinePosition + 0.09f});
    // Hiding has to follow all the drawing, since the counters are final only now.
    HideUnusedNotes();
    HideObjectsFrom(sustainObjects, sustainsUsed);
    HideObjectsFrom(openSustainObjects, openSustainsUsed);
}

void GuitarNoteRenderer::DrawNoteHeads(const Note& note, float depth) {
    const bool look = StarPowerLook();
    for (std::uint32_t bits = note.mask; bits != 0; bits &= bits - 1) {
        if (notesUsed >= poolSize) return;
        const int lane = std::countr_zero(bits);
        glm::vec3 position = GetLanePosition(lane, depth);
        // The draw is repeated for each head in each frame, so a displaced head normally jumps
        // back in the next one.
        if (chaosMode() && engine::Random::Range(0, 33) == 23) {
            position.x = firstNoteXPos + laneSpacing * static_cast<float>(engine::Random::Range(0, 5));
            position.z = engine::Random::Range(nearPosition, farPosition);
        } else if (note.mask == OpenMask) {
            position.x = 0;
        }
        ShowNextNote(position, lane, note, look, false);
    }
}

void GuitarNoteRenderer::SetTail(engine::SpriteRenderer& renderer, float length, const glm::vec4* sustainProperties,
                                 const glm::vec4* uv) {
    // The width stays, or becomes 0.1 where no size was set; a negative length is drawn as 0.
    renderer.size = glm::vec2(renderer.size ? renderer.size->x : 0.1f, std::max(length, 0.0f));
    // One block serves all tails, so it is loaded from this renderer first; a null argument leaves
    // that vector unwritten.
    renderer.GetPropertyBlock(propertyBlock_);
    propertyBlock_.SetFloat(TailLengthName(), length);
    if (sustainProperties) propertyBlock_.SetVector(SustainPropertiesName(), *sustainProperties);
    if (uv) propertyBlock_.SetVector(UVPropertiesName(), *uv);
    renderer.SetPropertyBlock(propertyBlock_);
}

void GuitarNoteRenderer::DrawSustain(const Note& note, float depth) {
    // A tail whose note has passed the near limit starts there and is shortened by as much.
    const float start = std::max(depth, nearPosition);
    // With the near limit at -1, depth -3, length 2 and speed 5, the tail starts at -1 and is -2 +
    // 10 = 8 long, ending at 7 as the full one would. Once all of it has passed, the result is
    // negative and SetTail gives it size 0.
    const float tail = std::min(depth - nearPosition, 0.0f) + note.length * noteSpeed;
    const bool look = StarPowerLook();
    const float row = WhammyRow();
    for (std::uint32_t bits = note.mask; bits != 0; bits &= bits - 1) {
        const int lane = std::countr_zero(bits);
        if (note.mask == OpenMask) {
            if (openSustainsUsed >= openSustainPoolSize) return;
            const auto i = static_cast<std::size_t>(openSustainsUsed++);
            engine::SpriteRenderer& first = *openSustainRenderers[i];
            // This slot may have shown a held tail last frame, overlay included.
            openSustainOverlayRenderers[i]->SetEnabled(false);
            openSustainObjects[i]->SetActive(!hideNotes);
            openSustainObjects[i]->transform()->SetLocalPosition({0, TailLift, start});
            first.color = note.missed ? engine::Color(0.5f, 0.5f, 0.5f, 1) : look ? palette->guitarSustainSpActive : palette->guitarSustainOpen;
            first.sprite = sustains[Open];
            // An open tail not being held stays straight (no whammy slot).
            const glm::vec4 properties{-1, tail, scrollDistance, row};
            SetTail(first, tail, &properties, &openTailUV);
        } else {
            if (sustainsUsed >= sustainPoolSize) return;
            const auto i = static_cast<std::size_t>(sustainsUsed++);
            engine::SpriteRenderer& first = *sustainRenderers[i];
            first.SetEnabled(true);
            sustainOverlayRenderers[i]->SetEnabled(false);
            sustainObjects[i]->SetActive(!hideNotes);
            sustainObjects[i]->transform()->SetLocalPosition(GetLanePosition(lane, start) + glm::vec3(0, TailLift, 0));
            if (note.missed) {
                // White, so the missed sprite shows in its own colours.
                first.color = engine::Color(1);
                first.sprite = sustains[Missed];
            } else {
                first.color = look ? palette->guitarSustainSpActive : palette->guitarSustainColors[static_cast<std::size_t>(lane)];
                first.sprite = sustains[note.IsTap() ? Tap : Normal];
            }
            SetTail(first, tail, nullptr, nullptr);
        }
    }
}

float GuitarNoteRenderer::HeldTailLength(const Note& note) const {
    // Paused, the rest is worked out from the note's end: time 10, length 4 and clock 12.5 leave
    // 1.5, which at speed 6 is 9 units. Running, note.length itself is taken as what is left. The
    // sum is done in double to keep small differences at large times.
    const float left = IsPaused() ? static_cast<float>(static_cast<double>(note.time) + note.length - NoteTime())
                                  : note.length;
    return std::max(left, 0.0f) * noteSpeed;
}

void GuitarNoteRenderer::DrawHeldSustain(const Note& note, const glm::vec3& position) {
    const float length = HeldTailLength(note);
    const bool look = StarPowerLook();
    const float whammy = whammyValue ? whammyValue() : 0.0f;
    const bool whammyActive = whammyActivity && whammyActivity() > 0;
    const float row = WhammyRow();
    for (std::uint32_t bits = note.mask; bits != 0; bits &= bits - 1) {
        const int lane = std::countr_zero(bits);
        const bool open = lane == 6;
        int& used = open ? openSustainsUsed : sustainsUsed;
        // Skips rather than returns, as the other pool may still have room.
        if (used >= (open ? openSustainPoolSize : sustainPoolSize)) continue;
        const auto i = static_cast<std::size_t>(used++);
        engine::GameObject* object = (open ? openSustainObjects : sustainObjects)[i];
        engine::SpriteRenderer& first = *(open ? openSustainRenderers : sustainRenderers)[i];
        engine::SpriteRenderer& overlay = *(open ? openSustainOverlayRenderers : sustainOverlayRenderers)[i];
        object->SetActive(!hideNotes);
        first.SetEnabled(true);
        overlay.SetEnabled(true);
        // An open tail takes the caller's position whole; a fretted one only its y and z.
        object->transform()->SetLocalPosition(open ? position : glm::vec3(GetLanePosition(lane, position.z).x, position.y, position.z));
        first.sprite = sustains[open ? Open : Held];
        engine::Color color = open ? palette->guitarSustainOpen : palette->guitarSustainColors[static_cast<std::size_t>(lane)];
        // The star-power look wins, then a phrase note being whammied, then the lane colour.
        if (look) {
            color = palette->guitarSustainSpActive;
        } else if (note.IsStarPower() && whammyActive) {
            color = palette->guitarSustainSpPhrase;
        }
        first.color = overlay.color = color;
        const int slot = WhammyTextureRenderer::SlotIndex(open ? WhammyTextureRenderer::FiveFretOpenLane : lane, playerIndex);
        if (whammyTexture) whammyTexture->SetWhammy(slot, gamepadMode ? std::fabs(whammy) : whammy);
        // Without a whammy texture (slot -1) the tail stays straight.
        const glm::vec4 properties{whammyTexture ? static_cast<float>(slot) : -1.0f, length, scrollDistance, row};
        SetTail(overlay, length, &properties, open ? &openHeldUV : &heldTailUV);
        // The lower layer of an open tail gets the same properties as its overlay, so the two bend
        // together; a fretted one gets its length alone.
        SetTail(first, length, open ? &properties : nullptr, open ? &openTailUV : nullptr);
    }
}

}  // namespace zanvel
