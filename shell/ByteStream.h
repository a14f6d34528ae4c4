#pragma once
// The byte-stream abstraction the block codec streams are built on: read, write, flush, close,
// capability queries and position. Members a stream does not offer fail with NotSupportedError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zanvel {

// A member the stream does not support (it cannot seek, it only writes, ...).
class NotSupportedError : public std::logic_error {
public:
    explicit NotSupportedError(const std::string& what = "The stream does not support this operation")
        : std::logic_error(what) {}
};

// A call that is not valid in the stream's current state or with these arguments.
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& what = "Operation is not valid") : std::logic_error(what) {}
};

// The data ended inside a field that had to be read whole.
class EndOfDataError : public std::runtime_error {
public:
    explicit EndOfDataError(const std::string& what = "Unexpected end of data") : std::runtime_error(what) {}
};

enum class SeekOrigin { Begin, Current, End };

class ByteStream {
public:
    virtual ~ByteStream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanTimeout() const { return false; }

    // Reads up to buffer.size() bytes and returns how many were read; 0 means the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer);
    virtual void Write(std::span<const std::uint8_t> buffer);
    virtual void WriteByte(std::uint8_t value);
    virtual void Flush() {}
    virtual void Close() {}

    virtual std::int64_t Length() const;
    virtual std::int64_t Position() const;
    virtual void SetPosition(std::int64_t position);
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    virtual void SetLength(std::int64_t length);

    // Reads exactly buffer.size() bytes or fails with EndOfDataError.
    void ReadExactly(std::span<std::uint8_t> buffer);
    // Copies everything up to the end of this stream into destination.
    void CopyTo(ByteStream& destination, std::size_t bufferSize = 81920);
};

// A stream over bytes in memory: growable and writable when made empty, read-only over given bytes.
class MemoryStream : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::span<const std::uint8_t> bytes);

    bool CanRead() const override { return !closed; }
    bool CanWrite() const override { return !closed && writable; }
    bool CanSeek() const override { return !closed; }

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(std::span<const std::uint8_t> buffer) override;
    void Close() override { closed = true; }

    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;

    // The whole content, also after Close.
    const std::vector<std::uint8_t>& ToArray() const { return bytes; }

private:
    void ThrowIfClosed() const;

    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    bool writable = true;
    bool closed = false;
};

}  // namespace zanvel
