/*
 * Turns a colour profile into the single colours and lane arrays that the drawing code reads.
 * LoadColorSettings copies every single colour through the name list in NotePaletteColors.h, then
 * FillArrays groups copies of them by lane. The arrays hold values, not references, so a single
 * colour changed later does not show in them until they are filled again. The default colours at
 * the end are fixed constants that no profile touches.
 */
#include "highway/NoteColorPalette.h"

#include "StrikeCore/ColorSettings.h"
#include "shell/GameUtils.h"

namespace zanvel {

void NoteColorPalette::LoadColorSettings(const StrikeCore::ColorSettings& settings) {
// The macro uses one name for both the palette field and the setting, so a name in the list
// without a matching setting does not compile. For comboOne it assigns comboOne from
// settings.comboOne with alpha 1. Each setting pointer is read unchecked, so all of them must
// exist before the load.
#define ZANVEL_COPY_COLOR(name) name = GameUtils::ToColor(settings.name->CurrentValue(), 1.0f);
    ZANVEL_NOTE_PALETTE_COLORS(ZANVEL_COPY_COLOR)
#undef ZANVEL_COPY_COLOR
    FillArrays();
}

// The order inside each array is a contract with the code that indexes it by lane. Reordering
// entries recolours lanes without any compile error.
void NoteColorPalette::FillArrays() {
    const Color white{1.0f};
    // Indexes 0 to 2 are the black row, 3 to 5 the white row, each left to right, and 6 is open.
    sixFretNoteColors = {sixFretGuitarNoteBlackLeft, sixFretGuitarNoteBlackMiddle, sixFretGuitarNoteBlackRight,
                         sixFretGuitarNoteWhiteLeft, sixFretGuitarNoteWhiteMiddle, sixFretGuitarNoteWhiteRight,
                         sixFretGuitarNoteOpen};
    // Same order as the note colours, so one index serves a note and its tap look.
    sixFretTapColors = {sixFretGuitarNoteTapBlackLeft, sixFretGuitarNoteTapBlackMiddle, sixFretGuitarNoteTapBlackRight,
                        sixFretGuitarNoteTapWhiteLeft, sixFretGuitarNoteTapWhiteMiddle, sixFretGuitarNoteTapWhiteRight,
                        sixFretGuitarNoteTapOpen};
    // Sustains have one colour per column, not per fret, so a note index does not fit here: 3
    // means white left among the notes but open here.
    sixFretSustainColors = {sixFretGuitarSustainLeft, sixFretGuitarSustainMiddle, sixFretGuitarSustainRight,
                            sixFretGuitarSustainOpen};
    // Six entries only; the open index 6 of the note arrays is out of range here.
    sixFretStrikerBaseColors = {sixFretGuitarStrikerBaseBlackLeft, sixFretGuitarStrikerBaseBlackMiddle,
                                sixFretGuitarStrikerBaseBlackRight, sixFretGuitarStrikerBaseWhiteLeft,
                                sixFretGuitarStrikerBaseWhiteMiddle, sixFretGuitarStrikerBaseWhiteRight};
    // Frets run green to orange as 0 to 4, with open as 5. NoteContainer uses the lane number
    // directly as this index.
    guitarNoteColors = {guitarNoteGreen, guitarNoteRed, guitarNoteYellow, guitarNoteBlue, guitarNoteOrange, guitarNoteOpen};
    guitarNoteAnimColors = {guitarNoteAnimGreen, guitarNoteAnimRed,    guitarNoteAnimYellow,
                            guitarNoteAnimBlue,  guitarNoteAnimOrange, guitarNoteAnimOpen};
    guitarSustainColors = {guitarSustainGreen, guitarSustainRed,    guitarSustainYellow,
                           guitarSustainBlue,  guitarSustainOrange, guitarSustainOpen};
    // The three striker arrays without an open colour end in white.
    guitarStrikerCoverColors = {guitarStrikerCoverGreen, guitarStrikerCoverRed,    guitarStrikerCoverYellow,
                                guitarStrikerCoverBlue,  guitarStrikerCoverOrange, white};
    guitarStrikerHeadCoverColors = {guitarStrikerHeadCoverGreen, guitarStrikerHeadCoverRed,    guitarStrikerHeadCoverYellow,
                                    guitarStrikerHeadCoverBlue,  guitarStrikerHeadCoverOrange, white};
    // Open has a real light colour of its own, so index 5 is not a filler here.
    guitarStrikerHeadLightColors = {guitarStrikerHeadLightGreen, guitarStrikerHeadLightRed,    guitarStrikerHeadLightYellow,
                                    guitarStrikerHeadLightBlue,  guitarStrikerHeadLightOrange, guitarStrikerHeadLightOpen};
    guitarStrikerBaseColors = {guitarStrikerBaseGreen, guitarStrikerBaseRed,    guitarStrikerBaseYellow,
                               guitarStrikerBaseBlue,  guitarStrikerBaseOrange, white};
    // Drum lanes run red, yellow, blue, green, so green is last here but first in the guitar
    // arrays. The kick has no lane entry; its colours are read as single fields.
    drumNoteTomColors = {drumNoteTomRed, drumNoteTomYellow, drumNoteTomBlue, drumNoteTomGreen};
    drumNoteCymColors = {drumNoteCymRed, drumNoteCymYellow, drumNoteCymBlue, drumNoteCymGreen};
    // The remaining drum arrays repeat the red, yellow, blue, green order, so one pad index works
    // in all of them.
    drumNoteAnimTomColors = {drumNoteAnimTomRed, drumNoteAnimTomYellow, drumNoteAnimTomBlue, drumNoteAnimTomGreen};
    drumNoteAnimCymColors = {drumNoteAnimCymRed, drumNoteAnimCymYellow, drumNoteAnimCymBlue, drumNoteAnimCymGreen};
    drumStrikerCoverColors = {drumStrikerCoverRed, drumStrikerCoverYellow, drumStrikerCoverBlue, drumStrikerCoverGreen};
    drumStrikerHeadCoverColors = {drumStrikerHeadCoverRed, drumStrikerHeadCoverYellow, drumStrikerHeadCoverBlue,
                                  drumStrikerHeadCoverGreen};
    drumStrikerHeadLightColors = {drumStrikerHeadLightRed, drumStrikerHeadLightYellow, drumStrikerHeadLightBlue,
                                  drumStrikerHeadLightGreen};
    drumStrikerBaseColors = {drumStrikerBaseRed, drumStrikerBaseYellow, drumStrikerBaseBlue, drumStrikerBaseGreen};
}

using Color = engine::Color;

// Green, red, yellow, blue and orange, as in the guitar arrays, with purple as a sixth entry.
const std::array<Color, 6> DefaultNoteColors::fretColors{
    Color{0, 1, 0, 1}, Color{1, 0, 0, 1}, Color{1, 1, 0, 1}, Color{0, 0.541f, 1, 1}, Color{1, 0.702f, 0, 1}, Color{0.733f, 0, 1, 1}};
// Lighter shades for the five frets alone; index 5, valid in fretColors, is out of range here.
const std::array<Color, 5> DefaultNoteColors::fretLightColors{Color{0, 1, 0, 1}, Color{1, 0.549f, 0.549f, 1},
                                                              Color{1, 1, 0.345f, 1}, Color{0.47f, 0.823f, 1, 1},
                                                              Color{1, 0.749f, 0.16f, 1}};
// Pads follow the drum arrays' order: red, yellow, blue, green.
const std::array<Color, 4> DefaultNoteColors::padColors{Color{1, 0.275f, 0.392f, 1}, Color{1, 0.9f, 0.196f, 1},
                                                        Color{0.117f, 0.392f, 1, 1}, Color{0, 1, 0, 1}};
const std::array<Color, 4> DefaultNoteColors::padLightColors{Color{1, 0.549f, 0.549f, 1}, Color{1, 0.94f, 0.36f, 1},
                                                             Color{0.38f, 0.62f, 1, 1}, Color{0.65f, 1, 0.486f, 1}};
const std::array<Color, 5> DefaultNoteColors::fretAltColors{Color{0, 1, 0, 1}, Color{1, 0, 0, 1}, Color{1, 1, 0, 1},
                                                            Color{0, 0.776f, 1, 1}, Color{1, 0.827f, 0.235f, 1}};
const Color DefaultNoteColors::starPowerColor{0, 1, 1, 1};
// The third and fourth entries are equal, but both must stay: dropping one would shift every later
// index.
const std::array<Color, 10> DefaultNoteColors::furtherColors{
    Color{1, 1, 1, 1},          Color{0.321f, 1, 1, 1}, Color{0.49f, 1, 0.843f, 1}, Color{0.49f, 1, 0.843f, 1},
    Color{0, 0.569f, 0.471f, 1}, Color{0, 1, 1, 1},      Color{1, 0.275f, 0, 1},     Color{1, 1, 0, 1},
    Color{0.86f, 0.2f, 0.98f, 1}, Color{1, 0.808f, 0.5255f, 1}};

}  // namespace zanvel
