/*
 * Reads one track section of a chart's text into a NoteTrack, line by line up to the closing
 * brace. One parse state carries the read position, the last tick and the collected flag numbers
 * from line to line. Numbers that stand for a lane become notes at once, while the others are kept
 * as spans. Only after the last line are the spans applied to the notes at their ticks, so a flag
 * works whether its line comes before or after the note's.
 */
#include "charts/NoteTrackReader.h"

#include <algorithm>
#include <vector>

#include "StrikeCore/InvariantNumbers.h"

namespace zanvel {

namespace {

constexpr std::string_view TrackLexContext = "while lexing a track section";
constexpr std::string_view TrackParseContext = "while parsing a track section";

// A note number that carries no lane: applied to the notes at its tick when the section ends.
struct TrackFlagSpan {
    uint32_t tick;
    uint32_t number;
    uint32_t length;
};

// Shared by the line readers: each starts at position and leaves it behind what it has read, where
// the next one continues.
struct TrackParseState {
    const ChartTextScan& scan;
    size_t position;
    uint32_t lastOffset = 0;
    std::vector<TrackFlagSpan> spans;
};

enum class LaneFamily { FiveFret, SixFret, Drums };

LaneFamily FamilyOf(ChartInstrument instrument) {
    switch (instrument) {
        case ChartInstrument::GHLGuitar:
        case ChartInstrument::GHLBass:
        case ChartInstrument::GHLRhythm:
        case ChartInstrument::GHLGuitarCoop: return LaneFamily::SixFret;
        case ChartInstrument::Drums:
        case ChartInstrument::ProDrums: return LaneFamily::Drums;
        // Instruments not listed are read with the five-fret numbering.
        default: return LaneFamily::FiveFret;
    }
}

ChartNoteLane LaneOf(LaneFamily family, uint32_t number) {
    using L = ChartNoteLane;
    switch (family) {
        case LaneFamily::FiveFret:
            // The cast relies on the first five lanes having the values 0 to 4 in ChartNoteLane.
            // Numbers 5 and 6 yield no lane, so they become the forced and tap spans.
            if (number <= 4) return static_cast<L>(number);
            return number == 7 ? L::OPEN : L::NONE;
        case LaneFamily::SixFret:
            switch (number) {
                case 0: return L::W1;
                case 1: return L::W2;
                case 2: return L::W3;
                case 3: return L::B1;
                case 4: return L::B2;
                // The sixth fret is number 8, since 5 and 6 are flags and 7 is the open note.
                case 8: return L::B3;
                case 7: return L::OPEN;
                default: return L::NONE;
            }
        case LaneFamily::Drums:
            switch (number) {
                case 0: return L::KICK_ORANGE;
                case 1: return L::TOM_RED;
                case 2: return L::TOM_YELLOW;
                case 3: return L::TOM_BLUE;
                case 4: return L::TOM_GREEN;
                // For drums 5 is a pad, not the forced flag it is on fret instruments.
                case 5: return L::FIVELANE_DRUM_GREEN;
                case 32: return L::DOUBLEKICK_ORANGE;
                default: return L::NONE;
            }
    }
    return L::NONE;
}

void ReadNoteLine(NoteTrack& track, TrackParseState& state, uint32_t tick) {
    const ChartTextScan& scan = state.scan;
    const uint32_t number = scan.ReadNumber(state.position);
    state.position = scan.SkipWhiteSpace(state.position);
    const uint32_t length = scan.ReadNumber(state.position);
    const LaneFamily family = FamilyOf(track.instrument);
    const ChartNoteLane lane = LaneOf(family, number);
    // No lane is not an error here: the number is kept, and ApplySpans later decides whether it
    // means anything for this instrument.
    if (lane == ChartNoteLane::NONE) {
        state.spans.push_back({tick, number, length});
        return;
    }
    ChartNoteFlags flags = ChartNoteFlags::NONE;
    if (family == LaneFamily::Drums) {
        if (lane == ChartNoteLane::FIVELANE_DRUM_GREEN) track.isFiveLane = true;
        // Pads other than the kicks start as toms; a cymbal marker for yellow, blue or green may
        // change that once the section has been read.
        if (lane != ChartNoteLane::KICK_ORANGE && lane != ChartNoteLane::DOUBLEKICK_ORANGE) flags = ChartNoteFlags::TOM;
    }
    track.AddNote(ChartNote(tick, lane, length, flags));
}

void ReadSpecialLine(NoteTrack& track, TrackParseState& state, uint32_t tick) {
    const uint32_t type = state.scan.ReadNumber(state.position);
    state.position = state.scan.SkipWhiteSpace(state.position);
    // Read before the type is looked at, so an unknown type is passed over with its whole content
    // consumed.
    const uint32_t length = state.scan.ReadNumber(state.position);
    switch (type) {
        case 2: track.AddStarPower(StarPowerPhrase(tick, length)); break;
        case 64: track.AddDrumFill(DrumFillPhrase(tick, length)); break;
        case 65: track.AddDrumRoll(DrumRollPhrase(tick, length, false)); break;
        case 66: track.AddDrumRoll(DrumRollPhrase(tick, length, true)); break;
        default: break;
    }
}

// Returns a part of the given view without copying. Form feed and vertical tab are stripped in
// addition to what IsWhiteSpace accepts.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (ChartTextScan::IsWhiteSpace(text.front()) || text.front() == '\f' || text.front() == '\v')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (ChartTextScan::IsWhiteSpace(text.back()) || text.back() == '\f' || text.back() == '\v')) {
        text.remove_suffix(1);
    }
    return text;
}

