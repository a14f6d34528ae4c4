#pragma once
// The game's player profile: the core profile plus the MIDI drum kit, the drum dynamics threshold
// and the chart-side forms of instrument and difficulty. A stored profile is one section
// "profile<N>" of the config "profiles"; number -1 with no config makes a profile (guest, remote
// player, session copy) whose settings are never written.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "StrikeCore/BasePlayerProfile.h"
#include "StrikeCore/GameSetting.h"
#include "charts/ChartEnums.h"

namespace StrikeCore {
class BinaryReader;
}

namespace zanvel {

class PlayerSlot;

class PlayerProfile : public StrikeCore::BasePlayerProfile {
public:
    PlayerProfile(std::int32_t number, const std::string& configName);

    // An unstored profile with this one's choices for a play (instrument, difficulty, modifiers,
    // bot, controller, name, note speed, highway, colours, drum and lefty options).
    std::shared_ptr<PlayerProfile> CreateSessionCopy() const;

    void SetInstrument(StrikeCore::Instrument value);
    void SetDifficulty(StrikeCore::Difficulty value);
    void SetInstrumentAndDifficulty(StrikeCore::Instrument instrumentValue, StrikeCore::Difficulty difficultyValue);

    // The instrument the controller type plays (only `instrument` changes, not `chartInstrument`);
    // a drum kit is bound to the profile's MIDI device; then the named colour profile is taken.
    void ApplyControllerDefaults(PlayerSlot& slot);
    void PickRandomColorProfile(std::mt19937& random);
    void PickRandomColorProfile();
    // A drum controller and the drum-pad scrolling option on.
    bool IsDrumsOptionOn() const;
    // The language keys of the controller types, by `controllerType` value.
    static constexpr std::array<const char*, 4> ControllerTypeNames{"5 Fret Guitar", "6 Fret Guitar", "Drums", "5 Lane Drums"};
    std::string ControllerTypeName() const;

    // Renames the profile; false (nothing changed) when the name is empty once cleaned.
    bool SetPlayerName(std::string_view name);
    // The name as it may be stored: without line breaks and other control characters (which would
    // end the INI line and let the rest of the name pose as keys or sections), trimmed.
    static std::string CleanPlayerName(std::string_view name);

    static StrikeCore::Instrument InstrumentForController(std::int32_t controllerType);
    // "<difficulty> <instrument>" in the current language, as a score record shows them.
    static std::string DescribeDifficultyInstrument(StrikeCore::Instrument instrumentValue,
                                                    StrikeCore::Difficulty difficultyValue);
    // The instrument's name in the current language.
    static std::string DescribeInstrument(StrikeCore::Instrument instrumentValue);
    // The translated names of the modifiers joined by " + "; the drum meanings of the low bits for
    // the drum instruments.
    static std::string DescribeModifiers(StrikeCore::Modifier modifiers, StrikeCore::Instrument instrumentValue);

    // One record of the older binary profile file. Every field is read before anything is set, so
    // a record that ends early throws BinaryFormatError and leaves the profile as it was.
    void ReadLegacyBinary(StrikeCore::BinaryReader& reader);

    ChartInstrument chartInstrument;
    ChartDifficulty chartDifficulty;
    StrikeCore::GameSetting midiDeviceId;
    StrikeCore::GameSetting dynamicsThreshold;
    // Set while a seated player holds this stored profile.
    bool claimed = false;
};

}  // namespace zanvel
