/*
 * Keeps a chart's tempo map and converts between ticks and seconds with it. Each tempo change
 * stores the time computed when it was appended, so a conversion needs one entry and one linear
 * step from it. That makes order matter: timeResolution has to be set before changes are added,
 * tempo changes go in by ascending tick, and time signatures follow the tempo changes that affect
 * them, because stored times are not recomputed here.
 */
#include "charts/Chart.h"

#include <cmath>

#include "charts/ChartMath.h"
#include "charts/TickSearch.h"

namespace zanvel {

namespace {
uint32_t TempoTick(const TempoChange& tempoChange) { return tempoChange.tick; }

// Seconds from the tempo change to the tick, in the order the tempo map is defined in: the tick
// distance over the resolution, times 60, over the tempo in beats per minute.
float SecondsSince(const TempoChange& tempoChange, uint32_t tick, float timeResolution) {
    // The subtraction is unsigned: a tick before the tempo change would wrap to a huge distance.
    const float beats = static_cast<float>(tick - tempoChange.tick) / timeResolution;
    // bpm holds thousandths, so 120000 means 120. At resolution 192, 384 ticks are 2 beats, and 2
    // * 60 / 120 gives 1 second.
    return beats * 60.0f / (static_cast<float>(tempoChange.bpm) / 1000.0f);
}
}  // namespace

// Computed from the tempo map on each call, so the object's chart pointer must be set first.
float SongObject::GetTime() const { return chart->TickToTime(tick); }

Chart::Chart() {
    // The tempo goes first because AddTimeSignature calls TickToTime, which dereferences the tempo
    // change it finds.
    AddTempoChange(TempoChange(0, 120000));
    AddTimeSignature(TimeSignature(0, 4, 4));
    for (int instrument = 0; instrument < InstrumentCount; ++instrument) {
        // Difficulty is the inner loop to match the index GetTrack computes: Bass (2) on Medium
        // (2) is 2 + 2 * 4 = 10.
        for (int difficulty = 0; difficulty < DifficultyCount; ++difficulty) {
            tracks.emplace_back(this, static_cast<ChartInstrument>(instrument),
                                static_cast<ChartDifficulty>(difficulty));
        }
    }
}

NoteTrack& Chart::GetTrack(ChartInstrument instrument, ChartDifficulty difficulty) {
    return tracks[static_cast<int>(difficulty) + static_cast<int>(instrument) * DifficultyCount];
}

const NoteTrack& Chart::GetTrack(ChartInstrument instrument, ChartDifficulty difficulty) const {
    return tracks[static_cast<int>(difficulty) + static_cast<int>(instrument) * DifficultyCount];
}

bool Chart::HasNotes(ChartInstrument instrument, ChartDifficulty difficulty) const {
    return !GetTrack(instrument, difficulty).notes.empty();
}

float Chart::TickToTime(uint32_t tick) const {
    // The entry at tick 0 from the constructor gives every tick a tempo change at or before it.
    const TempoChange& tc = *TickSearch::FindAtOrBefore(tempoChanges, tick, TempoTick);
    return tc.time + SecondsSince(tc, tick, timeResolution);
}

uint32_t Chart::TimeToTick(float seconds) const {
    if (seconds < 0.0f) seconds = 0.0f;
    const TempoChange* tc = &tempoChanges.front();
    for (const TempoChange& candidate : tempoChanges) {
        // Strictly less, so a time exactly on a change is still measured from the earlier tempo,
        // which leads to the same tick.
        if (candidate.time < seconds) tc = &candidate;
    }
    // The inverse of SecondsSince: 1 second at 120 BPM and resolution 192 is 1 * 120 / 60 * 192 =
    // 384 ticks.
    const float ticks = (seconds - tc->time) * (static_cast<float>(tc->bpm) / 1000.0f) / 60.0f * timeResolution;
    // Halves go to the even neighbour (the default rounding mode).
    return SaturatingToUInt32(std::nearbyint(static_cast<double>(ticks))) + tc->tick;
}

float Chart::TimeBetween(uint32_t fromTick, uint32_t toTick) const {
    if (fromTick == toTick) return 0.0f;
    // Signed: negative when toTick lies before fromTick.
    return TickToTime(toTick) - TickToTime(fromTick);
}

const TimeSignature& Chart::TimeSignatureAt(uint32_t tick) const {
    int i = SongObject::FindIndexAtTick(tick, timeSignatures);
    if (i == -1) i = 0;
    // The index found may belong to a signature that starts after the tick; the one before it is
    // then in force.
    if (tick < timeSignatures[i].tick && i > 0) --i;
    return timeSignatures[i];
}

uint32_t Chart::LastNoteTick() const {
    uint32_t last = 0;
    for (const NoteTrack& track : tracks) last = std::max(last, track.LastNoteEndTick());
    // With no notes the result is this one beat alone. At resolution 192 and song speed 1.5 it is
    // 288 ticks.
    return last + SaturatingToUInt32(timeResolution);
}

bool Chart::HasEarlyEndEvent() const { return endEvent && endEvent->tick < LastNoteTick(); }

void Chart::AddTempoChange(const TempoChange& tempoChange) {
    // The very first entry has no predecessor to measure from, so its time is fixed at 0.
    if (tempoChanges.empty() && tempoChange.tick == 0) {
        tempoChanges.emplace_back(tempoChange).time = 0.0f;
        tempoChanges.back().chart = this;
        return;
    }
    const TempoChange& last = tempoChanges.back();
    // Computed before the pop below, which destroys the entry `last` refers to. For a replacement
    // the distance is 0, so the new entry inherits the old one's time.
    const float time = last.time + SecondsSince(last, tempoChange.tick, timeResolution);
    if (last.tick == tempoChange.tick) tempoChanges.pop_back();
    TempoChange& added = tempoChanges.emplace_back(tempoChange);
    added.time = time;
    added.chart = this;
}

void Chart::AddTimeSignature(const TimeSignature& timeSignature) {
    // Uses the tempo map as it stands now; a tempo change added later does not move this time.
    const float time = TickToTime(timeSignature.tick);
    if (!timeSignatures.empty() && timeSignatures.back().tick == timeSignature.tick) timeSignatures.pop_back();
    TimeSignature& added = timeSignatures.emplace_back(timeSignature);
    added.time = time;
    added.chart = this;
}

// Unlike the two methods above, this stores no time and keeps sections that share a tick.
void Chart::AddSection(const ChartSection& section) { sections.emplace_back(section).chart = this; }

void Chart::SetEndEvent(uint32_t tick) {
    if (endEvent) return;
    endEvent = std::make_unique<ChartGlobalEvent>(tick, "end");
    endEvent->chart = this;
}

void Chart::CreateDefaultSections() {
    if (!sections.empty()) return;
    // Depends on the notes, so they must be in the tracks before this runs.
    const uint32_t last = LastNoteTick();
    AddSection(ChartSection(0, "0% - 10%"));
    for (int i = 1; i <= 9; ++i) {
        // With last at 1920, i = 5 gives tick 960, labelled "50% - 60%".
        const uint32_t tick = SaturatingToUInt32(static_cast<float>(i) / 10.0f * static_cast<float>(last));
        AddSection(ChartSection(tick, std::to_string(i) + "0% - " + std::to_string(i + 1) + "0%"));
    }
}

}  // namespace zanvel
