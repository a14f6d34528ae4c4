/*
 * Maps option names to a profile's settings and back. ValueListFor builds the rows of an option
 * with the row of the current value, and Apply takes such a list with a chosen row and writes the
 * matching value into the profile; ToggleOf covers the on/off options. The two list functions must
 * agree on row order and on the fixed rows placed before the names, and both need the same
 * Choices, since a row number is turned back into a name by its position there.
 */
#include "menus/settings/ProfileOptions.h"

#include <algorithm>

#include "StrikeCore/Modifier.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/ProfileServices.h"

namespace zanvel::ProfileOptions {

// These strings are also the keys that ToggleOf, ValueListFor and Apply compare against, so a
// renamed option has to change there too.
const std::vector<std::string> Guitar{"Controller", "Note Speed",  "Highway Length", "Highway",      "Color Profile",
                                      "Lefty Flip", "Tilt",        "Gamepad Mode",   "Alternate Tap Texture",
                                      "Show Accuracy", "Bot",      "Options",        "Drop Out"};
const std::vector<std::string> Drums{"Controller",      "Note Speed", "Highway Length", "Highway",
                                     "Color Profile",   "Hide Accents/Ghosts", "Square Tom Notes", "Show Accuracy",
                                     "Bot",             "MIDI Settings", "Options", "Drop Out"};
const std::vector<std::string> Profile{"Rename Profile", "Delete Profile"};

namespace {

// Serves both as the translation key of the row and, untranslated, as the value stored in the
// profile.
constexpr const char* RandomChoice = "Random";
constexpr const char* EditorChoice = "Editor";

std::string Translate(const char* key) { return ProfileServices::Current().Translate(key); }

// A number list from the maximum down to the minimum in the setting's steps.
ValueList NumberList(std::string_view option, const StrikeCore::GameSetting& setting, ProfileValueKind kind) {
    ValueList list{std::string(option), kind, {}, 0};
    // An increment below 1 counts as 1, which keeps the division below from dividing by zero;
    // Apply uses the same minimum.
    const int step = std::max(1, setting.IncrementAmount());
    const int count = (setting.MaxValue() - setting.MinValue()) / step + 1;
    for (int k = 0; k < count; ++k) {
        const int value = setting.MaxValue() - k * step;
        list.rows.push_back(std::to_string(value) + (kind == ProfileValueKind::Percent ? "%" : ""));
        // Values fall as k grows, so the last match is the smallest listed value not below the
        // current one. With 10, 5, 0 and a current value of 7, the cursor starts on 10.
        if (value >= setting.CurrentValue()) list.current = k;
    }
    return list;
}

// Gives -1 for a missing name; the callers add the number of fixed rows, which turns it into a
// valid row.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

// The result points into `profile`, so it must not be kept longer than the profile lives.
StrikeCore::GameSetting* ToggleOf(PlayerProfile& profile, std::string_view option) {
    if (option == "Lefty Flip") return &profile.leftyFlip;
    if (option == "Tilt") return &profile.tilt;
    if (option == "Gamepad Mode") return &profile.gamepadMode;
    if (option == "Bot") return &profile.isBot;
    if (option == "Display Name") return &profile.displayName;
    if (option == "Hide Accents/Ghosts") return &profile.drumDynamicsHidden;
    if (option == "Square Tom Notes") return &profile.squareTomNotes;
    if (option == "Alternate Tap Texture") return &profile.altTaps;
    if (option == "Show Accuracy") return &profile.isAccuracyDisplay;
    return nullptr;
}

std::optional<ValueList> ValueListFor(const PlayerProfile& profile, std::string_view option, const Choices& choices) {
    if (option == "Note Speed") return NumberList(option, profile.noteSpeed, ProfileValueKind::Int);
    if (option == "Highway Length") return NumberList(option, profile.highwayLength, ProfileValueKind::Percent);
    if (option == "Controller") {
        // The stored controller type is used directly as the row, so ControllerTypeNames must stay
        // in the order of the type numbers.
        ValueList list{std::string(option), ProfileValueKind::String, {}, profile.controllerType.CurrentValue()};
        for (const char* name : PlayerProfile::ControllerTypeNames) list.rows.push_back(Translate(name));
        return list;
    }
    if (option == "Highway") {
        ValueList list{std::string(option), ProfileValueKind::String, {Translate(RandomChoice)}, 0};
        list.rows.insert(list.rows.end(), choices.highways.begin(), choices.highways.end());
        // Row 0 is the random choice, so names start at row 1. A name not in the list, the stored
        // "Random" included, gives -1 + 1 = 0.
        list.current = IndexOf(choices.highways, profile.highwayName.CurrentValue()) + 1;
        return list;
    }
    if (option == "Color Profile") {
        ValueList list{std::string(option), ProfileValueKind::String, {Translate(RandomChoice), Translate(EditorChoice)}, 0};
        list.rows.insert(list.rows.end(), choices.colorProfiles.begin(), choices.colorProfiles.end());
        const std::string& current = profile.colorProfileName.CurrentValue();
        // A name that is no longer among the colour profiles leaves the cursor on the editor row.
        list.current = current == RandomChoice ? 0 : IndexOf(choices.colorProfiles, current) + 2;
        return list;
    }
    return std::nullopt;
}

bool Apply(PlayerProfile& profile, const ValueList& list, int row, const Choices& choices) {
    const int rows = static_cast<int>(list.rows.size());
    // Guards the indexing into `choices` below, provided they are the ones the list was built
    // from.
    if (row < 0 || row >= rows) return false;
    if (list.kind == ProfileValueKind::Int || list.kind == ProfileValueKind::Percent) {
        StrikeCore::GameSetting& setting = list.option == "Note Speed" ? profile.noteSpeed : profile.highwayLength;
        const int before = setting.CurrentValue();
        // Counts up from the minimum, while NumberList counts down from the maximum; the two agree
        // when the range is a whole number of steps. For 0 to 10 by 5, row 0 of 3 gives 0 + 5 * 2
        // = 10.
        setting.SetCurrentValue(setting.MinValue() + std::max(1, setting.IncrementAmount()) * (rows - row - 1));
        return setting.CurrentValue() != before;
    }
    if (list.option == "Controller") {
        // Choosing the type already set must leave early, or it would reset the modifier and
        // instrument.
        if (row == profile.controllerType.CurrentValue()) return false;
        profile.controllerType.SetCurrentValue(row);
        profile.noteModifier = StrikeCore::Modifier::None;
        profile.SetInstrument(PlayerProfile::InstrumentForController(row));
        return true;
    }
    if (list.option == "Highway") {
        // Takes the name from `choices` and the constant, not from list.rows, whose first row is
        // translated. Row 2 gives highways[1].
        profile.highwayName.SetCurrentValue(row == 0 ? std::string(RandomChoice) : choices.highways[static_cast<size_t>(row - 1)]);
        return true;
    }
    if (list.option == "Color Profile") {
        if (row == 0) {
            // The colours in use stay until a song picks a random profile.
            profile.colorProfileName.SetCurrentValue(RandomChoice);
            return true;
        }
        if (row == ColorEditorRow) return false;  // the panel opens the colour profile editor
        // Two fixed rows come before the names, so row 3 gives colorProfiles[1].
        const std::string& name = choices.colorProfiles[static_cast<size_t>(row - 2)];
        profile.colorProfileName.SetCurrentValue(name);
        // The name is stored either way; when no colours come back, the profile keeps its previous
        // ones.
        if (auto colors = ProfileServices::Current().GetColorProfile(name)) profile.colorSettings = std::move(colors);
        return true;
    }
    return false;
}

}  // namespace zanvel::ProfileOptions
