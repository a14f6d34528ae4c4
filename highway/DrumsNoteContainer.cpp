/*
 * Dresses one drum note object as a kick, cymbal or tom by filling four stacked sprite layers.
 * Show first clears the layers, then hands over to the method for the note's kind, which picks
 * sprites and colours, and last applies the ghost and activation changes on top. The frame number
 * comes from NoteAnimator::noteFrame, shared by all containers, so animated notes run in step, and
 * a note moves on a frame only when Show is called again. The sprites and the palette are held by
 * pointer and must be set before Show.
 */
#include "highway/DrumsNoteContainer.h"


#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/NoteAnimator.h"
#include "highway/NoteLayers.h"
#include "render/Renderer.h"
#include "render/SortingLayer.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

std::vector<engine::Sprite> LoadFrames(const SpriteAtlas& atlas, const char* list) {
    return NoteLayers::LoadFrames(atlas, HighwaySprites::DrumNoteFrames, list);
}

using NoteLayers::FrameAt;

// Doubles alpha too, so components can go above 1.
engine::Color Doubled(const engine::Color& c) { return {c.r * 2, c.g * 2, c.b * 2, c.a * 2}; }

// The entry of a per-pad colour array for a pad lane (0 to 3).
template <std::size_t N>
const engine::Color& PadColor(const std::array<engine::Color, N>& colors, int lane) {
    // A negative lane takes entry 0, and one past the end wraps round: with four colours lane 5
    // takes entry 1.
    return colors[static_cast<std::size_t>(lane < 0 ? 0 : lane) % N];
}

}  // namespace

// Resolves every name once, so notes are dressed from ready sprites without a lookup in the atlas.
DrumNoteSprites DrumNoteSprites::FromAtlas(const SpriteAtlas& atlas) {
    DrumNoteSprites s;
    s.tomHead = atlas.Get("tomHead");
    s.tomBody = atlas.Get("tomBody");
    s.tomGhostHead = atlas.Get("tomGhostHead");
    s.tomGhostBody = atlas.Get("tomGhostBody");
    s.spTomHead = atlas.Get("spTomHead");
    s.spTomGhostHead = atlas.Get("spTomGhostHead");
    s.squareHead = atlas.Get("squareHead");
    s.squareBody = atlas.Get("squareBody");
    s.squareGhostHead = atlas.Get("squareGhostHead");
    s.squareGhostBody = atlas.Get("squareGhostBody");
    s.cymHead = atlas.Get("cymHead");
    s.cymBody = atlas.Get("cymBody");
    s.cymGhostHead = atlas.Get("cymGhostHead");
    s.cymGhostBody = atlas.Get("cymGhostBody");
    s.kickHead = atlas.Get("kickHead");
    s.kickBody = atlas.Get("kickBody");
    s.tomAnimFrames = LoadFrames(atlas, "tomAnimFrames");
    s.tomAccentFrames = LoadFrames(atlas, "tomAccentFrames");
    s.spTomBodyFrames = LoadFrames(atlas, "spTomBodyFrames");
    s.spTomOverlayFrames = LoadFrames(atlas, "spTomOverlayFrames");
    s.squareAccentHeadFrames = LoadFrames(atlas, "squareAccentHeadFrames");
    s.squareAnimFrames = LoadFrames(atlas, "squareAnimFrames");
    s.cymAnimFrames = LoadFrames(atlas, "cymAnimFrames");
    s.cymAccentFrames = LoadFrames(atlas, "cymAccentFrames");
    s.spCymOverlayFrames = LoadFrames(atlas, "spCymOverlayFrames");
    s.kickAnimFrames = LoadFrames(atlas, "kickAnimFrames");
    s.spKickOverlayFrames = LoadFrames(atlas, "spKickOverlayFrames");
    return s;
}

engine::GameObject* DrumsNoteContainer::Create(const DrumNoteSprites& sprites, float pitch) {
    engine::GameObject* object = engine::GameObject::Create("Drum Note");
    auto* container = object->AddComponent<DrumsNoteContainer>();
    // Only the address is kept, so the sprite set must outlive the object.
    container->sprites = &sprites;
    container->sortingGroup = object->AddComponent<engine::SortingGroup>();
    container->head = NoteLayers::Add(object, "Head", pitch);
    container->body = NoteLayers::Add(object, "Body", pitch);
    container->anim = NoteLayers::Add(object, "Anim", pitch);
    container->overlay = NoteLayers::Add(object, "Overlay", pitch);
    container->kickLayerId = engine::SortingLayer::NameToID(HighwayTuning::SortingLayerKickOpen);
    container->notesLayerId = engine::SortingLayer::NameToID(HighwayTuning::SortingLayerNotes);
    return object;
}

