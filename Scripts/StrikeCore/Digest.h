#pragma once
// MD5 and SHA-1 digests, whole or fed piece by piece.
#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace StrikeCore {

class Digest {
public:
    static Digest Md5();
    static Digest Sha1();

    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;
    ~Digest();

    void Update(std::span<const std::uint8_t> data);
    void Update(std::string_view data);
    // Feeds everything from the stream's current position to its end.
    void Update(std::istream& stream);
    // The digest of everything fed so far; the object starts over afterwards.
    std::vector<std::uint8_t> Final();

    static std::array<std::uint8_t, 16> Md5Of(std::span<const std::uint8_t> data);
    static std::array<std::uint8_t, 20> Sha1Of(std::span<const std::uint8_t> data);

private:
    struct State;
    explicit Digest(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace StrikeCore
