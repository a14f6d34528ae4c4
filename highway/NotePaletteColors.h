#pragma once
// Every single colour of a note palette, in its declaration order: X(name) for each. Each is copied
// from the colour profile's setting of the same name.
// clang-format off
#define ZANVEL_NOTE_PALETTE_COLORS(X) \
    /* Six-fret notes */ \
    X(sixFretGuitarNoteBlackLeft) X(sixFretGuitarNoteBlackMiddle) X(sixFretGuitarNoteBlackRight) \
    X(sixFretGuitarNoteWhiteLeft) X(sixFretGuitarNoteWhiteMiddle) X(sixFretGuitarNoteWhiteRight) \
    X(sixFretGuitarNoteOpen) X(sixFretGuitarNoteSpPhrase) X(sixFretGuitarNoteSpPhraseActive) \
    X(sixFretGuitarNoteSpActive) X(sixFretGuitarNoteHOPO) \
    /* Six-fret taps */ \
    X(sixFretGuitarNoteTapBlackLeft) X(sixFretGuitarNoteTapBlackMiddle) X(sixFretGuitarNoteTapBlackRight) \
    X(sixFretGuitarNoteTapWhiteLeft) X(sixFretGuitarNoteTapWhiteMiddle) X(sixFretGuitarNoteTapWhiteRight) \
    X(sixFretGuitarNoteTapOpen) \
    /* Six-fret sustains */ \
    X(sixFretGuitarSustainLeft) X(sixFretGuitarSustainMiddle) X(sixFretGuitarSustainRight) \
    X(sixFretGuitarSustainOpen) X(sixFretGuitarSustainSpPhrase) X(sixFretGuitarSustainSpPhraseActive) \
    X(sixFretGuitarSustainSpActive) \
    /* Six-fret striker bases */ \
    X(sixFretGuitarStrikerBaseBlackLeft) X(sixFretGuitarStrikerBaseBlackMiddle) \
    X(sixFretGuitarStrikerBaseBlackRight) X(sixFretGuitarStrikerBaseWhiteLeft) \
    X(sixFretGuitarStrikerBaseWhiteMiddle) X(sixFretGuitarStrikerBaseWhiteRight) \
    /* Five-fret notes */ \
    X(guitarNoteGreen) X(guitarNoteRed) X(guitarNoteYellow) X(guitarNoteBlue) X(guitarNoteOrange) \
    X(guitarNoteOpen) X(guitarNoteSpPhraseActive) X(guitarNoteSpPhrase) X(guitarNoteSpActive) \
    /* Five-fret note highlights */ \
    X(guitarNoteAnimGreen) X(guitarNoteAnimRed) X(guitarNoteAnimYellow) X(guitarNoteAnimBlue) \
    X(guitarNoteAnimOrange) X(guitarNoteAnimOpen) X(guitarNoteAnimSpPhraseActive) X(guitarNoteAnimSpPhrase) \
    X(guitarNoteAnimSpActive) \
    /* Five-fret sustains */ \
    X(guitarSustainGreen) X(guitarSustainRed) X(guitarSustainYellow) X(guitarSustainBlue) \
    X(guitarSustainOrange) X(guitarSustainOpen) X(guitarSustainSpPhraseActive) X(guitarSustainSpPhrase) \
    X(guitarSustainSpActive) \
    /* Five-fret strikers */ \
    X(guitarStrikerCoverGreen) X(guitarStrikerCoverRed) X(guitarStrikerCoverYellow) \
    X(guitarStrikerCoverBlue) X(guitarStrikerCoverOrange) X(guitarStrikerHeadCoverGreen) \
    X(guitarStrikerHeadCoverRed) X(guitarStrikerHeadCoverYellow) X(guitarStrikerHeadCoverBlue) \
    X(guitarStrikerHeadCoverOrange) X(guitarStrikerHeadLightGreen) X(guitarStrikerHeadLightRed) \
    X(guitarStrikerHeadLightYellow) X(guitarStrikerHeadLightBlue) X(guitarStrikerHeadLightOrange) \
    X(guitarStrikerHeadLightOpen) X(guitarStrikerBaseGreen) X(guitarStrikerBaseRed) \
    X(guitarStrikerBaseYellow) X(guitarStrikerBaseBlue) X(guitarStrikerBaseOrange) \
    /* Drum toms */ \
    X(drumNoteTomRed) X(drumNoteTomYellow) X(drumNoteTomBlue) X(drumNoteTomGreen) \
    X(drumNoteTomSpPhraseActive) X(drumNoteTomSpPhrase) X(drumNoteTomSpActive) \
    /* Drum cymbals */ \
    X(drumNoteCymRed) X(drumNoteCymYellow) X(drumNoteCymBlue) X(drumNoteCymGreen) \
    X(drumNoteCymSpPhraseActive) X(drumNoteCymSpPhrase) X(drumNoteCymSpActive) \
    /* Kick */ \
    X(drumNoteKick) X(drumNoteKickSpPhrase) X(drumNoteKickSpPhraseActive) X(drumNoteKickSpActive) \
    X(drumNoteAnimKick) X(drumNoteAnimKickSpPhraseActive) X(drumNoteAnimKickSpPhrase) \
    X(drumNoteAnimKickSpActive) X(drumsNoteKickOverlaySpPhrase) \
    /* Drum tom highlights */ \
    X(drumNoteAnimTomRed) X(drumNoteAnimTomYellow) X(drumNoteAnimTomBlue) X(drumNoteAnimTomGreen) \
    X(drumNoteAnimTomSpPhraseActive) X(drumNoteAnimTomSpPhrase) X(drumNoteAnimTomSpActive) \
    /* Drum cymbal highlights */ \
    X(drumNoteAnimCymRed) X(drumNoteAnimCymYellow) X(drumNoteAnimCymBlue) X(drumNoteAnimCymGreen) \
    X(drumNoteAnimCymSpPhraseActive) X(drumNoteAnimCymSpPhrase) X(drumNoteAnimCymSpActive) \
    /* Drum strikers */ \
    X(drumStrikerCoverRed) X(drumStrikerCoverYellow) X(drumStrikerCoverBlue) X(drumStrikerCoverGreen) \
    X(drumStrikerHeadCoverRed) X(drumStrikerHeadCoverYellow) X(drumStrikerHeadCoverBlue) \
    X(drumStrikerHeadCoverGreen) X(drumStrikerHeadLightRed) X(drumStrikerHeadLightYellow) \
    X(drumStrikerHeadLightBlue) X(drumStrikerHeadLightGreen) X(drumStrikerHeadLightKick) \
    X(drumStrikerBaseRed) X(drumStrikerBaseYellow) X(drumStrikerBaseBlue) X(drumStrikerBaseGreen) \
    /* General */ \
    X(generalSp) X(generalSpActive) X(spActivationAnimationFlash) X(spActivationAnimation) X(spBarColor) \
    X(spBarElec) X(spBarArrow) X(strikerHitFlameOpen) X(strikerHitFlameKick) X(strikerHitFlame) \
    X(strikerHitFlameSpActive) X(strikerHitParticle) X(strikerHitParticleSpActive) X(strikerHoldSpark) \
    X(strikerHoldSparkSpActive) X(comboOne) X(comboTwo) X(comboThree) X(comboFour) X(comboSpActive) \
    X(comboTwoGlow) X(comboThreeGlow) X(comboFourGlow) X(comboSpActiveGlow)
// clang-format on
