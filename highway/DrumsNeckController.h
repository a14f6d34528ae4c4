#pragma once
// The neck of a drum highway: the four pads at the strike line with their hit, ghost and accent
// flames, particles, star-power flashes and lightning (a fifth lightning for the kick), and the
// kick flame across the kit. Pressed pads spring back a moment later; a kick bounces every pad.
// A left-handed kit mirrors the masks it is given, pad by pad.
#include <cstdint>
#include <vector>

#include "highway/NeckController.h"

namespace zanvel {

class DrumsNeckController final : public BaseNeckController {
public:
    static constexpr int PadCount = 4;
    static constexpr std::uint16_t KickMask = 128;
    static constexpr float SweepStepSeconds = 0.1f;
    static constexpr float ReleaseDelaySeconds = 0.033f;

    // Red and green swap, yellow and blue swap, and so do the cymbals; a cymbal stays a cymbal,
    // the green cymbal's mirror being the red pad (a four-lane kit has no red cymbal).
    static std::uint16_t MirrorMask(std::uint16_t mask);
    // The pad lanes of a mask: a cymbal lights the pad of its lane.
    static std::uint16_t PadLanes(std::uint16_t mask) { return static_cast<std::uint16_t>((mask & 0x0F) | ((mask >> 3) & 0x0E)); }

    void ApplyLeftyFlip() override { lefty = true; }
    void ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) override;
    void ShowHeldFrets(std::uint16_t mask) override;
    engine::Routine SweepFretsRoutine() override;
    void HideFrets() override;

    std::vector<SpriteFrameAnimator*> spPhraseFlashAnimators;
    std::vector<SpriteFrameAnimator*> ghostFlameAnimators;
    std::vector<SpriteFrameAnimator*> accentFlameAnimators;
    OpenHitAnimator* openHitAnimator = nullptr;  // the kick flame
    std::vector<engine::ParticleSystem*> noteParticles;
    std::vector<engine::ParticleSystem*> accentParticles;
    std::uint16_t heldPadMask = 0;
    bool padsHidden = false;
    bool lefty = false;
    engine::Color spParticleGradient{1.0f}, particleGradient{1.0f};

protected:
    void Awake() override;
    void Start() override;

private:
    std::uint16_t Mirrored(std::uint16_t mask) const { return lefty ? MirrorMask(mask) : mask; }
    engine::Routine ReleaseLater(int pad);
};

}  // namespace zanvel
