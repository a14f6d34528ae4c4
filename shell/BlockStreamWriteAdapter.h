#pragma once
// Cuts writes of any size into whole blocks of blockSize bytes for a sink that takes one block per
// write. Flush writes a last partial block padded with zero bytes; disposing does not flush.
#include <vector>

#include "shell/ByteStream.h"

namespace zanvel {

class BlockStreamWriteAdapter : public ByteStream {
public:
    BlockStreamWriteAdapter(ByteStream& blockSink, int blockSize);

    bool CanRead() const override { return false; }
    bool CanWrite() const override { return true; }
    bool CanSeek() const override { return false; }

    void Write(std::span<const std::uint8_t> buffer) override;
    void Flush() override;

private:
    ByteStream& blockSink;
    std::vector<std::uint8_t> blockBuffer;
    std::size_t fillCount = 0;
};

}  // namespace zanvel
