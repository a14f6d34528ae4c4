#pragma once
// The neck of a player's highway: the fret buttons at the strike line with their hit flames,
// sparks, particles, star-power lightning and flashes, and the open-note flame. The player drives
// it with what it judged (held frets, hits, sustains ending, star power); the neck only shows it.
// `BaseNeckController` is what every instrument's neck offers; `NeckController` is the five-fret
// guitar's.
//
// The arrays are filled when the neck is set up, one entry per lane (lane 0 the leftmost before a
// left-handed flip); a lane without an entry shows nothing.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "highway/NoteColorPalette.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace StrikeCore {
class GameSetting;
}

namespace zanvel {

class BaseFretAnimator;
class Note;
class OpenHitAnimator;
class SpriteFrameAnimator;

class BaseNeckController : public engine::Component, public INotePaletteHolder {
public:
    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override { palette = value; }

    virtual void ApplyLeftyFlip() = 0;
    // One judged note hit; `completesSpPhrase` when it finished a star-power phrase that was
    // awarded, `spLook` the player's star-power look.
    virtual void ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) = 0;
    virtual void ShowHeldFrets(std::uint16_t mask) = 0;
    virtual void EndSustain(std::uint16_t) {}
    virtual void EndAllSustains() {}
    virtual engine::Routine SweepFretsRoutine() = 0;
    // Runs the fret sweep; a bot's neck, or any with `highway_lightning` off, hides its lightning.
    virtual void OnPlaybackStart();
    // The lightning keeps running unseen.
    virtual void HideLightning();
    virtual void HideFrets() = 0;
    virtual void SetStarPowerLook(bool) {}
    virtual void HideNeckObjects();

    std::vector<BaseFretAnimator*> frets;
    std::vector<SpriteFrameAnimator*> lightningAnimators;
    std::vector<SpriteFrameAnimator*> hitFlameAnimators;
    std::vector<engine::GameObject*> neckObjects;
    std::uint16_t shownFretMask = 128;
    NoteColorPalette* palette = nullptr;
    bool playerIsBot = false;

protected:
    // A switch setting that is on, or not registered (tests).
    static bool SettingOn(const StrikeCore::GameSetting* setting);
    static void Deactivate(engine::Component* component);
    // The particles' start colour, fading to none at the end of their lives.
    static void SetParticleColor(engine::ParticleSystem* particles, const engine::Color& color);

    template <typename T>
    static T* At(const std::vector<T*>& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
    }
};

class NeckController final : public BaseNeckController {
public:
    static constexpr int LaneCount = 5;
    static constexpr std::uint16_t OpenMask = 64;
    static constexpr int MiddleLane = 2;
    static constexpr float SweepStepSeconds = 0.1f;

    void ApplyLeftyFlip() override;
    void ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) override;
    void ShowHeldFrets(std::uint16_t mask) override;
    void EndSustain(std::uint16_t mask) override;
    void EndAllSustains() override;
    engine::Routine SweepFretsRoutine() override;
    void HideFrets() override;
    void SetStarPowerLook(bool on) override;

    std::vector<SpriteFrameAnimator*> holdSparkAnimators;
    std::vector<SpriteFrameAnimator*> sustainAnimators;
    std::vector<SpriteFrameAnimator*> spPhraseFlashAnimators;
    OpenHitAnimator* openHitAnimator = nullptr;
    std::vector<engine::ParticleSystem*> noteParticles;
    std::vector<engine::ParticleSystem*> sustainParticles;
    std::uint16_t heldFretMask = 0;
    bool fretsHidden = false;
    // Start colours of the particles in the star-power look and normally.
    engine::Color spParticleGradient{1.0f}, particleGradient{1.0f};
    // Hit flames, sparks and particles show; the `flames` setting at start.
    bool flamesEnabled = true;

protected:
    void Awake() override;
    void Start() override;

private:
    void EndLaneSustain(int lane);
    void ColorLaneParticles(int lane, bool spLook);
    void PlayPhraseEffects(int lane);
};

}  // namespace zanvel
