#pragma once
// What the game knows about one player: the stored options of a profile (one section of a profile
// config), the choices made for each play that are not stored (instrument, difficulty, modifiers)
// and the colour profile in use. It decides which modifiers exclude each other and writes and reads
// the compact record by which a profile travels to online peers.
#include <cstdint>
#include <memory>
#include <string>

#include "StrikeCore/ColorSettings.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/GameSetting.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "StrikeCore/SectionKey.h"
#include "StrikeCore/StringGameSetting.h"

namespace StrikeCore {

class BinaryReader;
class BinaryWriter;

class BasePlayerProfile {
public:
    // Registers the profile's settings in the section "profile" + profileID of `settingsFile`
    // without loading them; the two index settings live in memory only.
    BasePlayerProfile(std::int32_t profileID, std::int32_t highwayCount, std::int32_t colorProfileCount,
                      const std::string& settingsFile);
    virtual ~BasePlayerProfile() = default;
    BasePlayerProfile(const BasePlayerProfile&) = delete;
    BasePlayerProfile& operator=(const BasePlayerProfile&) = delete;

    // Not drums, and the gamepad switch exactly 1.
    bool IsGamepadMode() const;
    bool IsDrumsInstrument() const;
    bool IsStandardGuitarController() const;
    bool IsGHLController() const;
    bool IsStandardDrumsController() const;
    bool IsFiveLaneDrumsController() const;
    bool IsAnyDrumsController() const;
    bool IsAnyGuitarController() const;

    // Every bit of `modifier` is set.
    bool HasModifier(Modifier modifier) const;
    // Any of LightsOut, ModFull, ModLite, ModPrep.
    bool HasModChartModifier() const;
    // Switching a modifier on removes its exclusion set and adds it; switching it off removes its
    // exclusion set. An empty result becomes None.
    void ToggleModifier(Modifier modifier);
    // The exclusion set for this profile's controller family.
    Modifier GetIllegalModifiers(Modifier modifier) const;
    static Modifier GuitarIllegalModifiers(Modifier modifier);
    static Modifier DrumIllegalModifiers(Modifier modifier);

    // The online record: 16 bytes of fixed fields, the name and highway name as 7-bit
    // length-prefixed strings, then the 468-byte colour block. Writing marks the two names and the
    // colours saved. A profile without a colour profile sends the default colours.
    void WriteBinaryRemote(BinaryWriter& writer);
    // Values out of range are clamped by the settings; nothing read is marked saved. A record that
    // ends early (or claims more bytes than it holds) throws BinaryFormatError and leaves the
    // fields read so far set.
    void ReadBinaryRemote(BinaryReader& reader);

    Instrument instrument = Instrument::Guitar;
    Difficulty difficulty = Difficulty::Expert;
    Modifier noteModifier = Modifier::None;

    SectionKey Section;

    // Declared in the order they are created and registered, which is the key order of a newly
    // written profile section.
    StringGameSetting playerName;
    GameSetting controllerType;
    GameSetting noteSpeed;
    GameSetting tilt;
    GameSetting leftyFlip;
    GameSetting gamepadMode;
    GameSetting isBot;
    GameSetting displayName;
    GameSetting highwayIndex;  // memory only
    GameSetting highwayLength;
    StringGameSetting highwayName;
    GameSetting colorIndex;  // memory only
    GameSetting drumDynamicsHidden;
    StringGameSetting colorProfileName;
    GameSetting squareTomNotes;
    GameSetting altTaps;
    GameSetting isAccuracyDisplay;

    // The colour profile in use; the game points it at a profile of the colour profile manager.
    std::shared_ptr<ColorSettings> colorSettings = std::make_shared<ColorSettings>();
    bool isGuestProfile = false;
    bool isRemotePlayer = false;
    bool selectedInstrumentForSession = false;
};

}  // namespace StrikeCore
