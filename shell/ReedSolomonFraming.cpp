/*
 * Encodes and decodes whole byte arrays in memory by chaining streams. Encoding pushes the data
 * through a block adapter into the encoder stream, which writes to memory; decoding pulls from the
 * decoder stream through the matching adapter.
 */
#include "shell/ReedSolomonFraming.h"

#include "shell/BlockStreamReadAdapter.h"
#include "shell/BlockStreamWriteAdapter.h"
#include "shell/RsDecoderStream.h"
#include "shell/RsEncoderStream.h"

namespace zanvel {

std::vector<std::uint8_t> ReedSolomonFraming::EncodeReedSolomon(std::span<const std::uint8_t> data) {
    RsEncoder encoder(FieldSize, MessageSymbols, ParitySymbols, FieldGenPoly);
    MemoryStream coded;
    RsEncoderStream encoderStream(coded, encoder);
    BlockStreamWriteAdapter adapter(encoderStream, encoder.MessageSize());
    adapter.Write(data);
    // The adapter sits above the encoder stream, so it is flushed before that stream is closed.
    adapter.Flush();
    encoderStream.Close();
    return coded.ToArray();
}

std::vector<std::uint8_t> ReedSolomonFraming::DecodeReedSolomon(std::span<const std::uint8_t> coded) {
    RsDecoder decoder(FieldSize, MessageSymbols, ParitySymbols, FieldGenPoly);
    MemoryStream source(coded);
    RsDecoderStream decoderStream(source, decoder);
    // RsDecoderStream::Read accepts only buffers of exactly the message size.
    BlockStreamReadAdapter adapter(decoderStream, decoder.MessageSize());
    MemoryStream message;
    adapter.CopyTo(message);
    return message.ToArray();
}

}  // namespace zanvel
