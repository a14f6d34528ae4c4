/*
 * Collects bytes in blockBuffer and passes full blocks to the sink, sending blocks straight from
 * the caller's data when nothing is pending. After each Write fillCount is below the block size.
 */
#include "shell/BlockStreamWriteAdapter.h"

#include <algorithm>

namespace zanvel {

BlockStreamWriteAdapter::BlockStreamWriteAdapter(ByteStream& sink, int blockSize) : blockSink(sink) {
    if (!sink.CanWrite()) throw std::invalid_argument("The provided stream does not support writing (parameter 'blockSink')");
    if (blockSize <= 0) throw std::out_of_range("The block size must be positive");
    blockBuffer.resize(static_cast<std::size_t>(blockSize));
}

void BlockStreamWriteAdapter::Write(std::span<const std::uint8_t> buffer) {
    const std::size_t blockSize = blockBuffer.size();
    // With blocks of 16 and 10 bytes pending, a write of 30 uses 6 to complete a block, sends 16
    // directly and keeps 8.
    if (fillCount + buffer.size() >= blockSize) {
        if (fillCount > 0) {
            const std::size_t missing = blockSize - fillCount;
            std::copy_n(buffer.begin(), missing, blockBuffer.begin() + static_cast<std::ptrdiff_t>(fillCount));
            blockSink.Write(blockBuffer);
            fillCount = 0;
            buffer = buffer.subspan(missing);
        }
        while (buffer.size() >= blockSize) {
            blockSink.Write(buffer.first(blockSize));
            buffer = buffer.subspan(blockSize);
        }
    }
    std::copy(buffer.begin(), buffer.end(), blockBuffer.begin() + static_cast<std::ptrdiff_t>(fillCount));
    fillCount += buffer.size();
}

void BlockStreamWriteAdapter::Flush() {
    if (fillCount == 0) return;
    // The padding becomes part of the output: 5 pending bytes in a block of 16 are followed by 11
    // zeros, even if more writes come later.
    std::fill(blockBuffer.begin() + static_cast<std::ptrdiff_t>(fillCount), blockBuffer.end(), 0);
    blockSink.Write(blockBuffer);
    blockSink.Flush();
    fillCount = 0;
}

}  // namespace zanvel
