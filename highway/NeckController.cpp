/*
 * Starts, recolours and stops the effects at the strike line as notes are hit. The effects are
 * kept in lists indexed by lane, and bit i of a note or fret mask addresses entry i of each list;
 * entries may be null. Start hands out the palette's colours, ShowNoteHit starts the effects, and
 * EndSustain or EndAllSustains must follow to stop what a sustained note began. ApplyLeftyFlip
 * rearranges the lists and buttons once, so the lane code needs no flipped case.
 */
#include "highway/NeckController.h"

#include <algorithm>
#include <utility>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "highway/FretAnimator.h"
#include "highway/OpenHitAnimator.h"
#include "highway/SpriteFrameAnimator.h"
#include "render/ParticleSystem.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"

namespace zanvel {
// A setting that does not exist counts as on.
bool BaseNeckController::SettingOn(const StrikeCore::GameSetting* setting) { return !setting || setting->GetBoolValue(); }

void BaseNeckController::Deactivate(engine::Component* component) {
    if (component) component->gameObject()->SetActive(false);
}

void BaseNeckController::SetParticleColor(engine::ParticleSystem* particles, const engine::Color& color) {
    if (!particles) return;
    particles->startColor = color;
    // The end colour is the same colour with alpha 0, so particles fade out without changing hue.
    particles->endColor = {color.r, color.g, color.b, 0.0f};
}

void BaseNeckController::OnPlaybackStart() {
    StartRoutine(SweepFretsRoutine());
    // Bots show no lightning, whatever the setting says.
    if (playerIsBot || !SettingOn(GameSettings::highwayLightning)) HideLightning();
}

void BaseNeckController::HideLightning() {
    for (SpriteFrameAnimator* lightning : lightningAnimators) {
        // Only the renderer is switched off; the animator and its object stay active, so Play can
        // still be called on it.
        if (lightning && lightning->renderer()) lightning->renderer()->SetEnabled(false);
    }
}

void BaseNeckController::HideNeckObjects() {
    for (engine::GameObject* object : neckObjects) {
        if (object) object->SetActive(false);
    }
}

void NeckController::Awake() {
    // Emission is touched only when the particles setting is off; otherwise the systems keep the
    // state they were built with.
    if (SettingOn(GameSettings::particles)) return;
    for (auto* list : {&noteParticles, &sustainParticles}) {
        for (engine::ParticleSystem* particles : *list) {
            if (particles) particles->emitting = false;
        }
    }
}

void NeckController::Start() {
    // Without a palette the animators and particles keep the colours they already have.
    if (palette) {
        if (openHitAnimator) {
            openHitAnimator->normalColor = palette->strikerHitFlameOpen;
            openHitAnimator->starPowerColor = palette->strikerHitFlameSpActive;
        }
        for (SpriteFrameAnimator* flame : hitFlameAnimators) {
            if (!flame) continue;
            flame->normalColor = palette->strikerHitFlame;
            flame->starPowerColor = palette->strikerHitFlameSpActive;
        }
        for (SpriteFrameAnimator* spark : holdSparkAnimators) {
            if (!spark) continue;
            spark->normalColor = palette->strikerHoldSpark;
            spark->starPowerColor = palette->strikerHoldSparkSpActive;
        }
        spParticleGradient = palette->strikerHitParticleSpActive;
        // Both particle colours must be stored before the loop below, which paints every system
        // with the normal one. ColorLaneParticles and ShowNoteHit choose between the two later.
        particleGradient = palette->strikerHitParticle;
        for (auto* list : {&noteParticles, &sustainParticles}) {
            for (engine::ParticleSystem* particles : *list) SetParticleColor(particles, particleGradient);
        }
    }
    // The setting is read once here; hits test the stored flag.
    flamesEnabled = SettingOn(GameSettings::flames);
}

void NeckController::ShowHeldFrets(std::uint16_t mask) {
    // An unchanged mask returns at once, so this can be called every frame without pressing the
    // buttons again.
    if (mask == heldFretMask) return;
    for (int lane = 0; lane < LaneCount; ++lane) {
        BaseFretAnimator* fret = At(frets, lane);
        if (!fret) continue;
        // Going from lanes 0 and 1 to lanes 1 and 2 presses 1 and 2 and releases 0. Lane 1 gets
        // Press again although it was already down, while Release goes only to a button that is
        // pressed.
        if ((mask & (1u << lane)) != 0) {
            fret->Press();
        } else if (fret->pressed) {
            fret->Release();
        }
    }
    heldFretMask = mask;
}

void NeckController::ColorLaneParticles(int lane, bool spLook) {
    const engine::Color& color = spLook ? spParticleGradient : particleGradient;
    SetParticleColor(At(noteParticles, lane), color);
    SetParticleColor(At(sustainParticles, lane), color);
}

void NeckController::PlayPhraseEffects(int lane) {
    if (SpriteFrameAnimator* lightning = At(lightningAnimators, lane)) lightning->Play();
    if (SpriteFrameAnimator* flash = At(spPhraseFlashAnimators, lane)) flash->Play();
}

// An open note has no lane of its own, so it is handled first and returns. Other notes run through
// the lane loop, where a chord with mask 5 plays the effects of lanes 0 and 2.
void NeckController::ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) {
    const bool sustained = note.length > 0;
    if (note.mask == OpenMask) {
        if (flamesEnabled && !fretsHidden && openHitAnimator) openHitAnimator->StartHit(sustained);
        // The phrase effects need a lane, so an open note borrows the middle one.
        if (completesSpPhrase) PlayPhraseEffects(MiddleLane);
        for (BaseFretAnimator* fret : frets) {
            // Buttons that are held or carrying a sustain are left out, so an open note does not
            // disturb their state.
            if (fret && !fret->pressed && !fret->sustaining) fret->Hit(false, true);
        }
        return;
    }
    for (int lane = 0; lane < LaneCount; ++lane) {
        if ((note.mask & (1u << lane)) == 0) continue;
        if (BaseFretAnimator* fret = At(frets, lane)) fret->Hit(sustained, false);
        // This flag gates more than the flame: hit particles, hold sparks and the sustain effect
        // are skipped with it, while the button still moves.
        if (flamesEnabled) {
            if (SpriteFrameAnimator* flame = At(hitFlameAnimators, lane)) flame->PlayWithColor(spLook);
            const engine::Color& color = spLook ? spParticleGradient : particleGradient;
            if (sustained) {
                if (engine::ParticleSystem* stream = At(sustainParticles, lane)) {
                    // The colour is set before the stream restarts, so the new particles start in
                    // the right look.
                    SetParticleColor(stream, color);
                    // Reactivating the object restarts the stream from nothing.
                    stream->gameObject()->SetActive(false);
                    stream->gameObject()->SetActive(true);
                    stream->Play();
                }
                if (SpriteFrameAnimator* spark = At(holdSparkAnimators, lane)) spark->PlayWithColor(spLook);
                if (SpriteFrameAnimator* effect = At(sustainAnimators, lane)) effect->Play();
            } else if (engine::ParticleSystem* burst = At(noteParticles, lane)) {
                SetParticleColor(burst, color);
                burst->Play();
            }
        }
        // Phrase effects do not depend on the flames flag. Both particle systems of the lane are
        // coloured here, including the one this hit did not play.
        if (completesSpPhrase) {
            PlayPhraseEffects(lane);
            ColorLaneParticles(lane, spLook);
        }
    }
}

