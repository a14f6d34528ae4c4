#pragma once
// Brutal Mode's fade: the more a player hits in a row, the earlier notes vanish before the strike
// line. Hits and misses move a miss score (0 to 69); its level (score / 14) picks how much of the
// highway the notes keep, and the near limit of the note layer moves there at 0.5 per second.
#include <array>

#include "engine/Component.h"

namespace zanvel {

class TrackFadeManager;

class BrutalFader final : public engine::Component {
public:
    static constexpr int MaxMissScore = 69;
    static constexpr std::array<float, 5> levels{0.705f, 0.625f, 0.4f, 0.2f, 0.0f};

    void ResetFade();
    // What the player's hit and miss handling does.
    void OnNoteHit();
    void OnNoteMissed();

    TrackFadeManager* manager = nullptr;
    bool brutalMode = false;
    int missScore = 0;
    int level = 0;
    float current = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace zanvel
