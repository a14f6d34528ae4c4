/*
 * Fills each request in up to three steps: bytes left in blockBuffer, whole blocks read straight
 * into the caller's buffer, then the start of one more block. Between calls the leftover bytes
 * begin at index 0 of blockBuffer.
 */
#include "shell/BlockStreamReadAdapter.h"

#include <algorithm>

namespace zanvel {

BlockStreamReadAdapter::BlockStreamReadAdapter(ByteStream& source, int blockSize) : blockSource(source) {
    if (blockSize <= 0) throw std::out_of_range("The block size must be positive");
    blockBuffer.resize(static_cast<std::size_t>(blockSize));
}

std::size_t BlockStreamReadAdapter::Read(std::span<std::uint8_t> buffer) {
    const std::size_t blockSize = blockBuffer.size();
    std::size_t handedOut = 0;

    if (leftoverCount > 0) {
        const std::size_t n = std::min(leftoverCount, buffer.size());
        std::copy_n(blockBuffer.begin(), n, buffer.begin());
        handedOut = n;
        if (n < leftoverCount) {
            std::copy(blockBuffer.begin() + static_cast<std::ptrdiff_t>(n),
                      blockBuffer.begin() + static_cast<std::ptrdiff_t>(leftoverCount), blockBuffer.begin());
            leftoverCount -= n;
            return n;
        }
        leftoverCount = 0;
    }

    while (buffer.size() - handedOut >= blockSize) {
        if (blockSource.Read(buffer.subspan(handedOut, blockSize)) == 0) return handedOut;
        handedOut += blockSize;
    }

    // With blocks of 16 and 10 bytes left over, a request for 40 takes those 10, one direct block
    // of 16 and 14 from a buffered block, leaving 2.
    const std::size_t needed = buffer.size() - handedOut;
    if (needed > 0) {
        // At the source's end the caller gets the shorter count reached so far.
        if (blockSource.Read(blockBuffer) == 0) return handedOut;
        std::copy_n(blockBuffer.begin(), needed, buffer.begin() + static_cast<std::ptrdiff_t>(handedOut));
        std::copy(blockBuffer.begin() + static_cast<std::ptrdiff_t>(needed), blockBuffer.end(), blockBuffer.begin());
        leftoverCount = blockSize - needed;
        handedOut += needed;
    }
    return handedOut;
}

}  // namespace zanvel
