#pragma once
// The lists a chart is made of. They are deques, so that notes and phrases keep their addresses
// while a track grows (notes link to their neighbours), but a deque allocates its map and a first
// block even while empty, and a chart holds several hundred lists (seven per instrument and
// difficulty). The allocator below keeps blocks that a thread freed and hands them out again, so
// the song scan, which builds and drops a chart per song, does not go through the general heap for
// each of them.
#include <cstddef>
#include <deque>
#include <new>

namespace zanvel {

namespace chart_blocks {
// Blocks of up to MaxPooledBytes come from the calling thread's pool; larger ones from the heap.
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
}  // namespace chart_blocks

template <class T>
struct ChartAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pooled blocks have the heap's alignment");

    ChartAllocator() = default;
    template <class U>
    ChartAllocator(const ChartAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(chart_blocks::Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { chart_blocks::Give(block, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const ChartAllocator&, const ChartAllocator<U>&) noexcept {
        return true;
    }
};

template <class T>
using ChartList = std::deque<T, ChartAllocator<T>>;

}  // namespace zanvel
