#pragma once
// Read-only stream that reads one coded block from the inner stream per read of exactly one
// message (MessageSize bytes), corrects it and hands out its message. A short final block is left
// unread and reads as the end of the stream; a block beyond repair fails with UncorrectableBlockError.
#include <vector>

#include "shell/ByteStream.h"
#include "shell/RsDecoder.h"

namespace zanvel {

class RsDecoderStream : public ByteStream {
public:
    RsDecoderStream(ByteStream& stream, RsDecoder& decoder);

    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return false; }

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Flush() override { innerStream.Flush(); }

    // Blocks decoded so far, for naming the one that failed.
    std::int64_t BlocksRead() const { return blocksRead; }

private:
    ByteStream& innerStream;
    RsDecoder& decoder;
    std::vector<int> symbols;
    std::vector<std::uint8_t> bytes;
    std::size_t messageOffset;
    std::int64_t blocksRead = 0;
};

}  // namespace zanvel
