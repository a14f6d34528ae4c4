/*
 * Builds pooled note objects out of stacked sprite layers and dresses them for whichever note they
 * currently stand for. FromAtlas gathers the sprites, Create hangs the layers on an object and
 * points it at that set, and Show repaints it on each use. Show first clears what the previous
 * note left, then hands over to ShowOpen or ShowFretted, which fill in the layers their note
 * needs. The sprite set is held by address, so it has to outlive the objects; the palette must be
 * set before Show.
 */
#include "highway/GHLNoteContainer.h"

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "highway/NoteLayers.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

// Works on a copy, so the palette entry passed in keeps its alpha; 1.0 comes back as 0.7.
engine::Color Faded(engine::Color color) {
    color.a *= 0.7f;
    return color;
}

}  // namespace

SixFretNoteSprites SixFretNoteSprites::FromAtlas(const SpriteAtlas& atlas) {
    SixFretNoteSprites s;
    s.spBolt = atlas.Get("ghlSpBolt");
    s.whiteBody = atlas.Get("ghlWhiteBody");
    s.blackBody = atlas.Get("ghlBlackBody");
    s.bothBody = atlas.Get("ghlBothBody");
    s.blackOverlay = atlas.Get("ghlBlackOverlay");
    s.whiteOverlay = atlas.Get("ghlWhiteOverlay");
    s.bothOverlayLefty = atlas.Get("ghlBothOverlayLefty");
    s.bothOverlay = atlas.Get("ghlBothOverlay");
    s.whiteTapOverlay = atlas.Get("ghlWhiteTapOverlay");
    s.blackTapOverlay = atlas.Get("ghlBlackTapOverlay");
    s.bothTapMark = atlas.Get("ghlBothTapMark");
    s.bothTapOverlayLefty = atlas.Get("ghlBothTapOverlayLefty");
    s.bothTapOverlay = atlas.Get("ghlBothTapOverlay");
    s.blackHopoMark = atlas.Get("ghlBlackHopoMark");
    s.whiteHopoMark = atlas.Get("ghlWhiteHopoMark");
    s.bothHopoMark = atlas.Get("ghlBothHopoMark");
    s.blackSpRim = atlas.Get("ghlBlackSpRim");
    s.whiteSpRim = atlas.Get("ghlWhiteSpRim");
    s.bothSpRim = atlas.Get("ghlBothSpRim");
    s.openBolt = atlas.Get("ghlOpenBolt");
    s.openBody = atlas.Get("ghlOpenBody");
    s.openHopoMark = atlas.Get("ghlOpenHopoMark");
    s.openTapMark = atlas.Get("ghlOpenTapMark");
    s.openSpBody = atlas.Get("ghlOpenSpBody");
    return s;
}

engine::GameObject* GHLNoteContainer::Create(const SixFretNoteSprites& sprites, float pitch) {
    engine::GameObject* object = engine::GameObject::Create("Six-Fret Note");
    auto* container = object->AddComponent<GHLNoteContainer>();
    container->sprites = &sprites;
    container->body = NoteLayers::Add(object, "Body", pitch);
    container->body2 = NoteLayers::Add(object, "Body2", pitch);
    container->overlay = NoteLayers::Add(object, "Overlay", pitch);
    container->hopo = NoteLayers::Add(object, "HOPO", pitch);
    container->spRim = NoteLayers::Add(object, "SP_Rim", pitch);
    container->spBolt = NoteLayers::Add(object, "SP_Bolt", pitch);
    return object;
}

void GHLNoteContainer::Reset() {
    // Show leaves these two flips alone, so they stay on the object through later notes.
    body->flipX = true;
    body->flipY = true;
}

void GHLNoteContainer::Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool lefty) {
    transform()->SetLocalPosition(position);
    spBolt->color = body->color = engine::Color(1);
    spRim->color = rimColor;
    hopo->color = hopoColor;
    // Orders 0 to 4 stack body, overlay, mark, rim and bolt, with the bolt on top.
    body->sortingOrder = 0;
    overlay->sortingOrder = 1;
    hopo->sortingOrder = 2;
    spRim->sortingOrder = 3;
    spBolt->sortingOrder = 4;
    // Without this, a plain note reusing an object that last showed a HOPO would still wear its
    // mark. The body isn't in the list.
    for (engine::SpriteRenderer* layer : {body2, overlay, spRim, hopo, spBolt}) layer->sprite.reset();
    // The whole mask has to equal 64; a fret bit beside it sends the note to ShowFretted.
    if (note.mask == OpenMask) {
        ShowOpen(note, starPowerLook);
    } else {
        ShowFretted(lane, note, starPowerLook, lefty);
    }
}

