/*
 * Gathers the shell's helpers for folders, file searches, bit masks, note positions, Unicode text,
 * graphics APIs and Reed-Solomon coding. FindFiles splits the wanted extensions, walks the folder
 * and lets CollectMatch gather hits in a per-thread buffer, which is then copied out.
 * GetCodepoints and GetUnicodeCategories both build on ForEachCharacterStart, which segments text
 * with ICU. The coding functions chain a block adapter, a Reed-Solomon stream and memory streams,
 * and take the same parameters from ReedSolomonFraming.
 */
#include "shell/GameUtils.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#include "StrikeCore/InvariantText.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "shell/BlockStreamReadAdapter.h"
#include "shell/BlockStreamWriteAdapter.h"
#include "shell/Localizer.h"
#include "shell/ReedSolomonFraming.h"
#include "shell/RsDecoderStream.h"
#include "shell/RsEncoderStream.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// Reused by every search on the same thread; only the returned list is new.
thread_local std::vector<std::string> FileListBuffer;

// The views point into `list`, which has to outlive them. There is always at least one entry, and
// a bar at the end adds an empty one, which matches files without a dot: ".png|" gives ".png" and
// "".
std::vector<std::string_view> SplitAtBars(std::string_view list) {
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = list.find('|', start);
        entries.push_back(
            list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return entries;
        start = bar + 1;
    }
}

// A file of the listing whose extension is one of the wanted ones goes into the buffer.
void CollectMatch(const std::filesystem::directory_entry& entry, const std::vector<std::string>& extensions,
                  UnreadableEntries unreadable) {
    std::error_code ec;
    // Fail uses the throwing overload, so the first entry whose type cannot be read ends the whole
    // search.
    if (unreadable == UnreadableEntries::Fail) {
        if (!entry.is_regular_file()) return;
    } else if (!entry.is_regular_file(ec)) {
        if (ec) engine::Debug::LogWarning("Skipped " + entry.path().string() + ": " + ec.message());
        return;
    }
    // The extension runs from the last dot and is lower-cased like the list from FindFiles:
    // "Song.TAR.GZ" gives ".gz", and a name such as ".ini" is all extension.
    const std::string name = entry.path().filename().string();
    const std::size_t dot = name.rfind('.');
    const std::string extension = StrikeCore::InvariantText::ToLower(
        dot == std::string::npos ? std::string_view{} : std::string_view(name).substr(dot));
    for (const std::string& wanted : extensions) {
        if (extension == wanted) {
            FileListBuffer.push_back(entry.path().string());
            return;
        }
    }
}

template <class Iterator>
void CollectMatches(Iterator iterator, const std::vector<std::string>& extensions, UnreadableEntries unreadable) {
    for (const auto& entry : iterator) CollectMatch(entry, extensions, unreadable);
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Casting a double outside the int64 range is undefined behaviour, so NaN becomes 0 and the rest
// is capped. The bounds are 2^63 and its negative, which a double holds exactly, unlike INT64_MAX.
std::int64_t SaturatingToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return INT64_MAX;
    if (value <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

}  // namespace

void GameUtils::OpenInFileBrowser(const std::filesystem::path& folder) { engine::Application::OpenFolder(folder); }

std::filesystem::path GameUtils::GetDataFolder() {
    return engine::Paths::DataFolder();
}
std::filesystem::path GameUtils::GetGameDataFolder() {
    return engine::Paths::PersistentFolder();
}
std::filesystem::path GameUtils::GetTemporaryCacheFolder() {
    return engine::Paths::TemporaryFolder();
}
std::filesystem::path GameUtils::GetStreamingAssetsFolder() {
    return GetGameDataFolder() / "streamingAssets";
}
std::filesystem::path GameUtils::GetBuiltInSongsFolder() {
    return GetStreamingAssetsFolder() / "songs";
}
std::filesystem::path GameUtils::GetPluginsFolder() {
    return engine::Paths::ExecutableFolder() / "Plugins";
}
std::string GameUtils::GetThumbnailCacheFolder() {
    return GetGameDataFolder().string() + "/cached-thumbs";
}

// The result tells whether the folder existed before the call: a folder created here gives false,
// and so does a failed creation, which is told apart only by the error on the log.
bool GameUtils::EnsureDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::create_directories(path, ec);
    if (ec) engine::Debug::LogError("Cannot create the folder '" + path.string() + "': " + ec.message());
    return false;
}