// A higher order is drawn in front. The arguments run head, anim, body, overlay, which is not the
// order in which Create adds the layers.
void DrumsNoteContainer::SetOrders(int headOrder, int animOrder, int bodyOrder, int overlayOrder) {
    head->sortingOrder = headOrder;
    anim->sortingOrder = animOrder;
    body->sortingOrder = bodyOrder;
    overlay->sortingOrder = overlayOrder;
}

// Dynamics can be hidden as a whole; the note then takes its ordinary look and size.
bool DrumsNoteContainer::Ghost(const Note& note) const { return !dynamicsHidden && note.IsGhost(); }
bool DrumsNoteContainer::Accent(const Note& note) const { return !dynamicsHidden && note.IsAccent(); }

void DrumsNoteContainer::Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool) {
    transform()->SetLocalPosition(position);
    // The methods below set only the layers they use, so anything left from the note shown before
    // would stay visible: a ghost tom, for one, sets no anim sprite.
    for (engine::SpriteRenderer* layer : {head, body, anim, overlay}) {
        layer->sprite.reset();
        layer->color = engine::Color(1);
    }
    transform()->SetLocalScale(baseScale);
    if (lane == KickLane) {
        ShowKick(note, starPowerLook);
        // A kick is finished here and takes no part in the ghost and activation steps.
        return;
    }
    if (sortingGroup) sortingGroup->sortingLayerID = notesLayerId;
    SetOrders(0, -1, -2, -3);
    // The pad type, not the lane, decides between tom and cymbal, since both can share a lane.
    if (!note.HasTomPad()) {
        ShowCymbal(lane, note, starPowerLook);
    } else if (squareToms) {
        ShowSquareTom(lane, note, starPowerLook);
    } else {
        ShowPlainTom(lane, note, starPowerLook);
    }
    // Has to follow the methods above, which assign whole colours and would overwrite these
    // alphas. A star power ghost gets 0.75 on all layers but its head, any other ghost 1.
    if (Ghost(note)) {
        transform()->SetLocalScale(baseScale * 0.85f);
        head->color.a = 0.85f;
        const float alpha = note.IsStarPower() ? 0.75f : 1.0f;
        for (engine::SpriteRenderer* layer : {anim, body, overlay}) layer->color.a = alpha;
    }
    // Runs last so that it doubles the final colours: a star power ghost's body alpha of 0.75
    // becomes 1.5.
    if (activationLook && note.IsDrumActivation()) {
        body->color = Doubled(body->color);
        anim->color = Doubled(anim->color);
        // The head takes a doubled palette colour instead of its own, which also replaces the
        // ghost alpha set above.
        head->color = Doubled(note.HasTomPad() ? palette->drumNoteTomSpActive : palette->drumNoteCymSpActive);
    }
}

void DrumsNoteContainer::ShowKick(const Note& note, bool starPowerLook) {
    if (sortingGroup) sortingGroup->sortingLayerID = kickLayerId;
    SetOrders(0, -1, -2, 1);
    body->sprite = sprites->kickBody;
    head->sprite = sprites->kickHead;
    anim->sprite = FrameAt(sprites->kickAnimFrames, NoteAnimator::noteFrame);
    // Two separate questions pick the colours: whether the note belongs to a phrase and whether
    // the star power look is on. That gives four pairs for anim and body.
    const bool phrase = note.IsStarPower();
    if (phrase) {
        overlay->sprite = FrameAt(sprites->spKickOverlayFrames, NoteAnimator::noteFrame);
        overlay->color = palette->drumsNoteKickOverlaySpPhrase;
    }
    if (starPowerLook) {
        anim->color = phrase ? palette->drumNoteAnimKickSpPhraseActive : palette->drumNoteAnimKickSpActive;
        body->color = phrase ? palette->drumNoteKickSpPhraseActive : palette->drumNoteKickSpActive;
    } else {
        anim->color = phrase ? palette->drumNoteAnimKickSpPhrase : palette->drumNoteAnimKick;
        body->color = phrase ? palette->drumNoteKickSpPhrase : palette->drumNoteKick;
    }
}