void GHLNoteContainer::ShowFretted(int column, const Note& note, bool starPowerLook, bool lefty) {
    if (column < 0 || column > 2) return;
    const auto c = static_cast<std::size_t>(column);
    // Black is bit c and white bit c + 3, and the colour tables are indexed the same way: column 1
    // tests masks 2 and 16 and reads entries 1 and 4.
    const std::size_t w = c + 3;
    const auto& noteColors = palette->sixFretNoteColors;
    const auto& tapColors = palette->sixFretTapColors;
    const bool black = (note.mask & (1u << c)) != 0;
    const bool white = (note.mask & (1u << w)) != 0;
    const bool phrase = note.IsStarPower();
    if (black && white) {
        // Tap is asked first, so it wins should a note answer yes to both.
        if (note.IsTap()) {
            hopo->sprite = sprites->bothTapMark;
            hopo->color = tapColors[w];
        } else if (note.IsHopo()) {
            hopo->sprite = sprites->bothHopoMark;
            hopo->color = palette->sixFretGuitarNoteHOPO;
        }
        if (starPowerLook) {
            spRim->sprite = sprites->bothSpRim;
            spRim->color = palette->sixFretGuitarNoteSpActive;
        }
        if (phrase) {
            spBolt->sprite = sprites->spBolt;
            spBolt->color = starPowerLook ? palette->sixFretGuitarNoteSpPhraseActive : palette->sixFretGuitarNoteSpPhrase;
        }
        body->sprite = sprites->bothBody;
        overlay->sprite = lefty ? sprites->bothOverlayLefty : sprites->bothOverlay;
        body->color = noteColors[c];
        if (note.IsTap()) {
            // The plain overlay moves to body2 before the tap overlay replaces it; the other way
            // round, both layers would get the tap sprite.
            body2->sprite = overlay->sprite;
            body2->color = tapColors[w];
            overlay->sprite = lefty ? sprites->bothTapOverlayLefty : sprites->bothTapOverlay;
            overlay->color = Faded(tapColors[w]);
        } else {
            overlay->color = noteColors[w];
        }
        return;
    }
    if (!black && !white) return;
    // One row: its own colour on the body, the other row's on the overlay.
    const std::size_t own = black ? c : w;
    // A white note in column 2 has own = 5 and other = 2; a black one there has the reverse.
    const std::size_t other = black ? w : c;
    // Here the mark layer is for HOPOs; a tap shows through body2 and the faded overlay further
    // down.
    if (note.IsHopo()) {
        hopo->sprite = black ? sprites->blackHopoMark : sprites->whiteHopoMark;
        hopo->color = palette->sixFretGuitarNoteHOPO;
    }
    if (starPowerLook) {
        spRim->sprite = black ? sprites->blackSpRim : sprites->whiteSpRim;
        spRim->color = palette->sixFretGuitarNoteSpActive;
    }
    if (phrase) {
        spBolt->sprite = sprites->spBolt;
        // The && binds tighter than the ?:, so a black note's bolt keeps the phrase colour even
        // under the star-power look, while a white one's changes.
        spBolt->color = !black && starPowerLook ? palette->sixFretGuitarNoteSpPhraseActive : palette->sixFretGuitarNoteSpPhrase;
    }
    body->sprite = black ? sprites->blackBody : sprites->whiteBody;
    overlay->sprite = black ? sprites->blackOverlay : sprites->whiteOverlay;
    body->color = noteColors[own];
    if (note.IsTap()) {
        body2->sprite = overlay->sprite;
        body2->color = noteColors[other];
        overlay->sprite = black ? sprites->blackTapOverlay : sprites->whiteTapOverlay;
        overlay->color = Faded(tapColors[other]);
    } else {
        overlay->color = noteColors[other];
    }
}

void GHLNoteContainer::ShowOpen(const Note& note, bool starPowerLook) {
    if (note.IsTap()) {
        hopo->sprite = sprites->openTapMark;
        hopo->color = palette->sixFretGuitarNoteTapOpen;
    } else if (note.IsHopo()) {
        hopo->sprite = sprites->openHopoMark;
        hopo->color = palette->sixFretGuitarNoteHOPO;
    }
    // An open note sets no rim; the star-power look swaps the whole body instead, and the colour
    // tells a phrase note from the others.
    if (starPowerLook) {
        body->sprite = sprites->openSpBody;
        body->color = note.IsStarPower() ? palette->sixFretGuitarNoteSpPhraseActive : palette->sixFretGuitarNoteSpActive;
    } else {
        body->sprite = sprites->openBody;
        body->color = palette->sixFretGuitarNoteOpen;
    }
    if (note.IsStarPower()) {
        spBolt->sprite = sprites->openBolt;
        spBolt->color = palette->sixFretGuitarNoteSpPhrase;
    }
}

}  // namespace zanvel
