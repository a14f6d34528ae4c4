/*
 * Draws a six-fret player's notes frame by frame on top of the five-fret renderer's pools. Update
 * scans the notes, giving each a gem per column and, if it is long, a tail through DrawNote, then
 * adds the tails of held notes through DrawHeldTails and hides what was not used. Both draw steps
 * take tail slots from one pool by advancing sustainsUsed, so the counter is cleared before them
 * and the hiding comes last. Open notes use that same pool.
 */
#include "highway/GHLNoteRenderer.h"

#include <bit>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/WhammyTextureRenderer.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {
namespace {

// Tails lie a hair above the surface so that they never flicker into it.
constexpr float TailLift = 0.005f;

}  // namespace

// Black and white of a column share a lane; a combined mask such as 9 gives -1, since only single
// bits are listed.
int GHLNoteRenderer::GetLane(std::uint16_t mask) const {
    switch (mask) {
        case 1: case 8: return 0;
        case 2: case 16: return 1;
        case 4: case 32: return 2;
        case 64: return OpenColumn;
        default: return -1;
    }
}

engine::Color GHLNoteRenderer::GetLaneColor(std::uint16_t mask) const {
    if (!palette) return engine::Color(1);
    switch (mask) {
        case 1: return palette->sixFretGuitarNoteBlackLeft;
        case 2: return palette->sixFretGuitarNoteBlackMiddle;
        case 4: return palette->sixFretGuitarNoteBlackRight;
        case 8: return palette->sixFretGuitarNoteWhiteLeft;
        case 16: return palette->sixFretGuitarNoteWhiteMiddle;
        case 32: return palette->sixFretGuitarNoteWhiteRight;
        default: return engine::Color(1);
    }
}

void GHLNoteRenderer::Start() {
    if (!noteTemplate) {
        noteSprites_ = SixFretNoteSprites::FromAtlas(SpriteAtlas::Shared(HighwaySprites::Atlas));
        // This has to be set before the base Start, which installs the five-fret template when it
        // finds none. Each container keeps the address of noteSprites_, a member, so the renderer
        // must not be destroyed or moved while they are in use.
        noteTemplate = [this] { return GHLNoteContainer::Create(noteSprites_, HighwayTuning::noteTemplatePitch); };
    }
    GuitarNoteRenderer::Start();
    // Read after the base Start, which may take the profile from the player.
    lefty_ = profile && profile->leftyFlip.GetBoolValue();
}

float GHLNoteRenderer::ColumnX(const Note& note, int column) const {
    return note.mask == GHLNoteContainer::OpenMask || column == OpenColumn
               ? 0.0f : firstNoteXPos + laneSpacing * static_cast<float>(column);
}

void GHLNoteRenderer::Update() {
    if (notes == nullptr) return;
    RewindOnClockBack();
    if (!IsPaused()) scrollDistance += engine::Time::deltaTime() * noteSpeed;
    sustainsUsed = openSustainsUsed = 0;
    const bool look = StarPowerLook();
    if (poolSize > 0) {
        ScanNotes(true, true, [&](Note& note, float depth) {
            if (notesUsed < poolSize) DrawNote(note, depth, look, lefty_);
        });
    } else {
        UpdateVisibleWindow();
        notesUsed = 0;
    }
    const std::vector<Note*>& held = basePlayer ? basePlayer->heldSustains : heldSustains;
    // Held tails come second and get whatever slots the scan left over.
    for (const Note* note : held) DrawHeldTails(*note, look);
    HideUnusedNotes();
    HideObjectsFrom(sustainObjects, sustainsUsed);
}

void GHLNoteRenderer::DrawNote(const Note& note, float depth, bool look, bool lefty) {
    // A sustaining note is left to DrawHeldTails; one marked both hit and missed still gets its
    // tail below, but no gem.
    if ((note.hit && !note.missed) || note.sustaining) return;
    // Both rows fold onto one column bit: mask 9 gives 1, one gem for the pair; 17 gives 3,
    // columns 0 and 1; 64 gives 8, whose bit number 3 is OpenColumn.
    for (unsigned columns = ColumnSet(note.mask); columns != 0; columns &= columns - 1) {
        const int column = std::countr_zero(columns);
        const float x = ColumnX(note, column);
        if (!note.hit && !note.missed) ShowNextNote({x, 0, depth}, column, note, look, lefty);
        if (note.length <= 0 || sustainsUsed >= sustainPoolSize) continue;
        const auto i = static_cast<std::size_t>(sustainsUsed++);
        engine::SpriteRenderer& first = *sustainRenderers[i];
        first.SetEnabled(true);
        sustainOverlayRenderers[i]->SetEnabled(false);
        sustainObjects[i]->SetActive(!hideNotes);
        sustainObjects[i]->transform()->SetLocalPosition({x, TailLift, depth});
        // The slot may have served a held tail in an earlier frame, with order -27001, so the
        // orders are set again.
        first.sortingOrder = -100;
        sustainOverlayRenderers[i]->sortingOrder = 0;
        if (note.missed) {
            first.color = engine::Color(1);
            first.sprite = sustains[Missed];
        } else {
            // The table is indexed by column, with 3 for open, so it needs four entries.
            first.color = look ? palette->sixFretGuitarSustainSpActive : palette->sixFretSustainColors[static_cast<std::size_t>(column)];
            first.sprite = sustains[note.IsTap() ? Tap : Normal];
        }
        SetTail(first, note.length * noteSpeed, nullptr, nullptr);
    }
}

void GHLNoteRenderer::DrawHeldTails(const Note& note, bool look) {
    const float length = HeldTailLength(note);
    const float whammy = whammyValue ? whammyValue() : 0.0f;
    const bool whammyActive = whammyActivity && whammyActivity() > 0;
    const float row = WhammyRow();
    for (unsigned columns = ColumnSet(note.mask); columns != 0; columns &= columns - 1) {
        if (sustainsUsed >= sustainPoolSize) return;
        const int column = std::countr_zero(columns);
        const auto i = static_cast<std::size_t>(sustainsUsed++);
        engine::SpriteRenderer& first = *sustainRenderers[i];
        engine::SpriteRenderer& overlay = *sustainOverlayRenderers[i];
        first.sprite = sustains[Held];
        first.SetEnabled(true);
        overlay.SetEnabled(true);
        sustainObjects[i]->SetActive(true);
        sustainObjects[i]->transform()->SetLocalPosition({ColumnX(note, column), TailLift, strikeLinePosition});
        const bool spColor = look || (note.IsStarPower() && whammyActive);
        first.color = overlay.color = spColor ? palette->sixFretGuitarSustainSpActive
                                              : palette->sixFretSustainColors[static_cast<std::size_t>(column)];
        first.sortingOrder = -27001;
        overlay.sortingOrder = -27000;
        const bool open = note.mask == GHLNoteContainer::OpenMask;
        const int slot = WhammyTextureRenderer::SlotIndex(open ? WhammyTextureRenderer::SixFretOpenLane : column, playerIndex);
        // In gamepad mode the sign is dropped: -0.6 bends the tail as 0.6 does.
        if (whammyTexture) whammyTexture->SetWhammy(slot, gamepadMode ? std::fabs(whammy) : whammy);
        const glm::vec4 properties{whammyTexture ? static_cast<float>(slot) : -1.0f, length, scrollDistance, row};
        // The overlay receives the whammy slot and scroll values; the layer beneath takes only the
        // length.
        SetTail(overlay, length, &properties, &heldTailUV);
        SetTail(first, length, nullptr, nullptr);
    }
}

}  // namespace zanvel