// A missing folder throws in both modes, because LogAndSkip covers the entries found, not the
// starting folder.
std::vector<std::string> GameUtils::FindFiles(const std::filesystem::path& folder,
                                              std::string_view extensions, SearchOption searchOption,
                                              UnreadableEntries unreadable) {
    std::vector<std::string> wanted;
    for (std::string_view entry : SplitAtBars(extensions))
        wanted.push_back(StrikeCore::InvariantText::ToLower(entry));
    FileListBuffer.clear();
    if (searchOption == SearchOption::AllDirectories)
        // Skipping unreadable entries includes subfolders that may not be opened.
        CollectMatches(std::filesystem::recursive_directory_iterator(
                           folder, unreadable == UnreadableEntries::LogAndSkip
                                       ? std::filesystem::directory_options::skip_permission_denied
                                       : std::filesystem::directory_options::none),
                       wanted, unreadable);
    else
        CollectMatches(std::filesystem::directory_iterator(folder), wanted, unreadable);
    // Copied, not moved, so the buffer keeps its capacity for the next search.
    return FileListBuffer;
}

// Base and suffix are joined as plain text with no separator: "a/album" and ".png" test
// "a/album.png". Index -1 tries the suffixes in order and takes the first hit; another index tests
// that suffix alone, and one out of range gives nothing.
std::optional<std::string> GameUtils::FindExistingFile(std::string_view basePath,
                                                       std::span<const std::string> suffixes, int index) {
    auto candidate = [&](const std::string& suffix) -> std::optional<std::string> {
        std::string path = std::string(basePath) + suffix;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
        return std::nullopt;
    };
    if (index == -1) {
        for (const std::string& suffix : suffixes)
            if (auto found = candidate(suffix)) return found;
        return std::nullopt;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= suffixes.size()) return std::nullopt;
    return candidate(suffixes[static_cast<std::size_t>(index)]);
}

// Folder order outranks suffix order: the first base path is tried with its suffixes before the
// second is looked at.
std::optional<std::string> GameUtils::FindExistingFileInFolders(std::span<const std::string> basePaths,
                                                                std::span<const std::string> suffixes,
                                                                int index) {
    for (const std::string& basePath : basePaths)
        if (auto found = FindExistingFile(basePath, suffixes, index)) return found;
    return std::nullopt;
}

// Creates a file with a random lower-case hexadecimal name and looks for the same path in
// capitals; finding it means that case is ignored. The inner block closes the file before the
// look-up.
bool GameUtils::IsFileSystemCaseSensitive() {
    std::random_device random;
    char name[33];
    std::snprintf(name, sizeof name, "%08x%08x%08x%08x", random(), random(), random(), random());
    const std::filesystem::path probe = GetTemporaryCacheFolder() / name;
    {
        std::ofstream file(probe);
        if (!file) throw std::runtime_error("Cannot write the probe file '" + probe.string() + "'");
    }
    std::string upper = probe.string();
    for (char& c : upper) c = AsciiUpper(c);
    std::error_code ec;
    const bool upperExists = std::filesystem::exists(upper, ec);
    std::filesystem::remove(probe, ec);
    return !upperExists;
}

// Drops NUL and '/', the two bytes that a POSIX file name cannot hold: "a/b:c" becomes "ab:c". The
// result can be empty.
std::string GameUtils::RemoveInvalidFileNameChars(std::string text) {
    const auto invalid = [](char c) { return c == '\0' || c == '/'; };
    std::erase_if(text, invalid);
    return text;
}

// Skips the first argument, by convention the program itself. Each of the others is followed by a
// space, the last included, and none is quoted.
std::string GameUtils::GetCommandLine(std::span<const std::string> arguments) {
    std::string line;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        line += arguments[i];
        line += ' ';
    }
    return line;
}

void GameUtils::Quit(std::string_view) {
    engine::Application::Quit();
}

