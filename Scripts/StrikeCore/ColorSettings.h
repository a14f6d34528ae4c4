/*
 * Declares the owner of one player's colours, in which each colour is a separately allocated
 * setting that is missing until SetupSettings creates it. Other code can reach a colour by its
 * named member, while bulk work goes through ForEachSetting or the remote block methods. The usual
 * path is to construct the profile, call SetupSettings once, let the registry load the values, and
 * then read, visit or exchange them. The table in the matching source file links each member to
 * its config key, preset and block position, so the order of the members here affects neither
 * format.
 */
#pragma once
// One colour profile: the 157 colours a player's highway is drawn with, as colour settings in the
// sections "sixfret", "guitar", "drums" and "other" of one colour profile config. 156 of them travel
// to online peers as a 468-byte block of red, green, blue triples.
#include <functional>
#include <memory>
#include <string>

#include "StrikeCore/ColorGameSetting.h"

namespace StrikeCore {

// Forward declarations are enough because both classes appear here only as reference parameters;
// code that creates a reader or writer includes their headers itself.
class BinaryReader;
class BinaryWriter;

// Destruction releases the members in reverse order of declaration, and each ColorGameSetting
// removes itself from Settings as it goes. References taken from a member or from ForEachSetting
// must therefore not outlive the profile.
class ColorSettings {
public:
    // One less than the number of colour members, because drumsNoteKickOverlaySpPhrase is not
    // sent. It also sizes the order array in the source file, which makes it the highest block
    // position a colour may have.
    static constexpr int RemoteColorCount = 156;
    // Three bytes per colour without header or padding: 156 * 3 = 468. The size does not depend on
    // the colours, so a receiver can know it in advance.
    static constexpr int RemoteBlockSize = RemoteColorCount * 3;

    // An empty profile: no colour settings until SetupSettings.
    ColorSettings() = default;
    // The unique_ptr members already rule out copying, and this states it openly. Declaring it
    // also suppresses the implicit move operations, so a profile stays where it was constructed
    // and is passed by reference or pointer.
    ColorSettings(const ColorSettings&) = delete;
    ColorSettings& operator=(const ColorSettings&) = delete;

    // Registers the sections of the config `fileName` and creates the 157 colour settings at their
    // defaults (the registry's Load reads them afterwards). Runs once per object; a second call does
    // nothing, so the settings already loaded and handed out stay in place.
    void SetupSettings(const std::string& fileName);

    // The 156 colours in their block order; writing marks them saved, reading does not. Both throw
    // std::logic_error on a profile that is not set up; a short block throws BinaryFormatError and
    // leaves the colours read so far changed.
    void WriteBinaryRemote(BinaryWriter& writer);
    void ReadBinaryRemote(BinaryReader& reader);
    // The block of a profile at its defaults, for a player who has no colour profile.
    static void WriteDefaultBinaryRemote(BinaryWriter& writer);

    // Calls f(sectionName, setting) for every colour in the order they were created; nothing
    // before SetupSettings.
    void ForEachSetting(const std::function<void(const std::string&, ColorGameSetting&)>& f) const;

    // While this is false the pointers below are null, so test it before dereferencing one
    // directly. The remote methods and ForEachSetting rely on it instead of checking each pointer,
    // which means it must not be set from outside.
    bool isInitialized = false;

