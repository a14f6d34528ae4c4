/*
 * Computes digests through OpenSSL's EVP interface. A factory picks the algorithm, the Update
 * overloads all feed one context, and Final returns the bytes and restarts that context. The
 * one-shot functions run the same path on a temporary object.
 */
#include "StrikeCore/Digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace StrikeCore {

struct Digest::State {
    const EVP_MD* md;
    EVP_MD_CTX* ctx;
    explicit State(const EVP_MD* algorithm) : md(algorithm), ctx(EVP_MD_CTX_new()) {
        if (!ctx) throw std::runtime_error("digest context allocation failed");
        Start();
    }
    ~State() { EVP_MD_CTX_free(ctx); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    void Start() {
        if (EVP_DigestInit_ex(ctx, md, nullptr) != 1) throw std::runtime_error("digest initialisation failed");
    }
};

// The special members are defined here because State is complete only in this file. A moved-from
// object has no state, so it must not be fed or finished until it is assigned again.
Digest::Digest(std::unique_ptr<State> state) : state_(std::move(state)) {}
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

Digest Digest::Md5() { return Digest(std::make_unique<State>(EVP_md5())); }
Digest Digest::Sha1() { return Digest(std::make_unique<State>(EVP_sha1())); }

void Digest::Update(std::span<const std::uint8_t> data) {
    if (!data.empty() && EVP_DigestUpdate(state_->ctx, data.data(), data.size()) != 1)
        throw std::runtime_error("digest update failed");
}

void Digest::Update(std::string_view data) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

void Digest::Update(std::istream& stream) {
    std::vector<char> buffer(64 * 1024);
    // The last read usually comes up short and ends the loop, yet its bytes still count: 100,000
    // bytes arrive as 65,536 and then 34,464.
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        Update(std::string_view(buffer.data(), static_cast<std::size_t>(stream.gcount())));
    }
    // Reaching the end also sets the fail bit, so only the bad bit is treated as an error.
    if (stream.bad()) throw std::runtime_error("reading the stream for its digest failed");
}

std::vector<std::uint8_t> Digest::Final() {
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(state_->ctx, out.data(), &size) != 1) throw std::runtime_error("digest failed");
    out.resize(size);
    // A finished context takes no more data until it is initialised again.
    state_->Start();
    return out;
}

namespace {
// N must not exceed the algorithm's digest length, as N bytes are copied: 16 for MD5, 20 for
// SHA-1.
template <std::size_t N>
std::array<std::uint8_t, N> DigestOf(Digest digest, std::span<const std::uint8_t> data) {
    digest.Update(data);
    const auto bytes = digest.Final();
    std::array<std::uint8_t, N> out{};
    std::copy_n(bytes.begin(), N, out.begin());
    return out;
}
}  // namespace

std::array<std::uint8_t, 16> Digest::Md5Of(std::span<const std::uint8_t> data) { return DigestOf<16>(Md5(), data); }
std::array<std::uint8_t, 20> Digest::Sha1Of(std::span<const std::uint8_t> data) { return DigestOf<20>(Sha1(), data); }

}  // namespace StrikeCore
