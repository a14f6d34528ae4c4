#pragma once
// AES-128 encryption of single 16-byte blocks (FIPS-197), the building block of the package
// entries' CFB-128 deciphering. One cipher per reader: EncryptBlock keeps no state between blocks
// but is not safe to call from two threads at once, and it never allocates.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace zanvel {

class AesBlockCipher {
public:
    using Block = std::array<std::uint8_t, 16>;

    // Expands `key` into the round keys.
    explicit AesBlockCipher(std::span<const std::uint8_t, 16> key);
    // A cipher keyed with the package key.
    static AesBlockCipher ExpandPackageKey();

    AesBlockCipher(AesBlockCipher&&) noexcept;
    AesBlockCipher& operator=(AesBlockCipher&&) noexcept;
    ~AesBlockCipher();

    void EncryptBlock(const std::uint8_t* input, std::uint8_t* output);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace zanvel
