/*
 * Turns note masks into pad animation. Input and hits arrive by separate paths: ShowHeldFrets
 * presses pads as the held mask changes, and ShowNoteHit plays the flames, bursts and star power
 * effects of a note. Both mirror the mask first and then reduce it to four lanes, one bit for each
 * pad, so the effect lists are indexed by position on the neck. A null entry in a list is skipped.
 */
#include "highway/DrumsNeckController.h"

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "highway/FretAnimator.h"
#include "highway/OpenHitAnimator.h"
#include "highway/SpriteFrameAnimator.h"
#include "render/ParticleSystem.h"
#include "shell/GameSettings.h"

namespace zanvel {

std::uint16_t DrumsNeckController::MirrorMask(std::uint16_t mask) {
    // Pad by pad, so that a held chord of several pads mirrors too.
    static constexpr std::uint16_t Pads[][2] = {{1, 8}, {2, 4}, {4, 2}, {8, 1}, {16, 32}, {32, 16}, {64, 1}, {128, 128}};
    // Collected in a separate value, so a bit already swapped is not swapped back: 1 | 2 gives 8 |
    // 4. Bits outside the table are dropped, and mirroring twice need not restore the mask, as 64
    // goes to 1 and then to 8.
    std::uint16_t mirrored = 0;
    for (const auto& [from, to] : Pads) {
        if ((mask & from) != 0) mirrored = static_cast<std::uint16_t>(mirrored | to);
    }
    return mirrored;
}

void DrumsNeckController::Awake() {
    if (SettingOn(GameSettings::particles)) return;
    for (auto* list : {&noteParticles, &accentParticles}) {
        for (engine::ParticleSystem* particles : *list) {
            if (particles) particles->emitting = false;
        }
    }
}

void DrumsNeckController::Start() {
    // Without a palette the animators keep their own colours.
    if (!palette) return;
    if (openHitAnimator) {
        openHitAnimator->normalColor = palette->strikerHitFlameKick;
        openHitAnimator->starPowerColor = palette->strikerHitFlameSpActive;
    }
    for (auto* list : {&hitFlameAnimators, &ghostFlameAnimators, &accentFlameAnimators}) {
        for (SpriteFrameAnimator* flame : *list) {
            if (!flame) continue;
            flame->normalColor = palette->strikerHitFlame;
            flame->starPowerColor = palette->strikerHitFlameSpActive;
        }
    }
    spParticleGradient = palette->strikerHitParticleSpActive;
    particleGradient = palette->strikerHitParticle;
    for (engine::ParticleSystem* particles : noteParticles) SetParticleColor(particles, particleGradient);
}

void DrumsNeckController::ShowHeldFrets(std::uint16_t value) {
    const std::uint16_t mask = Mirrored(value);
    // The stored mask is the mirrored one. Since an equal mask does nothing, the same pad springs
    // again only after a different mask, such as 0, has come in between.
    if (mask == heldPadMask) return;
    if ((mask & KickMask) != 0) {
        for (BaseFretAnimator* pad : frets) {
            if (pad) pad->Hit(false, true);
        }
    }
    const std::uint16_t lanes = PadLanes(mask);
    for (int pad = 0; pad < PadCount; ++pad) {
        if ((lanes & (1u << pad)) == 0) continue;
        if (BaseFretAnimator* fret = At(frets, pad)) {
            fret->Press();
            StartRoutine(ReleaseLater(pad));
        }
    }
    heldPadMask = mask;
}

// Runs by time alone: the pad comes up after 0.033 s even if it is still in the held mask.
engine::Routine DrumsNeckController::ReleaseLater(int pad) {
    co_await engine::WaitForSeconds{ReleaseDelaySeconds};
    if (BaseFretAnimator* fret = At(frets, pad)) fret->Release();
}

void DrumsNeckController::ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) {
    if (completesSpPhrase) {
        for (const Note* member : NoteChordIterator(const_cast<Note*>(&note))) {
            const std::uint16_t mask = Mirrored(member->mask);
            // Starts at 4, the kick's place in the lightning list.
            int index = PadCount;
            if (mask == KickMask) {
                index = PadCount;
            } else {
                // Cymbal bits move down three to their lane: 32 >> 3 is 4, the bit of pad 2. Only
                // the lowest pad of each chord member flashes.
                const std::uint16_t pads = (mask & 0x70) != 0 ? static_cast<std::uint16_t>(mask >> 3) : mask;
                for (int pad = 0; pad < PadCount; ++pad) {
                    if ((pads & (1u << pad)) == 0) continue;
                    if (SpriteFrameAnimator* flash = At(spPhraseFlashAnimators, pad)) flash->Play();
                    index = pad;
                    break;
                }
            }
            if (SpriteFrameAnimator* lightning = At(lightningAnimators, index)) lightning->Play();
        }
    }
    const bool flames = SettingOn(GameSettings::flames);
    const std::uint16_t mask = Mirrored(note.mask);
    // A lone kick ends here; it bounces the whole kit and has no pad effects.
    if (mask == KickMask) {
        if (flames && !padsHidden && openHitAnimator) openHitAnimator->StartHit(false);
        for (BaseFretAnimator* pad : frets) {
            if (pad) pad->Hit(false, true);
        }
        return;
    }
    const std::uint16_t lanes = PadLanes(mask);
    for (int pad = 0; pad < PadCount; ++pad) {
        if ((lanes & (1u << pad)) == 0) continue;
        if (BaseFretAnimator* fret = At(frets, pad)) fret->Hit(false, false);
        // The setting covers the particle bursts as well, as they come after this line.
        if (!flames) continue;
        SpriteFrameAnimator* flame = At(hitFlameAnimators, pad);
        // An accent or ghost note gets its own flame only if dynamicsHit is set; otherwise the
        // ordinary one plays.
        if (note.dynamicsHit && note.IsAccent()) {
            flame = At(accentFlameAnimators, pad);
            if (engine::ParticleSystem* accent = At(accentParticles, pad)) accent->Play();
        } else if (note.dynamicsHit && note.IsGhost()) {
            flame = At(ghostFlameAnimators, pad);
        }
        if (flame) flame->PlayWithColor(spLook);
        if (engine::ParticleSystem* burst = At(noteParticles, pad)) {
            // Set before each burst, because the same emitter serves both looks.
            SetParticleColor(burst, spLook ? spParticleGradient : particleGradient);
            burst->Play();
        }
    }
}

void DrumsNeckController::HideFrets() {
    for (int pad = 0; pad < PadCount; ++pad) {
        Deactivate(At(frets, pad));
        Deactivate(At(spPhraseFlashAnimators, pad));
        Deactivate(At(noteParticles, pad));
        Deactivate(At(accentParticles, pad));
        Deactivate(At(hitFlameAnimators, pad));
        Deactivate(At(lightningAnimators, pad));
        Deactivate(At(ghostFlameAnimators, pad));
        Deactivate(At(accentFlameAnimators, pad));
    }
    // The kick flame is not deactivated above; this flag keeps it from starting.
    padsHidden = true;
}

engine::Routine DrumsNeckController::SweepFretsRoutine() {
    // A null pad still takes its 0.1 s step.
    for (size_t i = 0; i < frets.size(); ++i) {
        if (frets[i]) frets[i]->Hit(false, false);
        co_await engine::WaitForSeconds{SweepStepSeconds};
    }
}

}  // namespace zanvel
