#include "charts/ChartList.h"

#include <array>

namespace zanvel::chart_blocks {

namespace {

// Sanitizer builds take every block from the heap, so a use after free inside a chart is still
// caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t ClassBytes = 64;
constexpr std::size_t MaxPooledBytes = 1024;
constexpr std::size_t ClassCount = MaxPooledBytes / ClassBytes;
// Enough for a few charts' worth of empty lists; what a thread keeps stays bounded.
constexpr std::size_t MaxKeptPerClass = 2048;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, ClassCount> heads{};
    std::array<std::size_t, ClassCount> counts{};
    // Lists freed after the thread's pool is gone (static charts at exit) go straight to the heap.
    bool open = true;

    ~Pool() {
        open = false;
        for (std::size_t i = 0; i < ClassCount; ++i) {
            while (FreeBlock* block = heads[i]) {
                heads[i] = block->next;
                ::operator delete(block, (i + 1) * ClassBytes);
            }
        }
    }
};

thread_local Pool pool;

std::size_t ClassOf(std::size_t bytes) { return (bytes + ClassBytes - 1) / ClassBytes - 1; }
// Every small block has its class's size, wherever it came from, so any thread can keep it.
std::size_t Rounded(std::size_t bytes) {
    return Pooled && bytes > 0 && bytes <= MaxPooledBytes ? (ClassOf(bytes) + 1) * ClassBytes : bytes;
}

}  // namespace

void* Take(std::size_t bytes) {
    if (!Pooled || bytes == 0 || bytes > MaxPooledBytes || !pool.open) return ::operator new(Rounded(bytes));
    const std::size_t slot = ClassOf(bytes);
    if (FreeBlock* block = pool.heads[slot]) {
        pool.heads[slot] = block->next;
        --pool.counts[slot];
        return block;
    }
    return ::operator new(Rounded(bytes));
}

void Give(void* block, std::size_t bytes) noexcept {
    if (!Pooled || bytes == 0 || bytes > MaxPooledBytes || !pool.open) {
        ::operator delete(block, Rounded(bytes));
        return;
    }
    const std::size_t slot = ClassOf(bytes);
    if (pool.counts[slot] >= MaxKeptPerClass) {
        ::operator delete(block, Rounded(bytes));
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.heads[slot];
    pool.heads[slot] = freed;
    ++pool.counts[slot];
}

}  // namespace zanvel::chart_blocks
