/*
 * Reads a file into memory and turns its bytes into well-formed UTF-8. ReadAllText passes the raw
 * bytes from ReadAllBytes to DecodeToUtf8, which picks one of three decoders by the leading mark
 * and hands it the bytes behind that mark. The decoders write characters and replacements through
 * AppendUtf8, where code points that UTF-8 cannot hold are caught. EncodeUtf8 is the way back for
 * saving. No state is kept between calls.
 */
#include "StrikeCore/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>

namespace StrikeCore {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Appends one code point as one to four bytes, the lead byte carrying the top bits and each later
// byte six more. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values above U+10FFFF have no UTF-8 form; the UTF-16 and UTF-32 decoders rely
    // on this test instead of checking for themselves.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](std::size_t i) -> char16_t {
        return bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                         : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        // The size test makes sure the second unit is there in full before it is read; a high
        // surrogate at the very end falls through to the replacement.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // U+1F600.
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
                // Skips the second unit of the pair; the loop's own step skips the first.
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
    // An odd byte count leaves one byte over, half a unit.
    if (i < bytes.size()) AppendUtf8(out, Replacement);
    return out;
}

std::string FromUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    std::size_t i = 0;
    for (; i + 3 < bytes.size(); i += 4) {
        char32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            // Picks the most significant byte first in either order, so the shift below serves
            // both.
            const std::uint8_t b = bytes[i + (bigEndian ? k : 3 - k)];
            c = c << 8 | b;
        }
        AppendUtf8(out, c);
    }
    // One to three left-over bytes give a single U+FFFD.
    if (i < bytes.size()) AppendUtf8(out, Replacement);
    return out;
}

// Valid UTF-8 stays as it is; each ill-formed byte sequence becomes one U+FFFD, so the text is
// always well-formed whatever the file held. Runs of valid text are copied whole; ASCII, most of
// any chart or song.ini, is passed over eight bytes at a time.
std::string FromUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* data = bytes.data();
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t runStart = 0;
    std::int32_t i = 0;
    while (i < length) {
        while (i + 8 <= length) {
            std::uint64_t word;
            // memcpy because data + i need not be aligned for a 64-bit read.
            std::memcpy(&word, data + i, sizeof word);
            // A set top bit in some byte means non-ASCII; the test works the same in either
            // machine byte order.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= length) break;
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(data, i, length, c);
        // U8_NEXT has moved i past the sequence and gives a negative c if it is ill-formed. A
        // valid character just lengthens the current run.
        if (c >= 0) continue;
        out.append(reinterpret_cast<const char*>(data) + runStart, static_cast<std::size_t>(start - runStart));
        AppendUtf8(out, Replacement);
        // The next run starts behind the bad bytes. For 61 FF 62 the run "a" is copied, then
        // U+FFFD, and "b" follows after the loop.
        runStart = i;
    }
    out.append(reinterpret_cast<const char*>(data) + runStart, static_cast<std::size_t>(length - runStart));
    return out;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    // The size is compared first so that std::equal does not read past the end of a short file.
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

}  // namespace

std::string TextFile::DecodeToUtf8(std::span<const std::uint8_t> bytes) {
    // UTF-32 LE must be tested before UTF-16 LE: its mark begins with the same two bytes.
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return FromUtf8(bytes.subspan(3));
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(bytes.subspan(4), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(bytes.subspan(4), true);
    if (StartsWith(bytes, {0xFF, 0xFE})) return FromUtf16(bytes.subspan(2), false);
    if (StartsWith(bytes, {0xFE, 0xFF})) return FromUtf16(bytes.subspan(2), true);
    // Also the path for an empty file, which gives an empty text.
    return FromUtf8(bytes);
}

std::string TextFile::EncodeUtf8(std::string_view text) {
    static constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (!text.starts_with(mark)) return std::string(text);
    std::string bytes;
    bytes.reserve(mark.size() + text.size());
    // Decoding drops exactly one mark, so EF BB BF 41 is stored with a second mark in front and
    // comes back unchanged.
    bytes.append(mark).append(text);
    return bytes;
}

std::string TextFile::ReadAllBytes(const std::filesystem::path& path) {
    // Opening a folder read-only can succeed and fail only at the read, so it is tested here to
    // give a clear message.
    if (std::filesystem::is_directory(path)) throw std::runtime_error("cannot read " + path.string() + ": it is a folder");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    // The size is only a first guess (the file may change while it is read): the loop reads to the end.
    struct stat info {};
    const std::size_t guess = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    // The extra byte leaves room for the read that reports the end: a 10-byte file fills 10 of 11
    // bytes and the next read returns 0 without growing the buffer. It also keeps the size above
    // zero, without which doubling would get nowhere when the guess is 0.
    std::string bytes(guess + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before it delivered data; nothing is lost by trying again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throw std::runtime_error("cannot read " + path.string());
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

std::string TextFile::ReadAllText(const std::filesystem::path& path) {
    const std::string bytes = ReadAllBytes(path);
    return DecodeToUtf8(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace StrikeCore
