/*
 * Walks the events of a drums chunk once, storing pad and kick notes on the track of their
 * difficulty and setting tom, roll and flam markers and mix texts aside. Four passes then apply
 * what was set aside, because a marker can only change notes that are already stored, and those it
 * covers come at or after its start. TomPass has to run before RollPass, which compares lanes. A
 * scan read stores one note per difficulty, sets two track flags and skips the texts and passes.
 */
#include "charts/MidiDrumsTrackReader.h"

#include <charconv>
#include <string>
#include <vector>

#include "charts/ChartFormatException.h"
#include "charts/MidiNoteMap.h"
#include "charts/TextSplit.h"

namespace zanvel {
namespace {

constexpr ChartInstrument Drums = ChartInstrument::Drums;
constexpr int SoloNote = 103;
constexpr int FifthPadNote = 101;
constexpr int FlamNote = 109;
constexpr int YellowTomMarker = 110;
constexpr int GreenTomMarker = 112;
constexpr int StarPowerNote = 116;
constexpr int FillNote = 120;
constexpr int RollNote = 126;
constexpr int SpecialRollNote = 127;
// These velocities have a meaning only once the dynamics switch text has been met; before it, 1
// and 127 are ordinary hits.
constexpr uint8_t GhostVelocity = 1;
constexpr uint8_t AccentVelocity = 127;

struct HeldText {
    uint32_t tick;
    std::string text;
};

bool IsKick(ChartNoteLane lane) {
    return lane == ChartNoteLane::KICK_ORANGE || lane == ChartNoteLane::DOUBLEKICK_ORANGE;
}

bool IsTomMarker(int number) {
    return number >= YellowTomMarker && number <= GreenTomMarker;
}

// Turns the cymbals under a marker into toms on all four difficulties. Marker 110 gives pad 0
// (yellow), 111 pad 1 (blue) and 112 pad 2 (green). The end tick is exclusive: a marker from 480
// to 960 changes notes at 480 to 959.
void TomPass(Chart& chart, const std::vector<MidiNote>& markers) {
    static constexpr ChartNoteLane Cymbals[] = {ChartNoteLane::CYM_YELLOW, ChartNoteLane::CYM_BLUE,
                                                ChartNoteLane::CYM_GREEN};
    static constexpr ChartNoteLane Toms[] = {ChartNoteLane::TOM_YELLOW, ChartNoteLane::TOM_BLUE,
                                             ChartNoteLane::TOM_GREEN};
    for (const MidiNote& marker : markers) {
        int pad = marker.number - YellowTomMarker;
        for (NoteTrack* track : MidiTrackReader::AllDifficulties(chart, Drums))
            MidiTrackReader::ForNotesInTicks(
                *track, marker.tick, marker.LastCoveredTick(), [&](ChartNote& note) {
                    // This test also keeps overlapping markers of one pad from toggling a note
                    // twice: after the first its lane is a tom and no longer matches.
                    if (note.lane != Cymbals[pad]) return;
                    note.lane = Toms[pad];
                    // The cymbal bit is toggled, which clears the one every pad note got.
                    bool cymbal = HasFlag(note.flags, ChartNoteFlags::CYMBAL);
                    note.flags =
                        cymbal ? note.flags & ~ChartNoteFlags::CYMBAL : note.flags | ChartNoteFlags::CYMBAL;
                    note.flags |= ChartNoteFlags::TOM;
                });
    }
}

// A roll needs a pad other than the kick; a special roll two different ones. The first marker that
// fails ends the pass.
void RollPass(Chart& chart, const std::vector<MidiNote>& rolls) {
    NoteTrack& expert = chart.GetTrack(Drums, ChartDifficulty::Expert);
    for (const MidiNote& roll : rolls) {
        bool special = roll.number == SpecialRollNote;
        bool hasPad = false;
        bool passes = false;
        ChartNoteLane firstPad = ChartNoteLane::NONE;
        // Unlike a tom marker, a roll includes its end tick, so a note exactly there still counts.
        MidiTrackReader::ForNotesInTicks(expert, roll.tick, roll.endTick, [&](ChartNote& note) {
            if (IsKick(note.lane)) return;
            if (!hasPad) {
                hasPad = true;
                firstPad = note.lane;
                // One pad is enough for a normal roll, while a special one waits for a second
                // lane. With red and the yellow cymbal under it a 127 passes, with red alone it
                // fails. Yellow tom and yellow cymbal are two lanes here.
                passes = passes || !special;
            } else if (note.lane != firstPad) {
                passes = true;
            }
        });
        if (!passes) return;
        expert.AddDrumRoll(DrumRollPhrase(roll.tick, roll.Length(), special));
    }
}

// The end tick is included, and kicks get the flag like any other Expert note.
void FlamPass(Chart& chart, const std::vector<MidiNote>& flams) {
    NoteTrack& expert = chart.GetTrack(Drums, ChartDifficulty::Expert);
    for (const MidiNote& flam : flams)
        MidiTrackReader::ForNotesInTicks(expert, flam.tick, flam.endTick,
                                         [](ChartNote& note) { note.flags |= ChartNoteFlags::FLAM; });
}

int32_t ParseWholeNumber(std::string_view word, uint32_t tick) {
    int32_t value = 0;
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
    const char* begin = word.data() + (word.starts_with('+') ? 1 : 0);
    auto [end, error] = std::from_chars(begin, word.data() + word.size(), value);
    // The whole word must be used up: "2x" stops at the x and throws, as does a number too large
    // for 32 bits.
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        throw ChartFormatException("Drum mix at tick " + std::to_string(tick) +
                                   " has no whole-number difficulty: \"" + std::string(word) + "\"");
    return value;
}

// "[mix <difficulty> drums<suffix>]".
void MixPass(Chart& chart, const std::vector<HeldText>& mixes) {
    for (const HeldText& held : mixes) {
        // Cuts off the first and last character. Read holds only texts longer than five
        // characters, so the length cannot wrap below zero.
        auto words = TextSplit::At(std::string_view(held.text).substr(1, held.text.size() - 2), ' ');
        if (words.size() != 3 || words[0] != "mix" || !words[2].starts_with("drums")) continue;
        // Parsed only after the other words have matched, so "[mix x drums0]" throws while "[mix x
        // other]" is skipped.
        int32_t difficulty = ParseWholeNumber(words[1], held.tick);
        // Mix texts count difficulties in the reverse order of the enum: 3 becomes value 0 and 0
        // becomes value 3. A number outside that range, such as 5, lands on Expert, and the event
        // still carries the 5.
        auto track = difficulty >= 0 && difficulty <= 3 ? static_cast<ChartDifficulty>(3 - difficulty)
                                                        : ChartDifficulty::Expert;
        chart.GetTrack(Drums, track).AddDrumMix(DrumMixEvent(held.tick, difficulty, std::string(words[2])));
    }
}

bool IsDynamicsSwitch(std::string_view text) {
    return text == "ENABLE_CHART_DYNAMICS" || text == "[ENABLE_CHART_DYNAMICS]";
}

}  // namespace

void MidiDrumsTrackReader::Read(MidiReadContext& context, const engine::MidiTrack& track) {
    Chart& chart = context.chart;
    const bool scan = context.scanOnly;
    auto tracks = MidiTrackReader::AllDifficulties(chart, Drums);
    // Switched on by a text in the middle of the walk, so notes that come before the text do not
    // become ghosts or accents.
    bool dynamics = false;
    bool proDrumMarkers = false;
    bool fiveLane = false;
    bool met[DifficultyCount] = {};
    int metCount = 0;
    std::vector<MidiNote> flams, toms, rolls;
    std::vector<HeldText> mixes;

    for (size_t i = 0; i < track.events.size(); ++i) {
        const engine::MidiEvent& event = track.events[i];
        if (auto note = MidiTrackReader::NoteAt(track, i)) {
            const int number = note->number;
            if (scan) {
                if (IsTomMarker(number) && !proDrumMarkers) {
                    proDrumMarkers = true;
                    for (NoteTrack* t : tracks) t->hasProDrumMarkers = true;
                }
                if (number == FifthPadNote && !fiveLane) {
                    fiveLane = true;
                    for (NoteTrack* t : tracks) t->isFiveLane = true;
                }
            } else if (number == StarPowerNote) {
                MidiTrackReader::AddStarPower(chart, Drums, *note);
                continue;
            } else if (number == SoloNote) {
                MidiTrackReader::AddSolo(chart, Drums, *note);
                continue;
            } else if (number == FillNote) {
                // This branch and those below need no continue: 109 to 112, 120, 126 and 127 lie
                // above the highest difficulty block, so the difficulty test drops them.
                for (NoteTrack* t : tracks) t->AddDrumFill(DrumFillPhrase(note->tick, note->Length()));
            } else if (number == FlamNote) {
                flams.push_back(*note);
            } else if (IsTomMarker(number)) {
                toms.push_back(*note);
            } else if (number == RollNote || number == SpecialRollNote) {
                rolls.push_back(*note);
            }
            auto difficulty = MidiNoteMap::DifficultyOfNote(number);
            if (!difficulty) continue;
            auto d = static_cast<size_t>(*difficulty);
            if (scan && met[d]) {
                // A scan only needs each difficulty once and the pro-drums markers.
                if (metCount == DifficultyCount && proDrumMarkers) break;
                continue;
            }
            ChartNoteLane lane = MidiNoteMap::DrumLaneOfNote(number);
            // A number can have a difficulty but no lane, as 102 does. It must not mark the
            // difficulty as met, or a scan would report notes that are not there.
            if (lane == ChartNoteLane::NONE) continue;
            ChartNoteFlags flags = ChartNoteFlags::NONE;
            if (dynamics && note->velocity == GhostVelocity) flags |= ChartNoteFlags::GHOST;
            if (dynamics && note->velocity == AccentVelocity) flags |= ChartNoteFlags::ACCENT;
            if (!IsKick(lane)) flags |= ChartNoteFlags::CYMBAL;
            chart.GetTrack(Drums, *difficulty).AddNote(ChartNote(note->tick, lane, note->Length(), flags));
            if (!met[d]) {
                met[d] = true;
                ++metCount;
            }
        } else if (!scan && event.IsPlainText()) {
            std::string_view text = event.Text();
            // Held as a copy for MixPass; the same text is also kept as an ordinary Expert text
            // event below.
            if (text.size() > 5 && text.starts_with("[mix "))
                mixes.push_back({event.tick, std::string(text)});
            if (IsDynamicsSwitch(text)) dynamics = true;
            MidiTrackReader::AddExpertTextEvent(chart, Drums, event.tick, text);
        }
    }
    if (scan) return;
    TomPass(chart, toms);
    RollPass(chart, rolls);
    FlamPass(chart, flams);
    MixPass(chart, mixes);
}

}  // namespace zanvel
