/*
 * Supplies the stream base class and an in-memory stream. Base operations throw NotSupportedError
 * unless a derived class overrides them, while WriteByte, ReadExactly and CopyTo are built on Read
 * and Write alone. MemoryStream keeps its bytes in a vector, with one position shared by reading
 * and writing.
 */
#include "shell/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zanvel {

std::size_t ByteStream::Read(std::span<std::uint8_t>) { throw NotSupportedError(); }
void ByteStream::Write(std::span<const std::uint8_t>) { throw NotSupportedError(); }
void ByteStream::WriteByte(std::uint8_t value) { Write(std::span<const std::uint8_t>(&value, 1)); }
std::int64_t ByteStream::Length() const { throw NotSupportedError(); }
std::int64_t ByteStream::Position() const { throw NotSupportedError(); }
void ByteStream::SetPosition(std::int64_t) { throw NotSupportedError(); }
std::int64_t ByteStream::Seek(std::int64_t, SeekOrigin) { throw NotSupportedError(); }
void ByteStream::SetLength(std::int64_t) { throw NotSupportedError(); }

void ByteStream::ReadExactly(std::span<std::uint8_t> buffer) {
    // Read may return fewer bytes than asked, so it is repeated; 0 means the end. When this
    // throws, the bytes read before are already consumed.
    while (!buffer.empty()) {
        const std::size_t got = Read(buffer);
        if (got == 0) throw EndOfDataError();
        buffer = buffer.subspan(got);
    }
}

void ByteStream::CopyTo(ByteStream& destination, std::size_t bufferSize) {
    // At least one byte is needed: reading into an empty buffer gives 0, which would end the copy
    // at once. The destination is not flushed, so a BlockStreamWriteAdapter may still hold a
    // partial block.
    std::vector<std::uint8_t> buffer(std::max<std::size_t>(bufferSize, 1));
    while (const std::size_t got = Read(buffer)) destination.Write(std::span(buffer).first(got));
}

MemoryStream::MemoryStream(std::span<const std::uint8_t> source)
    : bytes(source.begin(), source.end()), writable(false) {}

void MemoryStream::ThrowIfClosed() const {
    if (closed) throw InvalidOperationError("Cannot access a closed stream");
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    ThrowIfClosed();
    // The position may lie past the end, and the inner min keeps the subtraction from wrapping:
    // with 10 bytes, position 15 gives 0 and position 8 gives at most 2.
    const std::size_t count = std::min(buffer.size(), bytes.size() - std::min(position, bytes.size()));
    if (count > 0) std::memcpy(buffer.data(), bytes.data() + position, count);
    position += count;
    return count;
}

void MemoryStream::Write(std::span<const std::uint8_t> buffer) {
    ThrowIfClosed();
    if (!writable) throw NotSupportedError("The stream does not support writing");
    // Writing past the end fills the gap with zeros: 2 bytes at position 6 of a 4-byte stream make
    // it 8 long.
    if (position + buffer.size() > bytes.size()) bytes.resize(position + buffer.size());
    std::copy(buffer.begin(), buffer.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
    position += buffer.size();
}

std::int64_t MemoryStream::Length() const {
    ThrowIfClosed();
    return static_cast<std::int64_t>(bytes.size());
}

std::int64_t MemoryStream::Position() const {
    ThrowIfClosed();
    return static_cast<std::int64_t>(position);
}

void MemoryStream::SetPosition(std::int64_t newPosition) {
    ThrowIfClosed();
    if (newPosition < 0) throw std::out_of_range("A stream position cannot be negative");
    position = static_cast<std::size_t>(newPosition);
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? Position() : Length();
    // Only a sum too large for the type is refused here; SetPosition rejects negative targets.
    // From the end of 10 bytes, -3 leads to 7.
    if (offset > std::numeric_limits<std::int64_t>::max() - base) throw std::out_of_range("Seek past the end");
    SetPosition(base + offset);
    return Position();
}

void MemoryStream::SetLength(std::int64_t length) {
    ThrowIfClosed();
    if (!writable) throw NotSupportedError("The stream does not support writing");
    if (length < 0) throw std::out_of_range("A stream length cannot be negative");
    bytes.resize(static_cast<std::size_t>(length));
    // Shrinking pulls the position back to the new end; growing adds zero bytes and leaves it
    // alone.
    position = std::min(position, bytes.size());
}

}  // namespace zanvel