    // Section "sixfret".
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteBlackLeft;
    // Stored under the key sf_note_black_mid: the config shortens Middle to mid, so searching a
    // file for the member name finds nothing.
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteBlackMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteBlackRight;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteWhiteLeft;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteWhiteMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteWhiteRight;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteOpen;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteSpPhrase;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteSpPhraseActive;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteSpActive;
    // This and the six tap colours after it share the preset PURPLE, so black, white and open taps
    // look alike until someone changes them.
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapBlackLeft;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapBlackMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapBlackRight;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapWhiteLeft;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapWhiteMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapWhiteRight;
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteTapOpen;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainLeft;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainRight;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainOpen;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainSpPhrase;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainSpPhraseActive;
    std::unique_ptr<ColorGameSetting> sixFretGuitarSustainSpActive;
    std::unique_ptr<ColorGameSetting> sixFretGuitarStrikerBaseBlackLeft;
    std::unique_ptr<ColorGameSetting> sixFretGuitarStrikerBaseBlackMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarStrikerBaseBlackRight;
    std::unique_ptr<ColorGameSetting> sixFretGuitarStrikerBaseWhiteLeft;
    std::unique_ptr<ColorGameSetting> sixFretGuitarStrikerBaseWhiteMiddle;
    std::unique_ptr<ColorGameSetting> sixFretGuitarStrikerBaseWhiteRight;
    // Stands last in its section, apart from the other note colours, at block position 31, which
    // is bytes 90 to 92.
    std::unique_ptr<ColorGameSetting> sixFretGuitarNoteHOPO;
    // Section "guitar".
    std::unique_ptr<ColorGameSetting> guitarNoteGreen;
    std::unique_ptr<ColorGameSetting> guitarNoteRed;
    std::unique_ptr<ColorGameSetting> guitarNoteYellow;
    std::unique_ptr<ColorGameSetting> guitarNoteBlue;
    std::unique_ptr<ColorGameSetting> guitarNoteOrange;
    std::unique_ptr<ColorGameSetting> guitarNoteOpen;
    std::unique_ptr<ColorGameSetting> guitarNoteSpPhrase;
    std::unique_ptr<ColorGameSetting> guitarNoteSpPhraseActive;
    std::unique_ptr<ColorGameSetting> guitarNoteSpActive;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimGreen;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimRed;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimYellow;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimBlue;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimOrange;
    // Starts white, whereas guitarNoteOpen starts purple; the five fret colours each have an _ANIM
    // preset of their own instead.
    std::unique_ptr<ColorGameSetting> guitarNoteAnimOpen;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimSpPhrase;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimSpPhraseActive;
    std::unique_ptr<ColorGameSetting> guitarNoteAnimSpActive;
    std::unique_ptr<ColorGameSetting> guitarSustainGreen;
    std::unique_ptr<ColorGameSetting> guitarSustainRed;
    std::unique_ptr<ColorGameSetting> guitarSustainYellow;
    std::unique_ptr<ColorGameSetting> guitarSustainBlue;
    std::unique_ptr<ColorGameSetting> guitarSustainOrange;
    std::unique_ptr<ColorGameSetting> guitarSustainOpen;
    std::unique_ptr<ColorGameSetting> guitarSustainSpPhrase;
    std::unique_ptr<ColorGameSetting> guitarSustainSpPhraseActive;
    std::unique_ptr<ColorGameSetting> guitarSustainSpActive;
    std::unique_ptr<ColorGameSetting> guitarStrikerCoverGreen;
    std::unique_ptr<ColorGameSetting> guitarStrikerCoverRed;
    std::unique_ptr<ColorGameSetting> guitarStrikerCoverYellow;
    std::unique_ptr<ColorGameSetting> guitarStrikerCoverBlue;
    std::unique_ptr<ColorGameSetting> guitarStrikerCoverOrange;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadCoverGreen;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadCoverRed;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadCoverYellow;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadCoverBlue;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadCoverOrange;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadLightGreen;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadLightRed;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadLightYellow;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadLightBlue;
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadLightOrange;
    // The only open colour among the guitar striker members; the covers, head covers and bases
    // exist for the five frets alone.
    std::unique_ptr<ColorGameSetting> guitarStrikerHeadLightOpen;
    std::unique_ptr<ColorGameSetting> guitarStrikerBaseGreen;
    std::unique_ptr<ColorGameSetting> guitarStrikerBaseRed;
    std::unique_ptr<ColorGameSetting> guitarStrikerBaseYellow;
    std::unique_ptr<ColorGameSetting> guitarStrikerBaseBlue;
    std::unique_ptr<ColorGameSetting> guitarStrikerBaseOrange;
    // Section "drums".
    std::unique_ptr<ColorGameSetting> drumNoteTomGreen;
    // Sent before green: the block orders the plain toms red, yellow, blue, green at positions 80
    // to 83, while the config lists green first. The animated toms and both cymbal groups do the
    // same within their own ranges.
    std::unique_ptr<ColorGameSetting> drumNoteTomRed;
    std::unique_ptr<ColorGameSetting> drumNoteTomYellow;
    std::unique_ptr<ColorGameSetting> drumNoteTomBlue;
    std::unique_ptr<ColorGameSetting> drumNoteTomSpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteTomSpPhraseActive;
    std::unique_ptr<ColorGameSetting> drumNoteTomSpActive;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomGreen;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomRed;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomYellow;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomBlue;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomSpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomSpPhraseActive;
    std::unique_ptr<ColorGameSetting> drumNoteAnimTomSpActive;
    // The plain cymbals take block positions 87 to 93, ahead of the animated toms at 94 to 100,
    // although the animated toms are created first.
    std::unique_ptr<ColorGameSetting> drumNoteCymGreen;
    std::unique_ptr<ColorGameSetting> drumNoteCymRed;
    std::unique_ptr<ColorGameSetting> drumNoteCymYellow;
    std::unique_ptr<ColorGameSetting> drumNoteCymBlue;
    std::unique_ptr<ColorGameSetting> drumNoteCymSpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteCymSpPhraseActive;
    std::unique_ptr<ColorGameSetting> drumNoteCymSpActive;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymGreen;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymRed;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymYellow;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymBlue;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymSpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymSpPhraseActive;
    std::unique_ptr<ColorGameSetting> drumNoteAnimCymSpActive;
    std::unique_ptr<ColorGameSetting> drumNoteKick;
    // Created right after drumNoteKick but sent at position 112, behind the three kick colours at
    // 109 to 111. It shares its preset with drumNoteAnimKickSpPhrase.
    std::unique_ptr<ColorGameSetting> drumNoteAnimKick;
    std::unique_ptr<ColorGameSetting> drumNoteKickSpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteKickSpPhraseActive;
    std::unique_ptr<ColorGameSetting> drumNoteKickSpActive;
    std::unique_ptr<ColorGameSetting> drumNoteAnimKickSpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteAnimKickSpPhraseActive;
    // The one colour with block position 0. It is created, registered and visited like the others
    // but never sent, so ReadBinaryRemote leaves it at whatever value it had. Its name begins with
    // drumsNote, where its neighbours begin with drumNote.
    std::unique_ptr<ColorGameSetting> drumsNoteKickOverlaySpPhrase;
    std::unique_ptr<ColorGameSetting> drumNoteAnimKickSpActive;
    std::unique_ptr<ColorGameSetting> drumStrikerCoverRed;
    std::unique_ptr<ColorGameSetting> drumStrikerCoverYellow;
    std::unique_ptr<ColorGameSetting> drumStrikerCoverBlue;
    std::unique_ptr<ColorGameSetting> drumStrikerCoverGreen;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadCoverRed;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadCoverYellow;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadCoverBlue;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadCoverGreen;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadLightRed;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadLightYellow;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadLightBlue;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadLightGreen;
    std::unique_ptr<ColorGameSetting> drumStrikerHeadLightKick;
    std::unique_ptr<ColorGameSetting> drumStrikerBaseRed;
    std::unique_ptr<ColorGameSetting> drumStrikerBaseYellow;
    std::unique_ptr<ColorGameSetting> drumStrikerBaseBlue;
    std::unique_ptr<ColorGameSetting> drumStrikerBaseGreen;
    // Section "other".
    std::unique_ptr<ColorGameSetting> generalSp;
    std::unique_ptr<ColorGameSetting> generalSpActive;
    std::unique_ptr<ColorGameSetting> spActivationAnimationFlash;
    std::unique_ptr<ColorGameSetting> spActivationAnimation;
    std::unique_ptr<ColorGameSetting> spBarColor;
    std::unique_ptr<ColorGameSetting> spBarElec;
    std::unique_ptr<ColorGameSetting> spBarArrow;
    std::unique_ptr<ColorGameSetting> strikerHitFlameOpen;
    std::unique_ptr<ColorGameSetting> strikerHitFlameKick;
    std::unique_ptr<ColorGameSetting> strikerHitFlame;
    std::unique_ptr<ColorGameSetting> strikerHitFlameSpActive;
    std::unique_ptr<ColorGameSetting> strikerHitParticle;
    std::unique_ptr<ColorGameSetting> strikerHitParticleSpActive;
    std::unique_ptr<ColorGameSetting> strikerHoldSpark;
    // Starts the same as strikerHoldSpark, both at HOLD_SPARKS, unlike the flame and particle
    // pairs, whose active variant has the preset SP.
    std::unique_ptr<ColorGameSetting> strikerHoldSparkSpActive;
    std::unique_ptr<ColorGameSetting> comboOne;
    std::unique_ptr<ColorGameSetting> comboTwo;
    std::unique_ptr<ColorGameSetting> comboThree;
    std::unique_ptr<ColorGameSetting> comboFour;
    std::unique_ptr<ColorGameSetting> comboSpActive;
    // The glow colours begin here at block position 153; comboOne has no glow counterpart, so
    // there are four glows for five combo colours.
    std::unique_ptr<ColorGameSetting> comboTwoGlow;
    std::unique_ptr<ColorGameSetting> comboThreeGlow;
    std::unique_ptr<ColorGameSetting> comboFourGlow;
    // Closes the online block: position 156 fills bytes 465 to 467. A colour sent after it would
    // need position 157 and a larger RemoteColorCount.
    std::unique_ptr<ColorGameSetting> comboSpActiveGlow;
};

}  // namespace StrikeCore
