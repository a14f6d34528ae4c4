#pragma once
// Serves reads of any size from a source that hands out exactly one whole block per read (or 0 at
// its end), keeping the rest of a block for the next read.
#include <vector>

#include "shell/ByteStream.h"

namespace zanvel {

class BlockStreamReadAdapter : public ByteStream {
public:
    BlockStreamReadAdapter(ByteStream& blockSource, int blockSize);

    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return false; }

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Flush() override { blockSource.Flush(); }

private:
    ByteStream& blockSource;
    std::vector<std::uint8_t> blockBuffer;
    std::size_t leftoverCount = 0;
};

}  // namespace zanvel
