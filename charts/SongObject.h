#pragma once
// The timed objects of a chart. Each keeps a non-owning pointer to the chart (and track objects to the
// track) that holds it; the chart's and track's add operations set them. Copies take the value fields
// only: owner pointers and note links start empty.
#include <cstdint>
#include <string>
#include <utility>

#include "charts/ChartEnums.h"

namespace zanvel {

class Chart;
class NoteTrack;

class SongObject {
public:
    Chart* chart = nullptr;
    uint32_t tick = 0;

    explicit SongObject(uint32_t tick) : tick(tick) {}
    SongObject(const SongObject& other) : tick(other.tick) {}
    SongObject& operator=(const SongObject&) = delete;

    // Seconds of this object's tick through its chart's tempo map; only for objects added to a chart
    // (lyrics and the coda marker are kept without one: take their times from the chart).
    float GetTime() const;

    // Searches over a list sorted by tick (any container with size() and [] of song objects).
    // The exact match, or the last probe, which lies next to where the tick would be; -1 when empty.
    template <typename List> static int FindIndexAtTick(uint32_t tick, const List& list);
    // The inclusive (first, last) of the objects exactly at the tick, or (-1, -1).
    template <typename List> static std::pair<int, int> FindRangeAtTick(uint32_t tick, const List& list);
    // The half-open [first, end) of the objects with startTick <= tick <= endTick, or (-1, -1).
    template <typename List>
    static std::pair<int, int> FindRangeInTicks(const List& list, uint32_t startTick, uint32_t endTick);
};

class SyncTrackObject : public SongObject {
public:
    using SongObject::SongObject;
};

class TempoChange : public SyncTrackObject {
public:
    uint32_t bpm;      // beats per minute times 1000
    float time = 0.0f;  // computed when added to a chart

    TempoChange(uint32_t tick, uint32_t bpm) : SyncTrackObject(tick), bpm(bpm) {}
    TempoChange(const TempoChange& other) : SyncTrackObject(other), bpm(other.bpm), time(other.time) {}
};

class TimeSignature : public SyncTrackObject {
public:
    uint32_t numerator;
    uint32_t denominator;  // the note value itself (4 for quarter notes)
    float time = 0.0f;

    TimeSignature(uint32_t tick, uint32_t numerator, uint32_t denominator)
        : SyncTrackObject(tick), numerator(numerator), denominator(denominator) {}
    TimeSignature(const TimeSignature& other)
        : SyncTrackObject(other), numerator(other.numerator), denominator(other.denominator), time(other.time) {}
};

class ChartGlobalEvent : public SongObject {
public:
    std::string title;

    ChartGlobalEvent(uint32_t tick, std::string title) : SongObject(tick), title(std::move(title)) {}
    ChartGlobalEvent(const ChartGlobalEvent& other) : SongObject(other), title(other.title) {}
};

// A practice section; its title is the display name.
class ChartSection : public ChartGlobalEvent {
public:
    using ChartGlobalEvent::ChartGlobalEvent;
};

class LyricEvent : public SongObject {
public:
    std::string text;  // empty for phrase markers
    LyricEventKind kind;

    LyricEvent(uint32_t tick, std::string text, LyricEventKind kind)
        : SongObject(tick), text(std::move(text)), kind(kind) {}
    LyricEvent(const LyricEvent& other) : SongObject(other), text(other.text), kind(other.kind) {}
};

class TrackObject : public SongObject {
public:
    NoteTrack* track = nullptr;

    using SongObject::SongObject;
    TrackObject(const TrackObject& other) : SongObject(other) {}
};

class StarPowerPhrase : public TrackObject {
public:
    uint32_t length;
    StarPowerPhrase(uint32_t tick, uint32_t length) : TrackObject(tick), length(length) {}
    StarPowerPhrase(const StarPowerPhrase& other) : TrackObject(other), length(other.length) {}
};

class DrumFillPhrase : public TrackObject {
public:
    uint32_t length;
    DrumFillPhrase(uint32_t tick, uint32_t length) : TrackObject(tick), length(length) {}
    DrumFillPhrase(const DrumFillPhrase& other) : TrackObject(other), length(other.length) {}
};

class DrumRollPhrase : public TrackObject {
public:
    uint32_t length;
    bool isSpecial;         // the two-lane roll
    uint16_t laneMask = 0;  // no reader sets it

    DrumRollPhrase(uint32_t tick, uint32_t length, bool isSpecial)
        : TrackObject(tick), length(length), isSpecial(isSpecial) {}
    DrumRollPhrase(const DrumRollPhrase& other)
        : TrackObject(other), length(other.length), isSpecial(other.isSpecial), laneMask(other.laneMask) {}
};

class TrackTextEvent : public TrackObject {
public:
    std::string text;
    TrackTextEvent(uint32_t tick, std::string text) : TrackObject(tick), text(std::move(text)) {}
    TrackTextEvent(const TrackTextEvent& other) : TrackObject(other), text(other.text) {}
};

class DrumMixEvent : public TrackObject {
public:
    int32_t difficulty;  // as written in the mix text: 0 Easy to 3 Expert
    std::string mix;

    DrumMixEvent(uint32_t tick, int32_t difficulty, std::string mix)
        : TrackObject(tick), difficulty(difficulty), mix(std::move(mix)) {}
    DrumMixEvent(const DrumMixEvent& other) : TrackObject(other), difficulty(other.difficulty), mix(other.mix) {}
};

namespace detail {
template <typename Item> uint32_t TickOf(const Item& item) {
    if constexpr (requires { item->tick; }) {
        return item->tick;
    } else {
        return item.tick;
    }
}
}  // namespace detail

template <typename List> int SongObject::FindIndexAtTick(uint32_t tick, const List& list) {
    if (list.size() == 0) return -1;
    int lo = 0;
    int hi = static_cast<int>(list.size()) - 1;
    while (true) {
        const int mid = (lo + hi) / 2;
        const uint32_t at = detail::TickOf(list[mid]);
        if (at == tick) return mid;
        if (at < tick) {
            if (mid >= hi) return mid;
            lo = mid + 1;
        } else {
            if (lo >= mid) return mid;
            hi = mid - 1;
        }
    }
}

template <typename List> std::pair<int, int> SongObject::FindRangeAtTick(uint32_t tick, const List& list) {
    const int i = FindIndexAtTick(tick, list);
    if (i == -1 || detail::TickOf(list[i]) != tick) return {-1, -1};
    int first = i;
    int last = i;
    while (first > 0 && detail::TickOf(list[first - 1]) == tick) --first;
    while (last + 1 < static_cast<int>(list.size()) && detail::TickOf(list[last + 1]) == tick) ++last;
    return {first, last};
}

template <typename List>
std::pair<int, int> SongObject::FindRangeInTicks(const List& list, uint32_t startTick, uint32_t endTick) {
    const int count = static_cast<int>(list.size());
    if (endTick < startTick || count == 0) return {-1, -1};
    int i = FindIndexAtTick(startTick, list);
    int j = FindIndexAtTick(endTick, list);
    while (detail::TickOf(list[i]) < startTick) {
        if (++i >= count) return {-1, -1};
    }
    while (i > 0 && detail::TickOf(list[i - 1]) >= startTick) --i;
    while (detail::TickOf(list[j]) > endTick) {
        if (--j < 0) return {-1, -1};
    }
    while (j + 1 < count && detail::TickOf(list[j + 1]) <= endTick) ++j;
    if (j < i) return {-1, -1};
    return {i, j + 1};
}

}  // namespace zanvel
