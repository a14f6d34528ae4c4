/*
 * Holds the steps that the track readers share: pairing a note-on with its note-off, and storing
 * phrases, solos and texts. Star power and solos go to all four difficulties of an instrument,
 * texts to Expert alone.
 */
#include "charts/MidiTrackReader.h"

namespace zanvel {

std::optional<MidiNote> MidiTrackReader::NoteAt(const engine::MidiTrack& track, size_t index) {
    const engine::MidiEvent& on = track.events[index];
    // Must come before the lookup below, which uses noteOffIndex as an index without a further
    // check.
    if (!on.HasNoteOff()) return std::nullopt;
    const engine::MidiEvent& off = track.events[static_cast<size_t>(on.noteOffIndex)];
    return MidiNote{on.tick, off.tick, on.NoteNumber(), on.Velocity()};
}

std::array<NoteTrack*, DifficultyCount> MidiTrackReader::AllDifficulties(Chart& chart,
                                                                         ChartInstrument instrument) {
    // The pointers lead into the chart, which must outlive them.
    return {&chart.GetTrack(instrument, ChartDifficulty::Expert),
            &chart.GetTrack(instrument, ChartDifficulty::Hard),
            &chart.GetTrack(instrument, ChartDifficulty::Medium),
            &chart.GetTrack(instrument, ChartDifficulty::Easy)};
}

void MidiTrackReader::AddStarPower(Chart& chart, ChartInstrument instrument, const MidiNote& note) {
    for (NoteTrack* track : AllDifficulties(chart, instrument))
        track->AddStarPower(StarPowerPhrase(note.tick, note.Length()));
}

void MidiTrackReader::AddSolo(Chart& chart, ChartInstrument instrument, const MidiNote& note) {
    SoloSection solo;
    // Times come from the chart's own conversion, so whatever that relies on has to be in place
    // before solos are read.
    solo.time = chart.TickToTime(note.tick);
    solo.length = chart.TimeBetween(note.tick, note.endTick);
    solo.tick = note.tick;
    solo.endTick = note.endTick;
    solo.tickLength = static_cast<int32_t>(note.Length());
    for (NoteTrack* track : AllDifficulties(chart, instrument)) track->solos.push_back(solo);
}

void MidiTrackReader::AddExpertTextEvent(Chart& chart, ChartInstrument instrument, uint32_t tick,
                                         std::string_view text) {
    // Strips whole runs of brackets at both ends but keeps inner ones: "[[a[b]c]]" becomes
    // "a[b]c". A text of nothing but brackets, or an empty one, adds no event.
    size_t first = text.find_first_not_of("[]");
    if (first == std::string_view::npos) return;
    size_t last = text.find_last_not_of("[]");
    chart.GetTrack(instrument, ChartDifficulty::Expert)
        .AddTextEvent(TrackTextEvent(tick, std::string(text.substr(first, last - first + 1))));
}

}  // namespace zanvel