void NeckController::EndLaneSustain(int lane) {
    // With the flag cleared, an open note may move this button again, provided it is not pressed.
    if (BaseFretAnimator* fret = At(frets, lane)) fret->sustaining = false;
    if (engine::ParticleSystem* stream = At(sustainParticles, lane)) stream->Stop();
    if (SpriteFrameAnimator* spark = At(holdSparkAnimators, lane)) spark->StopIfPlaying();
    if (SpriteFrameAnimator* effect = At(sustainAnimators, lane)) effect->StopIfPlaying();
}

void NeckController::EndSustain(std::uint16_t mask) {
    // The open flame is shared by the whole neck, so it is hidden as one and no lane is touched.
    if (mask == OpenMask) {
        if (openHitAnimator) openHitAnimator->Hide();
        return;
    }
    for (int lane = 0; lane < LaneCount; ++lane) {
        if ((mask & (1u << lane)) != 0) EndLaneSustain(lane);
    }
}

void NeckController::EndAllSustains() {
    if (openHitAnimator) openHitAnimator->Hide();
    for (int lane = 0; lane < LaneCount; ++lane) EndLaneSustain(lane);
}

// Sustains already running change colour at once. Hit flames are not touched, because they get
// their look from PlayWithColor at each hit.
void NeckController::SetStarPowerLook(bool on) {
    for (int lane = 0; lane < LaneCount; ++lane) {
        ColorLaneParticles(lane, on);
        if (SpriteFrameAnimator* spark = At(holdSparkAnimators, lane)) spark->SetColor(on);
    }
}

