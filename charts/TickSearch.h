#pragma once
#include <cstdint>

namespace zanvel {

struct TickSearch {
    // Over a list sorted by key: the item with the greatest key not above the target, the first item
    // when every key is above it, null for an empty list. Halving search; allocates nothing.
    template <typename List, typename Key>
    static auto FindAtOrBefore(List& list, uint32_t target, Key key) -> decltype(&list[0]) {
        const int count = static_cast<int>(list.size());
        if (count == 0) return nullptr;
        int lo = 0;
        int hi = count - 1;
        int mid;
        while (true) {
            mid = (lo + hi) / 2;
            const uint32_t k = key(list[mid]);
            if (hi - lo < 2 || k == target) break;
            if (k < target) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        if (mid < count - 1 && key(list[mid + 1]) <= target) return &list[mid + 1];
        return &list[mid];
    }
};

}  // namespace zanvel
