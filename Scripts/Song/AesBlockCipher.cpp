#include "Song/AesBlockCipher.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "Song/SongPackageFormat.h"

namespace zanvel {

struct AesBlockCipher::Context {
    EVP_CIPHER_CTX* ctx = nullptr;
    ~Context() { EVP_CIPHER_CTX_free(ctx); }
};

AesBlockCipher::AesBlockCipher(std::span<const std::uint8_t, 16> key) : context_(std::make_unique<Context>()) {
    context_->ctx = EVP_CIPHER_CTX_new();
    // Single blocks in ECB form without padding: one block in, one block out.
    if (!context_->ctx || EVP_EncryptInit_ex(context_->ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context_->ctx, 0) != 1) {
        throw std::runtime_error("cannot set up the AES-128 cipher");
    }
}

AesBlockCipher AesBlockCipher::ExpandPackageKey() { return AesBlockCipher(SongPackageFormat::PackageKey()); }

AesBlockCipher::AesBlockCipher(AesBlockCipher&&) noexcept = default;
AesBlockCipher& AesBlockCipher::operator=(AesBlockCipher&&) noexcept = default;
AesBlockCipher::~AesBlockCipher() = default;

void AesBlockCipher::EncryptBlock(const std::uint8_t* input, std::uint8_t* output) {
    int written = 0;
    EVP_EncryptUpdate(context_->ctx, output, &written, input, 16);
}

}  // namespace zanvel
