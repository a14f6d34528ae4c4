#include "Song/CompressionUtil.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace zanvel {

namespace {

constexpr int kRawDeflateWindowBits = -15;
// zlib counts in 32-bit units; larger inputs are fed in pieces.
constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max();

}  // namespace

std::vector<std::uint8_t> CompressionUtil::Inflate(std::span<const std::uint8_t> bytes, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflateWindowBits) != Z_OK) throw InflateError("cannot start inflating");
    std::vector<std::uint8_t> out(std::min<std::size_t>(maxSize, std::max<std::size_t>(bytes.size() * 4, 256)));
    std::size_t inUsed = 0, outUsed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (outUsed == out.size()) {
            if (out.size() >= maxSize) {
                inflateEnd(&stream);
                throw InflateError("inflated data is larger than " + std::to_string(maxSize) + " bytes");
            }
            out.resize(std::min(maxSize, std::max<std::size_t>(out.size() * 2, 256)));
        }
        stream.next_in = const_cast<Bytef*>(bytes.data() + inUsed);
        stream.avail_in = static_cast<uInt>(std::min(bytes.size() - inUsed, kMaxPiece));
        stream.next_out = out.data() + outUsed;
        stream.avail_out = static_cast<uInt>(std::min(out.size() - outUsed, kMaxPiece));
        const uInt inBefore = stream.avail_in, outBefore = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        inUsed += inBefore - stream.avail_in;
        outUsed += outBefore - stream.avail_out;
        const bool stalled = status == Z_BUF_ERROR && inUsed == bytes.size() && stream.avail_out > 0;
        if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) || stalled) {
            inflateEnd(&stream);
            throw InflateError(stalled ? "deflate data ends early" : "damaged deflate data");
        }
    }
    inflateEnd(&stream);
    out.resize(outUsed);
    return out;
}

std::vector<std::uint8_t> CompressionUtil::Deflate(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxPiece) throw std::runtime_error("too much data to deflate in one piece");
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start deflating");
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflating failed");
    out.resize(stream.total_out);
    return out;
}

}  // namespace zanvel