void NeckController::HideFrets() {
    for (int lane = 0; lane < LaneCount; ++lane) {
        Deactivate(At(frets, lane));
        Deactivate(At(holdSparkAnimators, lane));
        Deactivate(At(sustainAnimators, lane));
        Deactivate(At(spPhraseFlashAnimators, lane));
        Deactivate(At(noteParticles, lane));
        Deactivate(At(sustainParticles, lane));
        Deactivate(At(hitFlameAnimators, lane));
        Deactivate(At(lightningAnimators, lane));
    }
    // The open hit animator is not deactivated above, so this flag is what keeps ShowNoteHit from
    // starting its flame.
    fretsHidden = true;
}

// Reversing a list makes entry i the effect at the mirrored place, so callers keep using plain
// lane numbers. A second call reverses the lists again and swaps the buttons back, so call it once
// per neck.
void NeckController::ApplyLeftyFlip() {
    std::reverse(holdSparkAnimators.begin(), holdSparkAnimators.end());
    std::reverse(sustainAnimators.begin(), sustainAnimators.end());
    std::reverse(lightningAnimators.begin(), lightningAnimators.end());
    std::reverse(spPhraseFlashAnimators.begin(), spPhraseFlashAnimators.end());
    std::reverse(hitFlameAnimators.begin(), hitFlameAnimators.end());
    // This list may hold more entries than there are lanes. Only the lane entries are reversed, so
    // any extra ones keep their index, and a shorter list is reversed whole.
    std::reverse(noteParticles.begin(), noteParticles.begin() + std::min<std::ptrdiff_t>(LaneCount, std::ssize(noteParticles)));
    std::reverse(sustainParticles.begin(), sustainParticles.end());
    // The buttons keep their lanes and trade places: lane i now drives the button at the mirrored place.
    for (int i = 0; i < 2; ++i) {
        BaseFretAnimator* left = At(frets, i);
        BaseFretAnimator* right = At(frets, LaneCount - 1 - i);
        if (!left || !right) continue;
        engine::Transform* a = left->transform();
        engine::Transform* b = right->transform();
        // The left button's values are copied first because the next two lines overwrite them.
        // With buttons at x -2 and 2 and scale 1, the left one ends at 2 and the right one at -2,
        // both with x scale -1, which mirrors their artwork.
        const glm::vec3 positionA = a->localPosition(), scaleA = a->localScale();
        a->SetLocalPosition(b->localPosition());
        a->SetLocalScale({-b->localScale().x, b->localScale().y, 1});
        b->SetLocalPosition(positionA);
        b->SetLocalScale({-scaleA.x, scaleA.y, 1});
    }
}

engine::Routine NeckController::SweepFretsRoutine() {
    // By index: the routine resumes over several frames.
    for (size_t i = 0; i < frets.size(); ++i) {
        if (frets[i]) frets[i]->Hit(false, false);
        // The wait also follows an empty entry, so a missing button leaves a gap in the sweep
        // instead of shifting the later ones. The order is by lane, so on a flipped neck the sweep
        // runs from the other side.
        co_await engine::WaitForSeconds{SweepStepSeconds};
    }
}

}  // namespace zanvel
