#pragma once
// A stable sort for the few items a frame orders (cameras by depth, canvases by sorting order),
// in place: std::stable_sort takes a buffer from the heap on every call.
#include <utility>

namespace engine {

template <class RandomIt, class Less>
void SmallStableSort(RandomIt first, RandomIt last, Less less) {
    for (RandomIt i = first; i != last; ++i) {
        for (RandomIt j = i; j != first && less(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
    }
}

}  // namespace engine