void ReadTextEventLine(NoteTrack& track, TrackParseState& state, uint32_t tick) {
    const std::string_view all = state.scan.text;
    // The clamp matters at the end of the text, because substr throws when its start lies beyond
    // the size.
    const size_t start = std::min(state.position, all.size());
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view text = all.substr(start, end - start);
    // Set before the branches, so each way out leaves the position at the line's end.
    state.position = end;

    const bool mix = text.starts_with("mix") || text.starts_with("[mix");
    // A mix event must also mention drums; other texts starting with mix are stored as ordinary
    // text events.
    if (!(mix && text.find("drums") != std::string_view::npos)) {
        track.AddTextEvent(TrackTextEvent(tick, std::string(Trim(text))));
        return;
    }
    // mix_<difficulty>_<name>, optionally inside brackets.
    std::vector<std::string_view> parts;
    // Splits at each underscore: "[mix_3_drums0]" gives "[mix", "3" and "drums0]", which ends as
    // difficulty 3 with the name "drums0". Two underscores in a row give an empty part.
    for (size_t from = 0;;) {
        const size_t cut = text.find('_', from);
        parts.push_back(text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
        if (cut == std::string_view::npos) break;
        from = cut + 1;
    }
    // A drum mix text with another number of parts is dropped; it does not become a text event
    // either.
    if (parts.size() != 3) return;
    const auto difficulty = StrikeCore::InvariantNumbers::ParseInt32(parts[1], StrikeCore::NumberStyles::Integer);
    if (!difficulty) {
        state.scan.Parse(start, TrackParseContext,
                         "The drum mix difficulty \"" + std::string(parts[1]) + "\" is not a whole number.");
    }
    std::string_view name = parts[2];
    if (name.ends_with(']')) name.remove_suffix(1);
    track.AddDrumMix(DrumMixEvent(tick, *difficulty, std::string(name)));
}

void ReadTrackLine(NoteTrack& track, TrackParseState& state) {
    const ChartTextScan& scan = state.scan;
    const uint32_t tick = scan.ReadNumber(state.position);
    const size_t afterTick = state.position;
    // Compares with the tick of the line before, so lastOffset may be updated only afterwards.
    scan.CheckOrder(tick, state.lastOffset, afterTick, TrackParseContext, "A track event", "the track event");
    state.lastOffset = tick;
    if (scan.text.substr(afterTick, 3) != " = ") scan.Lex(afterTick, TrackLexContext);
    const char type = scan.At(afterTick + 3);
    // Skips " = ", the type letter and one separator. In "768 = N 0 0" the tick ends at index 3,
    // the letter is at 6 and the values start at 8.
    state.position = afterTick + 5;
    switch (type) {
        case 'N': ReadNoteLine(track, state, tick); break;
        case 'S': ReadSpecialLine(track, state, tick); break;
        case 'E': ReadTextEventLine(track, state, tick); break;
        default: scan.Lex(state.position, TrackLexContext);
    }
    state.position = scan.SkipWhiteSpace(state.position);
}

// Tom and cymbal count as the same colour, so accents and ghosts match whether or not a cymbal
// marker was applied first.
bool IsYellow(ChartNoteLane lane) { return lane == ChartNoteLane::TOM_YELLOW || lane == ChartNoteLane::CYM_YELLOW; }
bool IsBlue(ChartNoteLane lane) { return lane == ChartNoteLane::TOM_BLUE || lane == ChartNoteLane::CYM_BLUE; }
bool IsGreen(ChartNoteLane lane) { return lane == ChartNoteLane::TOM_GREEN || lane == ChartNoteLane::CYM_GREEN; }

// Accents (34 to 38) and ghosts (40 to 44) name a pad; 66 to 68 turn a tom into its cymbal.
void ApplyDrumSpan(const TrackFlagSpan& span, ChartNote& note) {
    const uint32_t n = span.number;
    const ChartNoteLane lane = note.lane;
    // The pad index is the distance from 34 or 40. Both ranges span five numbers, so the default
    // case is pad 4, the five-lane green.
    const auto matchesPad = [lane](uint32_t pad) {
        switch (pad) {
            case 0: return lane == ChartNoteLane::TOM_RED;
            case 1: return IsYellow(lane);
            case 2: return IsBlue(lane);
            case 3: return IsGreen(lane);
            default: return lane == ChartNoteLane::FIVELANE_DRUM_GREEN;
        }
    };
    if (n >= 34 && n <= 38) {
        if (matchesPad(n - 34)) note.flags |= ChartNoteFlags::ACCENT;
    } else if (n >= 40 && n <= 44) {
        if (matchesPad(n - 40)) note.flags |= ChartNoteFlags::GHOST;
    } else if (n >= 66 && n <= 68) {
        // Relies on yellow, blue and green following each other in that order among toms and
        // cymbals alike. For 67 the offset is 1: a blue tom becomes a blue cymbal, while other
        // notes at the tick stay.
        const auto tom = static_cast<ChartNoteLane>(static_cast<int32_t>(ChartNoteLane::TOM_YELLOW) + (n - 66));
        if (lane == tom) {
            note.lane = static_cast<ChartNoteLane>(static_cast<int32_t>(ChartNoteLane::CYM_YELLOW) + (n - 66));
            // Replaces just the tom flag, so an accent or ghost set earlier survives.
            note.flags = (note.flags & ~ChartNoteFlags::TOM) | ChartNoteFlags::CYMBAL;
        }
    }
}

bool IsDrumSpan(uint32_t number) {
    return (number >= 34 && number <= 38) || (number >= 40 && number <= 44) || (number >= 66 && number <= 68);
}

// Calls `apply` with every span that `acts` on and the notes at its tick, in file order. A span that
// repeats the number of an earlier one at its tick changes nothing more and is passed over, so a file
// that repeats one line does not walk a crowded tick again for each copy. Spans and notes are both
// in tick order, so one cursor walks the notes alongside the spans.
template <typename Acts, typename Apply>
void ForEachActingSpan(NoteTrack& track, const std::vector<TrackFlagSpan>& spans, Acts acts, Apply apply) {
    std::vector<uint32_t> doneAtTick;
    uint32_t tick = 0;
    const size_t count = track.notes.size();
    size_t first = 0, end = 0;  // the notes at `tick`
    // Needed because tick starts at 0: without it, a first span at tick 0 would look already
    // located and find an empty range.
    bool located = false;
    for (const TrackFlagSpan& span : spans) {
        if (!acts(span.number)) continue;
        if (span.tick != tick || !located) {
            doneAtTick.clear();
            tick = span.tick;
            located = true;
            while (first < count && track.notes[first].tick < tick) ++first;
            // The range runs from first up to but not including end. With notes at 0, 0 and 192, a
            // span at 0 covers indexes 0 and 1, and one at 192 covers index 2. A tick without
            // notes gives an empty range, so nothing is applied.
            end = first;
            while (end < count && track.notes[end].tick == tick) ++end;
        }
        if (std::find(doneAtTick.begin(), doneAtTick.end(), span.number) != doneAtTick.end()) continue;
        // Remembered per tick only; the same number acts again at the next tick.
        doneAtTick.push_back(span.number);
        for (size_t i = first; i < end; ++i) apply(span, track.notes[i]);
    }
}

void ApplySpans(NoteTrack& track, const std::vector<TrackFlagSpan>& spans) {
    if (IsDrumsInstrument(track.instrument)) {
        for (const TrackFlagSpan& span : spans) {
            // Set by the marker alone, even if no matching tom lies at its tick.
            if (span.number >= 66 && span.number <= 68) track.hasProDrumMarkers = true;
        }
        ForEachActingSpan(track, spans, IsDrumSpan, ApplyDrumSpan);
    }
    // Runs for all instruments. On drums 5 was already read as a pad, so only 6 can arrive here.
    ForEachActingSpan(
        track, spans, [](uint32_t number) { return number == 5 || number == 6; },
        [](const TrackFlagSpan& span, ChartNote& note) {
            note.flags |= span.number == 5 ? ChartNoteFlags::FORCED : ChartNoteFlags::TAP;
        });
}

}  // namespace

size_t ReadNoteTrackSection(NoteTrack& track, const ChartTextScan& scan, size_t index) {
    // The order check starts from tick 0, and the state lives for this one section only.
    TrackParseState state{scan, index, 0, {}};
    while (true) {
        state.position = scan.SkipWhiteSpace(state.position);
        if (scan.At(state.position) == '}') break;
        ReadTrackLine(track, state);
    }
    ApplySpans(track, state.spans);
    // The index just after the closing brace, where the caller can go on reading.
    return state.position + 1;
}

}  // namespace zanvel
