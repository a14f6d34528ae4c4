/*
 * Builds five-fret note objects and gives them the look of whichever note they stand for at the
 * moment. Create adds the layers once; Show then places the object and hands over to ShowFretted
 * or ShowOpen, which pick sprites from the shared set, colours from the palette and frames from
 * NoteAnimator's counters. Because an object is reused for different notes, both paths set every
 * layer's sprite, colour and order, so nothing of the previous look remains. The palette must be
 * set before the first Show.
 */
#include "highway/NoteContainer.h"

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "highway/BaseNoteRenderer.h"
#include "highway/HighwaySprites.h"
#include "highway/NoteAnimator.h"
#include "highway/NoteLayers.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

// Compared with the whole mask, so a note with this bit and others beside it takes the fretted
// path.
constexpr std::uint16_t OpenMask = 64;

std::vector<engine::Sprite> LoadFrames(const SpriteAtlas& atlas, const char* list) {
    return NoteLayers::LoadFrames(atlas, HighwaySprites::FiveFretNoteFrames, list);
}

}  // namespace

FiveFretNoteSprites FiveFretNoteSprites::FromAtlas(const SpriteAtlas& atlas) {
    FiveFretNoteSprites s;
    s.strumHead = atlas.Get("strumHead");
    s.altTapHead = atlas.Get("altTapHead");
    s.hopoHead = atlas.Get("hopoHead");
    s.body = atlas.Get("body");
    s.tapBody = atlas.Get("tapBody");
    s.spStrumHead = atlas.Get("spStrumHead");
    s.spAltTapHead = atlas.Get("spAltTapHead");
    s.spHopoHead = atlas.Get("spHopoHead");
    s.openBody = atlas.Get("openBody");
    s.openHead = atlas.Get("openHead");
    s.openHopoMark = atlas.Get("openHopoMark");
    // Unlike the single sprites, a list name that is not registered gives an empty list instead of
    // an exception. FrameAt needs at least one frame in each.
    s.animFrames = LoadFrames(atlas, "animFrames");
    s.openAnimFrames = LoadFrames(atlas, "openAnimFrames");
    s.spBodyFrames = LoadFrames(atlas, "spBodyFrames");
    s.spOpenAnimFrames = LoadFrames(atlas, "spOpenAnimFrames");
    s.spTapBodyFrames = LoadFrames(atlas, "spTapBodyFrames");
    s.spAnimFrames = LoadFrames(atlas, "spAnimFrames");
    return s;
}

// The object keeps a pointer to the sprite set, so the set must outlive every note made from it.
// The palette and altTaps are left for the caller to set.
engine::GameObject* NoteContainer::Create(const FiveFretNoteSprites& sprites, float pitch) {
    engine::GameObject* object = engine::GameObject::Create("Note");
    auto* container = object->AddComponent<NoteContainer>();
    container->sprites = &sprites;
    container->head = NoteLayers::Add(object, "Head", pitch);
    container->body = NoteLayers::Add(object, "Body", pitch);
    container->anim = NoteLayers::Add(object, "Anim", pitch);
    container->openHopo = NoteLayers::Add(object, "Open_HOPO", pitch);
    return object;
}

void NoteContainer::Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool) {
    transform()->SetLocalPosition(position);
    // The draw is made on each call, so in this mode a note can change between its fretted and
    // open look from one frame to the next. With the mode off, no random number is used up.
    const bool chaosOpen = BaseNoteRenderer::chaosMode() && engine::Random::Range(0, 40) == 10;
    if (note.mask == OpenMask || chaosOpen) {
        ShowOpen(note, starPowerLook);
    } else {
        ShowFretted(lane, note, starPowerLook);
    }
}

void NoteContainer::ShowFretted(int lane, const Note& note, bool starPowerLook) {
    // The palette's lane arrays hold the five lanes and open; a lane outside them draws as lane 0.
    const auto index = static_cast<std::size_t>(lane < 0 || lane > 5 ? 0 : lane);
    // The cap lies over the highlight, and the highlight over the body.
    head->sortingOrder = 0;
    anim->sortingOrder = -1;
    body->sortingOrder = -2;
    engine::Color bodyColor = palette->guitarNoteColors[index];
    if (note.IsStarPower()) {
        // HOPO is tested before tap. A tap gets its own cap only with altTaps on; otherwise it
        // shares the strum cap and differs by its body.
        head->sprite = note.IsHopo() ? sprites->spHopoHead : note.IsTap() && altTaps ? sprites->spAltTapHead : sprites->spStrumHead;
        body->sprite = NoteLayers::FrameAt(note.IsTap() ? sprites->spTapBodyFrames : sprites->spBodyFrames, NoteAnimator::starFrame);
        anim->sprite = NoteLayers::FrameAt(sprites->spAnimFrames, NoteAnimator::starFrame);
        anim->color = starPowerLook ? palette->guitarNoteAnimSpPhraseActive : palette->guitarNoteAnimSpPhrase;
        // Without the star-power look, a phrase note keeps its lane colour on the body; only its
        // sprites and highlight mark it.
        if (starPowerLook) bodyColor = palette->guitarNoteSpPhraseActive;
    } else {
        if (note.IsTap()) {
            body->sprite = sprites->tapBody;
            // Taps have no highlight, so the frame left by an earlier note must be cleared.
            anim->sprite.reset();
            head->sprite = altTaps ? sprites->altTapHead : sprites->strumHead;
        } else {
            body->sprite = sprites->body;
            anim->sprite = NoteLayers::FrameAt(sprites->animFrames, NoteAnimator::noteFrame);
            head->sprite = note.IsHopo() ? sprites->hopoHead : sprites->strumHead;
        }
        anim->color = starPowerLook ? palette->guitarNoteAnimSpActive : palette->guitarNoteAnimColors[index];
        if (starPowerLook) bodyColor = palette->guitarNoteSpActive;
    }
    body->color = bodyColor;
    // White leaves the cap sprite untinted, undoing the tint ShowOpen puts on this layer.
    head->color = engine::Color(1);
    openHopo->sprite.reset();
}

// The tinting is the reverse of a fretted note: here the head carries the colour and the body
// starts out white.
void NoteContainer::ShowOpen(const Note& note, bool starPowerLook) {
    body->sprite = sprites->openBody;
    body->color = engine::Color(1);
    head->sprite = sprites->openHead;
    head->color = starPowerLook ? palette->guitarNoteSpActive : palette->guitarNoteOpen;
    body->sortingOrder = -3;
    head->sortingOrder = -2;
    anim->sortingOrder = -1;
    openHopo->sortingOrder = 0;
    if (note.IsStarPower()) {
        anim->sprite = NoteLayers::FrameAt(sprites->spOpenAnimFrames, NoteAnimator::starFrame);
        // Replaces the white body tint set above; the head keeps its own colour.
        body->color = anim->color = palette->guitarNoteSpPhrase;
    } else {
        anim->sprite = NoteLayers::FrameAt(sprites->openAnimFrames, NoteAnimator::noteFrame);
        anim->color = palette->guitarNoteAnimOpen;
    }
    // HOPOs and taps share one mark on open notes; a strummed one must clear it, since the object
    // may still carry it.
    if (note.IsHopoOrTap()) {
        openHopo->sprite = sprites->openHopoMark;
    } else {
        openHopo->sprite.reset();
    }
}

}  // namespace zanvel
