/*
 * Turns the raw bytes of a song.ini into UTF-8 text and hands it to a parser. The general decoder
 * runs first; its result stands when the bytes carry a mark or came through unchanged, otherwise
 * the same bytes are converted again as Windows-1252. The rewrite check repeats those two tests
 * without the second conversion.
 */
#include "Song/SongIniText.h"

#include <unicode/ucnv.h>

#include <memory>
#include <stdexcept>

#include "StrikeCore/TextFile.h"

namespace zanvel {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// FF FE also begins the little-endian UTF-32 mark, so that one needs no entry of its own. The size
// test comes first, which keeps short or empty input from being read past its end.
bool HasByteOrderMark(std::span<const std::uint8_t> bytes) {
    auto startsWith = [&](std::initializer_list<std::uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    return startsWith({0xEF, 0xBB, 0xBF}) || startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF}) ||
           startsWith({0x00, 0x00, 0xFE, 0xFF});
}

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Decoding leaves well-formed UTF-8 unchanged, so any change marks bytes that are not UTF-8.
bool IsWellFormedUtf8(std::span<const std::uint8_t> bytes, const std::string& decoded) {
    // The cast matters where char is signed: 0xE9 would otherwise compare as -23 against 233 and
    // differ from itself.
    return decoded.size() == bytes.size() && std::equal(bytes.begin(), bytes.end(), decoded.begin(),
                                                        [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}

std::string FromWindows1252(std::span<const std::uint8_t> bytes) {
    UErrorCode status = U_ZERO_ERROR;
    const auto sourceLength = static_cast<std::int32_t>(bytes.size());
    std::string out(bytes.size() * 3 + 1, '\0');  // at most three UTF-8 bytes per byte
    const std::int32_t length = ucnv_convert("UTF-8", "windows-1252", out.data(), static_cast<std::int32_t>(out.size()),
                                             reinterpret_cast<const char*>(bytes.data()), sourceLength, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("cannot decode song.ini text: ") + u_errorName(status));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

}  // namespace

std::string SongIniText::Decode(std::span<const std::uint8_t> bytes) {
    std::string decoded = StrikeCore::TextFile::DecodeToUtf8(bytes);
    if (HasByteOrderMark(bytes) || IsWellFormedUtf8(bytes, decoded)) return decoded;
    return FromWindows1252(bytes);
}

std::string SongIniText::Decode(const std::string& bytes) { return Decode(AsBytes(bytes)); }

bool SongIniText::IsRewritable(const std::string& bytes) {
    const auto data = AsBytes(bytes);
    const std::string decoded = StrikeCore::TextFile::DecodeToUtf8(data);
    // UTF-16 bytes change in decoding even when nothing is lost, so marked text is judged by
    // U+FFFD instead. A file that holds this character itself is refused too.
    if (HasByteOrderMark(data)) return decoded.find(ReplacementCharacter) == std::string::npos;
    return IsWellFormedUtf8(data, decoded);
}

bool SongIniText::OpenIfExists(StrikeCore::INIParser& ini, const std::filesystem::path& path) {
    try {
        if (!std::filesystem::exists(path)) {
            ini.OpenFromString("");
            return false;
        }
        ini.OpenFromString(Decode(StrikeCore::TextFile::ReadAllBytes(path)));
        return true;
    } catch (const std::exception&) {
        // Failures of the existence check, the read and the decoding all end here.
        ini.OpenFromString("");
        return false;
    }
}

}  // namespace zanvel
