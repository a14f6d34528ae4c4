#pragma once
// One player's highway colours, resolved once from the player's colour profile: 157 single colours
// named as the profile's colour settings (alpha 1), and 19 arrays of them indexed by lane for the
// drawing code. Created and loaded by the player; every holder shares the one object.
#include <array>

#include "highway/NotePaletteColors.h"
#include "render/Image.h"

namespace StrikeCore {
class ColorSettings;
}

namespace zanvel {

class NoteColorPalette {
public:
    using Color = engine::Color;

    // Copies every single colour from the same-named setting, then fills the arrays.
    void LoadColorSettings(const StrikeCore::ColorSettings& settings);

#define ZANVEL_DECLARE_COLOR(name) Color name{0.0f};
    ZANVEL_NOTE_PALETTE_COLORS(ZANVEL_DECLARE_COLOR)
#undef ZANVEL_DECLARE_COLOR

    std::array<Color, 7> sixFretNoteColors{};
    std::array<Color, 7> sixFretTapColors{};
    std::array<Color, 4> sixFretSustainColors{};
    std::array<Color, 6> sixFretStrikerBaseColors{};
    std::array<Color, 6> guitarNoteColors{};
    std::array<Color, 6> guitarNoteAnimColors{};
    std::array<Color, 6> guitarSustainColors{};
    std::array<Color, 6> guitarStrikerCoverColors{};
    std::array<Color, 6> guitarStrikerHeadCoverColors{};
    std::array<Color, 6> guitarStrikerHeadLightColors{};
    std::array<Color, 6> guitarStrikerBaseColors{};
    std::array<Color, 4> drumNoteTomColors{};
    std::array<Color, 4> drumNoteCymColors{};
    std::array<Color, 4> drumNoteAnimTomColors{};
    std::array<Color, 4> drumNoteAnimCymColors{};
    std::array<Color, 4> drumStrikerCoverColors{};
    std::array<Color, 4> drumStrikerHeadCoverColors{};
    std::array<Color, 4> drumStrikerHeadLightColors{};
    std::array<Color, 4> drumStrikerBaseColors{};

private:
    void FillArrays();
};

// Every component that draws with a player's colours.
class INotePaletteHolder {
public:
    virtual ~INotePaletteHolder() = default;
    virtual NoteColorPalette* Palette() const = 0;
    virtual void SetPalette(NoteColorPalette* palette) = 0;
};

// Built-in colours a few displays use whatever the profile says.
struct DefaultNoteColors {
    using Color = engine::Color;
    static const std::array<Color, 6> fretColors;
    static const std::array<Color, 5> fretLightColors;
    static const std::array<Color, 4> padColors;
    static const std::array<Color, 4> padLightColors;
    static const std::array<Color, 5> fretAltColors;
    static const Color starPowerColor;
    // Further built-in colours, kept in their order for displays that index them.
    static const std::array<Color, 10> furtherColors;
};

}  // namespace zanvel
