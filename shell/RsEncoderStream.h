#pragma once
// Write-only stream that encodes each write of exactly one message (MessageSize bytes) into one
// coded block and writes the block to the inner stream.
#include <vector>

#include "shell/ByteStream.h"
#include "shell/RsEncoder.h"

namespace zanvel {

class RsEncoderStream : public ByteStream {
public:
    RsEncoderStream(ByteStream& stream, RsEncoder& encoder);

    bool CanRead() const override { return false; }
    bool CanWrite() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanTimeout() const override { return innerStream.CanTimeout(); }

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::span<const std::uint8_t> buffer) override;
    void WriteByte(std::uint8_t value) override;
    void Flush() override { innerStream.Flush(); }
    void Close() override { innerStream.Close(); }

    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;

private:
    ByteStream& innerStream;
    RsEncoder& encoder;
    std::vector<int> symbols;
    std::vector<std::uint8_t> bytes;
    std::size_t messageOffset;
};

}  // namespace zanvel
