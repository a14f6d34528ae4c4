#pragma once
// A readable, seekable byte stream over one region of a memory-mapped file: an enciphered package
// entry, deciphered as it is read, or a whole plain audio file of a song folder. The audio layer
// decodes it in place through its byte-source interface, on the audio worker thread, so reads
// never copy the entry and never allocate.
//
// Entry block: u64 stem slot (low 32 bits), u64 IV part 2, u64 IV part 1, u64 plaintext length
// (bit 63 ignored), then the ciphertext: AES-128 in CFB mode with 128-bit segments. The IV is
// part 1 followed by part 2. The keystream of block b is the encryption of the IV for b = 0 and of
// ciphertext block b - 1 otherwise, so any position can be read without what comes before it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "Song/AesBlockCipher.h"
#include "Song/ISongAudioSource.h"
#include "Song/MemoryMappedFile.h"
#include "audio/AudioByteSource.h"

namespace zanvel {

class SongPackageStream final : public ISongAudioSource, public engine::AudioByteSource {
public:
    // The stream over (offset, size) of `mapping`. Throws SongPackageError: SizeTooSmall when an
    // enciphered region cannot hold its header or the length it states, Damaged when the region
    // lies outside the file.
    static std::unique_ptr<SongPackageStream> Create(std::shared_ptr<const MemoryMappedFile> mapping,
                                                     std::uint64_t offset, std::uint64_t size, bool enciphered);
    // A plain stream over a whole file; null when it cannot be opened or mapped, or is empty.
    static std::unique_ptr<SongPackageStream> OpenFile(const std::filesystem::path& path);

    ~SongPackageStream() override;
    SongPackageStream(const SongPackageStream&) = delete;
    SongPackageStream& operator=(const SongPackageStream&) = delete;

    std::int32_t StemIndex() const override;
    engine::AudioHandle Handle() const override;
    void CreateStream() override;
    void FreeStream() override;
    void Release() override;
    void Dispose() override;

    std::int64_t Length() override { return length_; }
    // Up to `count` bytes from the position, deciphered for an entry; 0 at the end.
    std::int64_t Read(void* buffer, std::int64_t count) override;
    // False when `offset` lies below 0 or beyond the length; the length itself is allowed.
    bool Seek(std::int64_t offset) override;
    std::int64_t Tell() override { return position_; }

    bool IsEnciphered() const { return enciphered_; }

private:
    SongPackageStream(std::shared_ptr<const MemoryMappedFile> mapping, const std::uint8_t* data, bool enciphered);
    std::int64_t ReadPlain(std::uint8_t* buffer, std::int64_t count);
    std::int64_t ReadEncrypted(std::uint8_t* buffer, std::int64_t count);
    void NextKeystreamBlock(AesBlockCipher::Block& keystream);

    std::shared_ptr<const MemoryMappedFile> mapping_;  // keeps the viewed bytes mapped
    const std::uint8_t* data_;                         // start of the payload; null once released
    bool enciphered_;
    bool releaseOnDispose_ = false;
    std::int32_t stemIndex_ = -1;
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
    AesBlockCipher::Block iv_{};
    std::optional<AesBlockCipher> cipher_;
    engine::AudioHandle audioHandle_ = 0;
};

}  // namespace zanvel
