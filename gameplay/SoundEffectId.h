#pragma once
// The game's short sounds by number. The players and the gameplay driver play them where a gameplay
// event happens; there is no separate event mechanism.
#include <cstdint>

namespace zanvel {

enum class SoundEffectId : std::int32_t {
    None = -1,
    Beginning = 0,
    StarPowerAwarded = 1,
    StarPowerAvailable = 2,
    StarPowerDeployed = 3,
    StarPowerRelease = 4,
    OverStrum1 = 5,
    OverStrum2 = 6,
    OverStrum3 = 7,
    OverStrum4 = 8,
    OverStrum5 = 9,
    LoseMultiplier = 10,
    HighwayRewind = 11,
    SongFail = 12,
    UIScrollUp = 13,
    UIScrollDown = 14,
    UIConfirm = 15,
    UICancel = 16,
    FreestyleSnare = 17,
    FreestyleTom1 = 18,
    FreestyleTom2 = 19,
    FreestyleTom3 = 20,
    FreestyleKick = 21,
    FreestyleCymbal1 = 22,
    FreestyleCymbal2 = 23,
    FreestyleCymbal3 = 24,
};

}  // namespace zanvel