// `n` counts from 0 at the lowest set bit, and the result is the bit itself, not its position:
// mask 0b10110 with n = 1 gives 0b100. Too few set bits give 0.
std::uint16_t GameUtils::NthSetBit(std::uint16_t mask, int n) {
    std::uint32_t rest = mask;
    for (int i = 0; rest != 0; ++i) {
        const std::uint32_t bit = LowestSetBit(rest);
        if (i == n) return static_cast<std::uint16_t>(bit);
        rest &= ~bit;
    }
    return 0;
}

int GameUtils::CountBits(std::uint16_t mask) {
    return std::popcount(mask);
}

// Moves to the next set bit of NoteMask and returns false when there is none. The first call tests
// CurrentBit as it stands; later calls first step past the bit already reported.
bool NoteMaskEnumerator::Advance() {
    if (IsFirst) {
        IsFirst = false;
    } else {
        CurrentBit <<= 1;
        RemainingWindow = static_cast<std::uint16_t>(RemainingWindow << 1);
    }
    for (;;) {
        if (CurrentBit > LastBit) return false;
        if ((NoteMask & RemainingWindow) == 0) return false;
        // Counts the bits tested, set or not, so Index is a bit position: starting from bit 0 and
        // index 0, mask 0b101 reports 0 and then 2.
        const std::int32_t position = NextIndex++;
        if ((NoteMask & CurrentBit) == 0) {
            CurrentBit <<= 1;
            RemainingWindow = static_cast<std::uint16_t>(RemainingWindow << 1);
            continue;
        }
        Index = position;
        return true;
    }
}

// Cuts towards zero: 1.239 with 2 digits becomes 123 and then 1.23, and -1.239 becomes -1.23.
float GameUtils::Truncate(float value, int digits) {
    const float p = static_cast<float>(std::pow(10.0, digits));
    return static_cast<float>(SaturatingToInt64(value * p)) / p;
}

double GameUtils::Truncate(double value, int digits) {
    const double p = std::pow(10.0, digits);
    return static_cast<double>(SaturatingToInt64(value * p)) / p;
}

float GameUtils::TimeToPosition(double time, double now, float offset, float speed) {
    return static_cast<float>((time - now) * speed + offset);
}

// The inverse of TimeToPosition, for a speed other than 0. With now 10, offset 1 and speed 5, time
// 12 gives position 11, and back: (11 - 1) / 5 + 10 = 12.
float GameUtils::PositionToTime(float position, double now, float offset, float speed) {
    const float distance = (position - offset) / speed;
    return static_cast<float>(distance + now);
}

namespace {
// Calls f with the code point that starts each user-perceived character.
template <class F>
void ForEachCharacterStart(std::string_view text, F&& f) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
    // ICU does nothing when handed a failed status, so one check covers both calls. `breaks` reads
    // the text through `utext` and is declared after it, so that it is destroyed first.
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Text segmentation unavailable: ") + u_errorName(status));
    breaks->setText(utext.get(), status);
    // The last boundary is the end of the text and starts no character; in an empty text the first
    // one is already that end.
    for (int32_t start = breaks->first();
         start != icu::BreakIterator::DONE && start < static_cast<int32_t>(text.size());
         start = breaks->next()) {
        // U8_NEXT advances its offset, so it works on a copy, and gives a negative value for
        // ill-formed UTF-8. One code point is read per character: "e" with a combining accent
        // yields "e" alone.
        int32_t offset = start;
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), offset, static_cast<int32_t>(text.size()), c);
        f(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
}
}  // namespace

std::vector<char32_t> GameUtils::GetCodepoints(std::string_view text) {
    std::vector<char32_t> codepoints;
    ForEachCharacterStart(text, [&](char32_t c) { codepoints.push_back(c); });
    return codepoints;
}

std::vector<UCharCategory> GameUtils::GetUnicodeCategories(std::string_view text) {
    std::vector<UCharCategory> categories;
    ForEachCharacterStart(text, [&](char32_t c) {
        categories.push_back(static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c))));
    });
    return categories;
}

