/*
 * Reads coded blocks from an inner stream and hands out their messages, one whole block per Read.
 * Each block is widened to int symbols, corrected by the decoder and narrowed back to bytes
 * without its parity.
 */
#include "shell/RsDecoderStream.h"

#include <algorithm>
#include <string>

namespace zanvel {

RsDecoderStream::RsDecoderStream(ByteStream& stream, RsDecoder& rsDecoder)
    : innerStream(stream),
      decoder(rsDecoder),
      symbols(static_cast<std::size_t>(rsDecoder.BlockSize())),
      bytes(symbols.size()),
      messageOffset(static_cast<std::size_t>(rsDecoder.BlockSize() - rsDecoder.MessageSize())) {}

std::size_t RsDecoderStream::Read(std::span<std::uint8_t> buffer) {
    if (buffer.size() != static_cast<std::size_t>(decoder.MessageSize())) throw InvalidOperationError("");
    const std::size_t got = innerStream.Read(bytes);
    if (got == 0) return 0;
    if (got < bytes.size()) {
        // An incomplete block is handed back to the inner stream and reported as the end, so the
        // inner stream must support seeking.
        innerStream.Seek(-static_cast<std::int64_t>(got), SeekOrigin::Current);
        return 0;
    }
    std::copy(bytes.begin(), bytes.end(), symbols.begin());
    if (!decoder.Decode(symbols))
        throw UncorrectableBlockError("Coded block " + std::to_string(blocksRead) +
                                      " has more damaged bytes than can be corrected");
    // Counted after success, so the error above names the failing block from zero.
    ++blocksRead;
    // The parity comes first: with 255 and 239 symbols the message starts at index 16.
    std::transform(symbols.begin() + static_cast<std::ptrdiff_t>(messageOffset), symbols.end(), buffer.begin(),
                   [](int s) { return static_cast<std::uint8_t>(s); });
    return buffer.size();
}

}  // namespace zanvel
