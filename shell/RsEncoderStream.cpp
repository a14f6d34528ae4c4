/*
 * Turns each message-sized write into one coded block: the bytes are widened to symbols behind the
 * parity area, encoded in place, narrowed again and passed on in a single inner write. The buffers
 * are reused between writes, and the stream and encoder are held by reference, so both must
 * outlive this object.
 */
#include "shell/RsEncoderStream.h"

#include <algorithm>

namespace zanvel {

RsEncoderStream::RsEncoderStream(ByteStream& stream, RsEncoder& rsEncoder)
    : innerStream(stream),
      encoder(rsEncoder),
      symbols(static_cast<std::size_t>(rsEncoder.BlockSize())),
      bytes(symbols.size()),
      messageOffset(static_cast<std::size_t>(rsEncoder.BlockSize() - rsEncoder.MessageSize())) {
    if (!stream.CanWrite()) throw std::invalid_argument("Must be a writable stream (parameter 'stream')");
}

void RsEncoderStream::Write(std::span<const std::uint8_t> buffer) {
    if (buffer.size() != static_cast<std::size_t>(encoder.MessageSize()))
        throw InvalidOperationError(
            "RsEncoderStream only accepts writes that are exactly the size of a single reed-solmon block. Use "
            "BlockStreamWriteAdapter to buffer writes of differing sizes.");
    // Encode range-checks the parity entries too before it overwrites them, and zeros pass.
    std::fill_n(symbols.begin(), messageOffset, 0);
    std::copy(buffer.begin(), buffer.end(), symbols.begin() + static_cast<std::ptrdiff_t>(messageOffset));
    // A byte outside the field throws here, before the inner stream has received any of the block.
    encoder.Encode(symbols);
    // A symbol fits a byte only while the field has at most 256 elements.
    std::transform(symbols.begin(), symbols.end(), bytes.begin(), [](int s) { return static_cast<std::uint8_t>(s); });
    innerStream.Write(bytes);
}

std::size_t RsEncoderStream::Read(std::span<std::uint8_t>) { throw InvalidOperationError(); }
void RsEncoderStream::WriteByte(std::uint8_t) { throw InvalidOperationError(); }
std::int64_t RsEncoderStream::Length() const { throw InvalidOperationError(); }
std::int64_t RsEncoderStream::Position() const { throw InvalidOperationError(); }
void RsEncoderStream::SetPosition(std::int64_t) { throw InvalidOperationError(); }
std::int64_t RsEncoderStream::Seek(std::int64_t, SeekOrigin) { throw InvalidOperationError(); }
void RsEncoderStream::SetLength(std::int64_t) { throw InvalidOperationError(); }

}  // namespace zanvel
