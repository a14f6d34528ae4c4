#pragma once
// What player profiles ask of the rest of the game: translated texts, the colour profiles, how many
// highways there are, the drum-pad scrolling option and the MIDI drum kits. The game installs its
// own services once the game state exists; until then (and in tests that install nothing) the
// stand-ins below answer: keys untranslated, no highways, the default colours only, scrolling on,
// no MIDI input.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StrikeCore/ColorSettings.h"

namespace zanvel {

class PlayerSlot;

class ProfileServices {
public:
    virtual ~ProfileServices() = default;

    virtual std::string Translate(const std::string& key) const;
    virtual std::int32_t HighwayCount() const;
    virtual std::vector<std::string> ColorProfileNames() const;
    // The colour profile of that name; none for "Random", the default colours for a name not held.
    virtual std::shared_ptr<StrikeCore::ColorSettings> GetColorProfile(const std::string& name) const;
    // The "drum_pad_scrolling" option of the section "game".
    virtual bool DrumPadScrolling() const;
    // Binds the seat's player to a MIDI drum kit when the MIDI input manager exists.
    virtual void BindMidiPlayer(PlayerSlot& slot, std::int32_t deviceId);

    static ProfileServices& Current();
    // Null restores the stand-ins.
    static void Install(std::shared_ptr<ProfileServices> services);
};

}  // namespace zanvel
