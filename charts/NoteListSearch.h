#pragma once
// Searches over a list of timed items in ascending tick order: a Note list, or any list of ITimedEvent
// items held by value, by raw pointer or by shared pointer. Every search is a linear walk from a
// caller-given start index, so a caller that keeps its last position pays only for the distance moved.
// A start index outside the list finds nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "StrikeCore/EnumerableRanges.h"
#include "charts/Note.h"

namespace zanvel {

namespace search_detail {
// The item an entry of the list stands for; null for an empty pointer entry.
template <typename Entry> auto ItemOf(const Entry& entry) {
    if constexpr (requires { entry.get(); }) {
        return entry.get();
    } else if constexpr (std::is_pointer_v<Entry>) {
        return entry;
    } else {
        return &entry;
    }
}
template <typename List> using ItemPointer = decltype(ItemOf(std::declval<const typename List::value_type&>()));

// Tick arithmetic in 64 bits: a tick plus a tick length never wraps.
inline int64_t EndTick(uint32_t tick, int32_t tickLength) { return int64_t{tick} + tickLength; }

constexpr int32_t WalkToEnd = std::numeric_limits<int32_t>::max();
}  // namespace search_detail

enum class WalkStep { Yield, Skip, Stop };

// A lazy forward walk from a start index that yields the items its filter picks, as (index, item) pairs
// when Indexed and as items otherwise. Each walk reads the list as it is when the walk runs.
template <typename List, typename Filter, bool Indexed> class FilteredWalk {
public:
    using Item = search_detail::ItemPointer<List>;
    using Value = std::conditional_t<Indexed, std::pair<int32_t, Item>, Item>;

    FilteredWalk(const List& events, int32_t startIndex, Filter filter)
        : events_(&events), startIndex_(startIndex), filter_(filter) {}

    class iterator {
    public:
        iterator(const FilteredWalk* walk, int32_t index) : walk_(walk), index_(index) { Settle(); }
        Value operator*() const {
            Item item = search_detail::ItemOf((*walk_->events_)[index_]);
            if constexpr (Indexed) {
                return {index_, item};
            } else {
                return item;
            }
        }
        iterator& operator++() {
            ++index_;
            Settle();
            return *this;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        // Moves to the next item to yield from index_, or to the end (-1).
        void Settle() {
            if (index_ < 0) return;
            const auto& list = *walk_->events_;
            for (const int32_t count = static_cast<int32_t>(list.size()); index_ < count; ++index_) {
                switch (walk_->filter_.Step(search_detail::ItemOf(list[index_]), index_)) {
                    case WalkStep::Yield: return;
                    case WalkStep::Skip: continue;
                    case WalkStep::Stop: index_ = -1; return;
                }
            }
            index_ = -1;
        }

        const FilteredWalk* walk_;
        int32_t index_;
    };

    iterator begin() const {
        const bool inside = startIndex_ >= 0 && startIndex_ < static_cast<int32_t>(events_->size());
        return iterator(this, inside ? startIndex_ : -1);
    }
    iterator end() const { return iterator(this, -1); }

private:
    const List* events_;
    int32_t startIndex_;
    Filter filter_;
};

// The items whose tick lies in [tick, end], where an item exactly at `end` counts only when it has no
// length of its own; empty entries are skipped and the walk stops at the first item above `end`.
struct TickSpanFilter {
    uint32_t currentTickPosition;
    int64_t endTick;

    template <typename Item> WalkStep Step(const Item* item, int32_t) const {
        if (!item) return WalkStep::Skip;
        const uint32_t tick = item->Tick();
        if (tick > endTick) return WalkStep::Stop;
        if (tick < currentTickPosition) return WalkStep::Skip;
        return tick < endTick || item->TickLength() == 0 ? WalkStep::Yield : WalkStep::Skip;
    }
};

// The items before endIndex whose time lies in [timeStart, timeEnd].
struct TimeWindowFilter {
    float timeStart;
    float timeEnd;
    int32_t endIndex;

    template <typename Item> WalkStep Step(const Item* item, int32_t index) const {
        if (index >= endIndex) return WalkStep::Stop;
        return item && item->Time() >= timeStart && item->Time() <= timeEnd ? WalkStep::Yield : WalkStep::Skip;
    }
};

struct NoteListSearch {
    // First index from start whose tick and mask equal the note's; -1, also for a null note.
    template <typename List> static int32_t IndexOfMatchingNote(const List& events, const ITimedEvent* note, int32_t startIndex) {
        if (!note) return -1;
        for (const auto& [index, entry] : Forward(events, startIndex)) {
            const auto* item = search_detail::ItemOf(entry);
            if (item->Tick() == note->Tick() && item->Mask() == note->Mask()) return index;
        }
        return -1;
    }

    template <typename List> static int32_t FirstIndexAfterTick(const List& events, uint32_t tick, int32_t startIndex) {
        for (const auto& [index, entry] : Forward(events, startIndex)) {
            if (search_detail::ItemOf(entry)->Tick() > tick) return index;
        }
        return -1;
    }
    template <typename List>
    static search_detail::ItemPointer<List> FirstAfterTick(const List& events, uint32_t tick, int32_t startIndex) {
        return At(events, FirstIndexAfterTick(events, tick, startIndex));
    }

    template <typename List> static int32_t FirstIndexAtOrAfterTick(const List& events, uint32_t tick, int32_t startIndex) {
        for (const auto& [index, entry] : Forward(events, startIndex)) {
            if (search_detail::ItemOf(entry)->Tick() >= tick) return index;
        }
        return -1;
    }

    // The index before the first item above the tick; -1 when no item from start is above it (callers
    // then take the last index).
    template <typename List> static int32_t LastIndexAtOrBeforeTick(const List& events, uint32_t tick, int32_t startIndex) {
        const int32_t after = FirstIndexAfterTick(events, tick, startIndex);
        return after == -1 ? -1 : after - 1;
    }

    // Walking backwards from start: the first index whose tick is below the tick (or equal to it when
    // inclusive); -1.
    template <typename List>
    static int32_t LastIndexBeforeTick(const List& events, uint32_t tick, bool inclusive, int32_t startIndex) {
        for (const auto& [index, entry] : Backward(events, startIndex)) {
            const uint32_t at = search_detail::ItemOf(entry)->Tick();
            if (at < tick || (inclusive && at == tick)) return index;
        }
        return -1;
    }
    template <typename List>
    static search_detail::ItemPointer<List> LastBeforeTick(const List& events, uint32_t tick, bool inclusive,
                                                          int32_t startIndex) {
        return At(events, LastIndexBeforeTick(events, tick, inclusive, startIndex));
    }

    // Walking backwards from start: the first index below the tick whose mask lies inside the mask.
    template <typename List>
    static int32_t LastIndexBeforeTickInMask(const List& events, uint32_t tick, uint16_t mask, int32_t startIndex) {
        for (const auto& [index, entry] : Backward(events, startIndex)) {
            const auto* item = search_detail::ItemOf(entry);
            if (item->Tick() < tick && (mask & item->Mask()) == item->Mask()) return index;
        }
        return -1;
    }

    // Walking forwards from start up to the first item at or above the tick: the last index whose mask
    // shares a bit with the mask.
    template <typename List>
    static int32_t LastIndexBeforeTickWithPad(const List& events, uint32_t tick, uint16_t mask, int32_t startIndex) {
        int32_t found = -1;
        for (const auto& [index, entry] : Forward(events, startIndex)) {
            const auto* item = search_detail::ItemOf(entry);
            if (item->Tick() >= tick) break;
            if ((item->Mask() & mask) != 0) found = index;
        }
        return found;
    }

    // Walking forwards from start: the first index whose mask shares a bit with the mask and whose tick
    // is above the tick, or equal to it at an index other than start.
    template <typename List>
    static int32_t NextIndexWithPad(const List& events, uint32_t tick, uint16_t mask, int32_t startIndex) {
        for (const auto& [index, entry] : Forward(events, startIndex)) {
            const auto* item = search_detail::ItemOf(entry);
            if ((item->Mask() & mask) == 0) continue;
            if (item->Tick() > tick || (item->Tick() == tick && index != startIndex)) return index;
        }
        return -1;
    }

    // The first index from start whose span (tick to tick + tick length, both ends included) covers the tick.
    template <typename List> static int32_t IndexCoveringTick(const List& events, uint32_t tick, int32_t startIndex) {
        for (const auto& [index, entry] : Forward(events, startIndex)) {
            const auto* item = search_detail::ItemOf(entry);
            if (item->Tick() <= tick && tick <= search_detail::EndTick(item->Tick(), item->TickLength())) return index;
        }
        return -1;
    }

    // The item nearest to the tick: the last one at or before it or the first one after it, whichever
    // is closer; a tie goes to the later one. -1 for no item.
    template <typename List> static int32_t NearestIndexToTick(const List& events, uint32_t tick, int32_t startIndex) {
        const auto [before, after] = Neighbours(events, tick, startIndex);
        if (before == -1 || after == -1) return before == -1 ? after : before;
        return Closer(events, tick, before, after);
    }
    template <typename List>
    static search_detail::ItemPointer<List> NearestToTick(const List& events, uint32_t tick, int32_t startIndex) {
        return At(events, NearestIndexToTick(events, tick, startIndex));
    }

    // As NearestToTick, kept to [low, high] when there are items on both sides; a lone neighbour is
    // returned without a window test.
    template <typename List>
    static search_detail::ItemPointer<List> NearestInTickWindow(const List& events, uint32_t tick, uint32_t low,
                                                                uint32_t high, int32_t startIndex) {
        const auto [before, after] = Neighbours(events, tick, startIndex);
        if (before == -1 || after == -1) return At(events, before == -1 ? after : before);
        const uint32_t beforeTick = TickAt(events, before);
        const uint32_t afterTick = TickAt(events, after);
        if (afterTick > high || beforeTick < low) {
            if (beforeTick >= low) return At(events, before);
            if (afterTick > high) return nullptr;
            return At(events, after);
        }
        return At(events, Closer(events, tick, before, after));
    }

    // The OR of the masks of the notes from start that are held at the tick, up to the first note above it.
    template <typename List> static uint16_t HeldFretsAtTick(const List& notes, uint32_t tick, int32_t startIndex) {
        uint16_t held = 0;
        for (const auto& [index, entry] : Forward(notes, startIndex)) {
            const Note* note = search_detail::ItemOf(entry);
            if (note->tick > tick) break;
            if (tick <= search_detail::EndTick(note->tick, note->tickLength)) held |= note->mask;
        }
        return held;
    }

    // Lazy: the items of the span from tick to tick + tickLength.
    template <typename List>
    static FilteredWalk<List, TickSpanFilter, false> NotesOverlappingSpan(const List& events, uint32_t tick,
                                                                          int32_t tickLength, int32_t startIndex) {
        return {events, startIndex, {tick, search_detail::EndTick(tick, tickLength)}};
    }
    // Lazy: (index, item) pairs of the span from tick to endTick.
    template <typename List>
    static FilteredWalk<List, TickSpanFilter, true> IndexedNotesInTickSpan(const List& events, uint32_t tick,
                                                                          uint32_t endTick, int32_t startIndex) {
        return {events, startIndex, {tick, endTick}};
    }
    // Lazy: the items with an index in [startIndex, endIndex) whose time lies in [timeStart, timeEnd].
    template <typename List>
    static FilteredWalk<List, TimeWindowFilter, false> InTimeWindow(const List& events, float timeStart, float timeEnd,
                                                                    int32_t startIndex, int32_t endIndex) {
        return {events, startIndex, {timeStart, timeEnd, endIndex}};
    }

private:
    template <typename List> static auto Forward(const List& events, int32_t startIndex) {
        return StrikeCore::EnumerableRanges::EnumerateRangeIndexed(events, startIndex, search_detail::WalkToEnd);
    }
    template <typename List> static auto Backward(const List& events, int32_t startIndex) {
        return StrikeCore::EnumerableRanges::EnumerateRangeReversedIndexed(events, startIndex, 0);
    }
    template <typename List> static search_detail::ItemPointer<List> At(const List& events, int32_t index) {
        if (index < 0) return nullptr;
        return search_detail::ItemOf(events[index]);
    }
    template <typename List> static uint32_t TickAt(const List& events, int32_t index) {
        return search_detail::ItemOf(events[index])->Tick();
    }

    // The last item at or before the tick and the first one after it. Without an item after the tick
    // the backward walk starts from the last item, so a tick past the end finds the last note.
    template <typename List>
    static std::pair<int32_t, int32_t> Neighbours(const List& events, uint32_t tick, int32_t startIndex) {
        const int32_t after = FirstIndexAfterTick(events, tick, startIndex);
        const bool startInside = startIndex >= 0 && startIndex < static_cast<int32_t>(events.size());
        const int32_t from = after != -1 ? after : (startInside ? static_cast<int32_t>(events.size()) - 1 : -1);
        return {LastIndexBeforeTick(events, tick, true, from), after};
    }
    template <typename List> static int32_t Closer(const List& events, uint32_t tick, int32_t before, int32_t after) {
        const uint32_t toBefore = tick - TickAt(events, before);
        const uint32_t toAfter = TickAt(events, after) - tick;
        return toBefore < toAfter ? before : after;
    }
};

}  // namespace zanvel
