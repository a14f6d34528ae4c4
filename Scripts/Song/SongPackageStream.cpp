/*
 * Serves the bytes of a mapped file region to the audio decoder, deciphering package entries on
 * the fly. Create checks the region and, for an entry, parses its header into IV, length and
 * cipher; the two read paths then copy or XOR from the shared position_, which Seek moves.
 * CreateStream rewinds and hands this object to the audio system, so the audio handle has to be
 * freed before the mapping goes, an order that Dispose keeps.
 */
#include "Song/SongPackageStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Song/SongPackageError.h"
#include "Song/SongPackageFormat.h"
#include "StrikeCore/BinaryReader.h"
#include "audio/AudioSystem.h"

namespace zanvel {

std::unique_ptr<SongPackageStream> SongPackageStream::Create(std::shared_ptr<const MemoryMappedFile> mapping,
                                                             std::uint64_t offset, std::uint64_t size,
                                                             bool enciphered) {
    // Tested first because the length check further down subtracts the header size from the
    // unsigned size, which would wrap round to a huge limit for a smaller region.
    if (enciphered && size < SongPackageFormat::entryHeaderSize) throw SongPackageError::SizeTooSmall();
    if (!mapping->Contains(offset, size)) throw SongPackageError::Damaged("entry region lies past the end of the file");
    const auto region = mapping->View(offset, size);
    std::unique_ptr<SongPackageStream> stream(new SongPackageStream(std::move(mapping), region.data(), enciphered));
    if (!enciphered) {
        stream->length_ = static_cast<std::int64_t>(size);
        return stream;
    }
    StrikeCore::BinaryReader header(region.first(SongPackageFormat::entryHeaderSize));
    // The signed cast turns a low word of 0xFFFFFFFF into -1, which StemIndex refuses just as it
    // does for a plain stream.
    stream->stemIndex_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(header.ReadUInt64()));
    const auto ivPart2 = header.ReadBytes(8);
    const auto ivPart1 = header.ReadBytes(8);
    // The header holds part 2 first, so the second group of eight bytes read fills iv_[0..7] and
    // the first group fills iv_[8..15].
    std::copy(ivPart1.begin(), ivPart1.end(), stream->iv_.begin());
    std::copy(ivPart2.begin(), ivPart2.end(), stream->iv_.begin() + 8);
    const std::uint64_t length = header.ReadUInt64() & SongPackageFormat::entryLengthMask;
    if (length > size - SongPackageFormat::entryHeaderSize) throw SongPackageError::SizeTooSmall();
    stream->length_ = static_cast<std::int64_t>(length);
    stream->data_ += SongPackageFormat::entryHeaderSize;
    stream->cipher_.emplace(AesBlockCipher::ExpandPackageKey());
    return stream;
}

std::unique_ptr<SongPackageStream> SongPackageStream::OpenFile(const std::filesystem::path& path) {
    try {
        auto mapping = MemoryMappedFile::Open(path);
        // Taken before the mapping is moved into Create, after which the local pointer is null.
        const auto size = mapping->Size();
        if (size == 0) return nullptr;
        return Create(std::move(mapping), 0, size, false);
    } catch (const std::exception&) {
        return nullptr;
    }
}

SongPackageStream::SongPackageStream(std::shared_ptr<const MemoryMappedFile> mapping, const std::uint8_t* data,
                                     bool enciphered)
    : mapping_(std::move(mapping)), data_(data), enciphered_(enciphered) {}

SongPackageStream::~SongPackageStream() { Release(); }

std::int32_t SongPackageStream::StemIndex() const {
    if (stemIndex_ < 0) throw std::logic_error("the audio source has no stem index");
    return stemIndex_;
}

engine::AudioHandle SongPackageStream::Handle() const {
    if (audioHandle_ == 0) throw std::logic_error("the audio source has no audio stream");
    return audioHandle_;
}

void SongPackageStream::CreateStream() {
    if (audioHandle_ != 0) return;
    position_ = 0;  // a new decoder reads from the start
    const auto handle = engine::AudioSystem::CreateSourceStream(*this, true);
    if (handle == 0) throw std::runtime_error("audio stream not created: " + engine::AudioSystem::LastErrorText());
    audioHandle_ = handle;
}

// A plain stream marks itself for full release here, so the next Dispose drops its mapping. An
// entry keeps its mapping and cipher through FreeStream and Dispose, so CreateStream can start it
// again until Release is called.
void SongPackageStream::FreeStream() {
    if (!enciphered_) releaseOnDispose_ = true;
    if (audioHandle_ == 0) return;
    engine::AudioSystem::StreamFree(audioHandle_);
    audioHandle_ = 0;
}

void SongPackageStream::Release() {
    releaseOnDispose_ = true;
    Dispose();
}

void SongPackageStream::Dispose() {
    // The audio stream goes first because it reads through data_. With length_ and position_ both
    // 0 afterwards, a later read returns 0 before it touches the null pointer.
    FreeStream();
    if (!releaseOnDispose_) return;
    data_ = nullptr;
    length_ = 0;
    position_ = 0;
    cipher_.reset();
    mapping_.reset();
}

std::int64_t SongPackageStream::Read(void* buffer, std::int64_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    return enciphered_ ? ReadEncrypted(out, count) : ReadPlain(out, count);
}

bool SongPackageStream::Seek(std::int64_t offset) {
    if (offset < 0 || offset > length_) return false;
    position_ = offset;
    return true;
}

std::int64_t SongPackageStream::ReadPlain(std::uint8_t* buffer, std::int64_t count) {
    if (position_ >= length_ || count <= 0) return 0;
    const std::int64_t n = std::min(count, length_ - position_);
    std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int64_t SongPackageStream::ReadEncrypted(std::uint8_t* buffer, std::int64_t count) {
    if (position_ >= length_ || count <= 0) return 0;
    const std::int64_t n = std::min(count, length_ - position_);
    AesBlockCipher::Block keystream;
    // A read may start inside a block: at position 37 this makes the keystream of block 2 and
    // index starts at 5. On reaching position 48 index is 16, and the loop makes the next block.
    NextKeystreamBlock(keystream);
    auto index = static_cast<std::size_t>(position_ % 16);
    for (std::int64_t i = 0; i < n; ++i) {
        if (index == 16) {
            NextKeystreamBlock(keystream);
            index = 0;
        }
        buffer[i] = data_[position_] ^ keystream[index];
        ++position_;
        ++index;
    }
    return n;
}

void SongPackageStream::NextKeystreamBlock(AesBlockCipher::Block& keystream) {
    // Integer division finds the start of the previous ciphertext block: position 37 gives (37 -
    // 16) / 16 * 16 = 16, so bytes 16 to 31 are the input. Positions 0 to 15 have no earlier block
    // and take the IV.
    const std::uint8_t* input = position_ < 16 ? iv_.data() : data_ + (position_ - 16) / 16 * 16;
    cipher_->EncryptBlock(input, keystream.data());
}

}  // namespace zanvel