void DrumsNoteContainer::ShowCymbal(int lane, const Note& note, bool starPowerLook) {
    // A star power cymbal uses the full sprites even for a ghost or accent; a ghost is still
    // shrunk by Show. Anim stays empty and the overlay carries the movement.
    if (note.IsStarPower()) {
        overlay->sortingOrder = 1;
        body->sprite = sprites->cymBody;
        head->sprite = sprites->cymHead;
        overlay->sprite = FrameAt(sprites->spCymOverlayFrames, NoteAnimator::noteFrame);
        overlay->color = starPowerLook ? palette->drumNoteAnimCymSpPhraseActive : palette->drumNoteAnimCymSpPhrase;
    } else {
        if (Ghost(note)) {
            head->sprite = sprites->cymGhostHead;
            body->sprite = sprites->cymGhostBody;
        } else {
            head->sprite = sprites->cymHead;
            body->sprite = sprites->cymBody;
            anim->sprite = FrameAt(sprites->cymAnimFrames, NoteAnimator::noteFrame);
        }
        // An accent keeps its usual layers and adds frames on the overlay; order 1 lifts it over
        // the head at 0.
        if (Accent(note)) {
            overlay->sprite = FrameAt(sprites->cymAccentFrames, NoteAnimator::noteFrame);
            overlay->sortingOrder = 1;
        }
    }
    if (starPowerLook) {
        body->color = palette->drumNoteCymSpActive;
        anim->color = palette->drumNoteAnimCymSpActive;
    } else {
        body->color = PadColor(palette->drumNoteCymColors, lane);
        anim->color = PadColor(palette->drumNoteAnimCymColors, lane);
    }
}

// Uses no overlay. Ghosts and accents leave anim empty; for an accent the head itself is animated.
void DrumsNoteContainer::ShowSquareTom(int lane, const Note& note, bool starPowerLook) {
    if (Ghost(note)) {
        body->sprite = sprites->squareGhostBody;
        head->sprite = sprites->squareGhostHead;
    } else if (Accent(note)) {
        body->sprite = sprites->squareBody;
        head->sprite = FrameAt(sprites->squareAccentHeadFrames, NoteAnimator::noteFrame);
    } else {
        body->sprite = sprites->squareBody;
        anim->sprite = FrameAt(sprites->squareAnimFrames, NoteAnimator::noteFrame);
        head->sprite = sprites->squareHead;
    }
    if (note.IsStarPower()) {
        body->color = anim->color = palette->drumNoteAnimTomSpPhraseActive;
        // On a star power note body and anim are coloured the same either way, so the head alone
        // shows whether the star power look is on.
        head->color = starPowerLook ? palette->drumNoteAnimTomSpPhraseActive : palette->drumNoteTomSpActive;
    } else if (starPowerLook) {
        anim->color = palette->drumNoteAnimTomSpPhraseActive;
        body->color = palette->drumNoteTomSpPhraseActive;
    } else {
        body->color = PadColor(palette->drumNoteTomColors, lane);
        anim->color = PadColor(palette->drumNoteAnimTomColors, lane);
    }
}

void DrumsNoteContainer::ShowPlainTom(int lane, const Note& note, bool starPowerLook) {
    if (note.IsStarPower()) {
        if (dynamicsHidden) {
            head->sprite = sprites->spTomHead;
        } else if (note.IsGhost()) {
            head->sprite = sprites->spTomGhostHead;
        } else if (note.IsAccent()) {
            // The accent frames go to the head, as the overlay is taken by the star power frames.
            head->sprite = FrameAt(sprites->tomAccentFrames, NoteAnimator::noteFrame);
        } else {
            head->sprite = sprites->spTomHead;
        }
        body->sprite = FrameAt(sprites->spTomBodyFrames, NoteAnimator::noteFrame);
        overlay->sprite = FrameAt(sprites->spTomOverlayFrames, NoteAnimator::noteFrame);
        // Same order as anim, which has no sprite in this branch, so the overlay lies between head
        // and body.
        overlay->sortingOrder = -1;
        if (starPowerLook) {
            overlay->color = palette->drumNoteAnimTomSpPhraseActive;
            body->color = palette->drumNoteTomSpPhraseActive;
        } else {
            overlay->color = palette->drumNoteAnimTomSpPhrase;
            // The body keeps its pad colour until the star power look is on; only the overlay
            // marks the phrase.
            body->color = PadColor(palette->drumNoteTomColors, lane);
        }
        return;
    }
    // A ghost gets no anim sprite, so the colour given to anim further down has no visible effect
    // on it.
    if (Ghost(note)) {
        body->sprite = sprites->tomGhostBody;
        head->sprite = sprites->tomGhostHead;
    } else {
        body->sprite = sprites->tomBody;
        anim->sprite = FrameAt(sprites->tomAnimFrames, NoteAnimator::noteFrame);
        head->sprite = sprites->tomHead;
    }
    if (Accent(note)) {
        overlay->sprite = FrameAt(sprites->tomAccentFrames, NoteAnimator::noteFrame);
        overlay->sortingOrder = 1;
    }
    if (starPowerLook) {
        body->color = palette->drumNoteTomSpActive;
        anim->color = palette->drumNoteAnimTomSpActive;
    } else {
        body->color = PadColor(palette->drumNoteTomColors, lane);
        anim->color = PadColor(palette->drumNoteAnimTomColors, lane);
    }
}

}  // namespace zanvel