std::string GameUtils::FromCodepoints(std::span<const char32_t> codepoints) {
    std::string text;
    for (char32_t c : codepoints) {
        // U8_APPEND_UNSAFE checks nothing, so surrogates and values above the Unicode range have
        // to be refused first; what passes fits in four bytes.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            throw std::invalid_argument("Not a code point: " + std::to_string(static_cast<std::uint32_t>(c)));
        char buffer[4];
        int32_t length = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), length, static_cast<UChar32>(c));
        text.append(buffer, static_cast<std::size_t>(length));
    }
    return text;
}

std::string GameUtils::LocalizedEnabled(bool enabled) {
    return Localizer::Instance().Translate(enabled ? "Enabled" : "Disabled");
}

engine::Color GameUtils::ToColor(StrikeCore::HexColor color, float alpha) {
    return {color.Red / 255.0f, color.Green / 255.0f, color.Blue / 255.0f, alpha};
}

void GameUtils::SetText(engine::ui::Text& label, const fmt::memory_buffer& builder) {
    label.text.assign(builder.data(), builder.size());
}

engine::Routine GameUtils::RepeatAction(std::function<void()> action, double initialDelay, double delay) {
    // A delay of 0 or less would keep the catch-up loop below from ending. Past this check the
    // routine repeats with no end of its own.
    if (initialDelay < 0 || delay <= 0) co_return;
    double countdown = initialDelay;
    if (initialDelay == 0) {
        countdown = delay;
        action();
    }
    for (;;) {
        co_await engine::NextFrame{};
        countdown -= engine::Time::unscaledDeltaTimeAsDouble();
        // A long frame catches up on missed runs: with 0.5 s left, a delay of 0.25 s and a frame
        // of 0.8 s, the countdown goes from -0.3 to -0.05 to 0.2 and the action runs twice.
        while (countdown <= 0) {
            countdown += delay;
            action();
        }
    }
}

// Null for a value that is not exactly one of these APIs, so callers have to check before using
// the text.
const char* GameUtils::GetGraphicsApiName(GraphicsApi api) {
    switch (api) {
        case GraphicsApi::DX11:
            return "DirectX 11";
        case GraphicsApi::DX12:
            return "DirectX 12 (Experimental)";
        case GraphicsApi::Metal:
            return "Metal";
        case GraphicsApi::OpenGL:
            return "OpenGL";
        case GraphicsApi::Vulkan:
            return "Vulkan";
        default:
            return nullptr;
    }
}

const char* GameUtils::GetGraphicsApiArgument(GraphicsApi api) {
    switch (api) {
        case GraphicsApi::DX11:
            return "-force-d3d11";
        case GraphicsApi::DX12:
            return "-force-d3d12";
        case GraphicsApi::Metal:
            return "-force-metal";
        case GraphicsApi::OpenGL:
            return "-force-glcore";
        case GraphicsApi::Vulkan:
            return "--force-vulkan";
        default:
            return nullptr;
    }
}

// Bytes go from the adapter through the encoder stream into `coded`. Hence the order: flush the
// adapter, close the encoder stream, and only then read the result.
std::vector<std::uint8_t> GameUtils::EncodeReedSolomon(std::span<const std::uint8_t> data) {
    using Code = ReedSolomonFraming;
    RsEncoder encoder(Code::FieldSize, Code::MessageSymbols, Code::ParitySymbols, Code::FieldGenPoly);
    MemoryStream coded;
    RsEncoderStream encoderStream(coded, encoder);
    BlockStreamWriteAdapter adapter(encoderStream, encoder.MessageSize());
    adapter.Write(data);
    adapter.Flush();
    encoderStream.Close();
    return coded.ToArray();
}

// Has to use the same code parameters as EncodeReedSolomon. Here data is pulled: CopyTo reads from
// the adapter, which reads blocks from the decoder stream over `source`.
std::vector<std::uint8_t> GameUtils::DecodeReedSolomon(std::span<const std::uint8_t> coded) {
    using Code = ReedSolomonFraming;
    RsDecoder decoder(Code::FieldSize, Code::MessageSymbols, Code::ParitySymbols, Code::FieldGenPoly);
    MemoryStream source(coded);
    RsDecoderStream decoderStream(source, decoder);
    BlockStreamReadAdapter adapter(decoderStream, decoder.MessageSize());
    MemoryStream message;
    adapter.CopyTo(message);
    return message.ToArray();
}

}  // namespace zanvel
