#pragma once
// What the options of a seated player's profile panel change: the lists of options per controller
// family, the on/off switches behind the toggle rows, and the value lists (note speed, highway length,
// controller, highway, colour profile) with the row of the current value and how a chosen row is
// applied to the profile. Nothing here draws or reads input.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace StrikeCore {
class GameSetting;
}

namespace zanvel {

class PlayerProfile;

// What a value list chooses.
enum class ProfileValueKind { None = -1, String = 0, Int = 1, Percent = 2, Bool = 3 };

namespace ProfileOptions {

// The option lists of the panel: for guitars, for drum kits, and the profile's own ("Options").
extern const std::vector<std::string> Guitar;
extern const std::vector<std::string> Drums;
extern const std::vector<std::string> Profile;

// The switch a toggle row flips; none for rows that are not toggles.
StrikeCore::GameSetting* ToggleOf(PlayerProfile& profile, std::string_view option);

struct ValueList {
    std::string option;
    ProfileValueKind kind = ProfileValueKind::None;
    std::vector<std::string> rows;
    // The row the cursor starts on: the profile's current value.
    int current = 0;
};

// Highway and colour profile names as the game has them (untranslated).
struct Choices {
    std::vector<std::string> highways;
    std::vector<std::string> colorProfiles;
};

// The value list an option opens; none for options that do not open one. Built-in words are shown
// translated, names of files as they are.
std::optional<ValueList> ValueListFor(const PlayerProfile& profile, std::string_view option, const Choices& choices);

// The "Color Profile" list's row that opens the colour profile editor.
inline constexpr int ColorEditorRow = 1;

// Applies the chosen row; true when the profile changed (never for the colour editor row). A new
// controller type resets the modifiers and takes the instrument that controller plays.
bool Apply(PlayerProfile& profile, const ValueList& list, int row, const Choices& choices);

}  // namespace ProfileOptions

}  // namespace zanvel
