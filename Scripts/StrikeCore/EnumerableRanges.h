#pragma once
// Enumeration of a stretch of an indexable list by index, forwards or backwards, with or without
// the index. Both ends are visited; a start that is not a valid index, or a negative end, gives
// an empty range. The list is read at every step and must not shrink meanwhile.
#include <cstdint>
#include <utility>

#include "StrikeCore/Numerics.h"

namespace StrikeCore {

enum class RangeDirection : std::int32_t { Forward = 0, Reverse = 1 };

template <class List, bool Indexed>
class RangeEnumerator {
public:
    using Element = typename List::value_type;
    using Value = std::conditional_t<Indexed, std::pair<std::int32_t, const Element&>, const Element&>;

    RangeEnumerator(const List& list, std::int32_t startIndex, std::int32_t endIndex, RangeDirection dir)
        : direction(dir), input(&list) {
        const std::int32_t last = static_cast<std::int32_t>(list.size()) - 1;
        isValid = startIndex >= 0 && endIndex >= 0 && startIndex <= last;
        start = Numerics::Clamp(startIndex, 0, last);
        minMaxIndex = endIndex < 0 ? 0 : (endIndex > last ? last : endIndex);
        currentPos = dir == RangeDirection::Forward ? start - 1 : start + 1;
    }

    // Moves to the next element; false once the range is done.
    bool MoveNext() {
        if (!isValid) return false;
        switch (direction) {
            case RangeDirection::Forward: return ++currentPos <= minMaxIndex;
            case RangeDirection::Reverse: return --currentPos >= minMaxIndex;
        }
        return false;
    }

    Value Current() const {
        if constexpr (Indexed) {
            return Value(currentPos, (*input)[static_cast<std::size_t>(currentPos)]);
        } else {
            return (*input)[static_cast<std::size_t>(currentPos)];
        }
    }

    RangeEnumerator GetEnumerator() const { return *this; }

    // Range-for support over a copy of the enumerator in its present state.
    struct Sentinel {};
    struct Iterator {
        RangeEnumerator enumerator;
        bool more;
        Value operator*() const { return enumerator.Current(); }
        Iterator& operator++() {
            more = enumerator.MoveNext();
            return *this;
        }
        bool operator!=(Sentinel) const { return more; }
    };
    Iterator begin() const {
        Iterator it{*this, false};
        it.more = it.enumerator.MoveNext();
        return it;
    }
    Sentinel end() const { return {}; }

    std::int32_t currentPos;
    std::int32_t start;
    RangeDirection direction;
    const List* input;
    std::int32_t minMaxIndex;
    bool isValid;
};

template <class List>
using ValueRangeEnumerator = RangeEnumerator<List, false>;
template <class List>
using IndexedRangeEnumerator = RangeEnumerator<List, true>;

class EnumerableRanges {
public:
    template <class List>
    static ValueRangeEnumerator<List> EnumerateRange(const List& input, std::int32_t startIndex, std::int32_t endIndex) {
        return {input, startIndex, endIndex, RangeDirection::Forward};
    }
    template <class List>
    static ValueRangeEnumerator<List> EnumerateRangeReversed(const List& input, std::int32_t startIndex,
                                                             std::int32_t endIndex) {
        return {input, startIndex, endIndex, RangeDirection::Reverse};
    }
    template <class List>
    static IndexedRangeEnumerator<List> EnumerateRangeIndexed(const List& input, std::int32_t startIndex,
                                                              std::int32_t endIndex) {
        return {input, startIndex, endIndex, RangeDirection::Forward};
    }
    template <class List>
    static IndexedRangeEnumerator<List> EnumerateRangeReversedIndexed(const List& input, std::int32_t startIndex,
                                                                      std::int32_t endIndex) {
        return {input, startIndex, endIndex, RangeDirection::Reverse};
    }
};

}  // namespace StrikeCore
