#include "charts/MidiVocalsTrackReader.h"

#include <vector>

namespace zanvel {
namespace {

constexpr int PhraseNote = 105;
constexpr int OtherPhraseNote = 106;
constexpr int LowestPitch = 36;
constexpr int HighestPitch = 84;

bool IsPitchedNoteOn(const engine::MidiEvent& event) {
    return event.type == engine::MidiEventType::NoteOn && event.NoteNumber() >= LowestPitch &&
           event.NoteNumber() <= HighestPitch;
}

// For every event index, whether a lyric check that starts there finds a lyric without a pitched
// note at its tick. From a start, the check walks on, remembering the last lyric above tick 0: an
// event at a later tick than that lyric means the lyric had no note; a pitched note-on met before
// that ends the check, and so does the end of the track. Computed backwards once, so that every
// phrase's check costs nothing however long the track.
std::vector<bool> UnmatchedLyricFrom(const engine::MidiTrack& track, const std::vector<bool>& isLyric) {
    const size_t count = track.events.size();
    // Whether a check that has just met a lyric at the tick of event k finds it unmatched, looking
    // from event k + 1 on: true when a later tick comes before any pitched note-on at that tick.
    std::vector<bool> afterLyric(count + 1, false);
    std::vector<bool> fromStart(count + 1, false);
    for (size_t k = count; k-- > 0;) {
        const auto& event = track.events[k];
        if (k + 1 < count) {
            const auto& next = track.events[k + 1];
            afterLyric[k] = next.tick > event.tick || (!IsPitchedNoteOn(next) && afterLyric[k + 1]);
        }
        if (isLyric[k] && event.tick > 0)
            fromStart[k] = afterLyric[k];
        else if (IsPitchedNoteOn(event))
            fromStart[k] = false;
        else
            fromStart[k] = fromStart[k + 1];
    }
    return fromStart;
}

}  // namespace

void MidiVocalsTrackReader::Read(MidiReadContext& context, const engine::MidiTrack& track, size_t nameIndex) {
    Chart& chart = context.chart;
    const auto& events = track.events;
    std::vector<bool> isLyric(events.size(), false);
    for (size_t i = 0; i < events.size(); ++i) {
        std::string_view text = events[i].Text();
        isLyric[i] = i != nameIndex && events[i].IsTextEvent() && !text.empty() && !text.starts_with('[');
    }
    const std::vector<bool> unmatchedFrom = UnmatchedLyricFrom(track, isLyric);

    std::optional<MidiNote> phrase;
    bool phraseEnded = true;
    bool unmatchedFound = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& event = events[i];
        if (isLyric[i])
            chart.lyricEvents.emplace_back(event.tick, std::string(event.Text()), LyricEventKind::LyricText);
        auto note = MidiTrackReader::NoteAt(track, i);
        if (note && (note->number == PhraseNote || note->number == OtherPhraseNote)) {
            if (phrase && phrase->tick == note->tick) {
                // A second phrase note at the same tick: a 105 is kept over a 106.
                if (phrase->number == OtherPhraseNote) phrase = note;
            } else {
                phrase = note;
                phraseEnded = false;
                chart.lyricEvents.emplace_back(note->tick, std::string(), LyricEventKind::PhraseStart);
                if (!unmatchedFound) {
                    size_t start = i;
                    while (start > 0 && events[start - 1].tick == note->tick) --start;
                    if (unmatchedFrom[start]) {
                        unmatchedFound = true;
                        chart.SetLyricTimingFlag();
                    }
                }
            }
        }
        if (phrase && !phraseEnded && (i + 1 == events.size() || events[i + 1].tick >= phrase->endTick)) {
            chart.lyricEvents.emplace_back(phrase->endTick, std::string(), LyricEventKind::PhraseEnd);
            phraseEnded = true;
        }
    }
}

}  // namespace zanvel
