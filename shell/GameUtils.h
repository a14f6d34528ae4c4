#pragma once
// Small services every subsystem calls: where the game's folders are, file search by extension
// lists, the bit walkers of fret and lane masks, highway position arithmetic, code points, and the
// graphics interfaces the game can start with.
#include <fmt/format.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "StrikeCore/HexColor.h"
#include "engine/Routine.h"
#include "render/Image.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

// Flags of the graphics interfaces the engine can be asked to start with.
enum class GraphicsApi : std::uint32_t { None = 0, DX11 = 2, DX12 = 4, Metal = 8, OpenGL = 16, Vulkan = 32 };

enum class SearchOption { TopDirectoryOnly, AllDirectories };
// What a search does with an entry below the folder that cannot be read (a looping link): pass the
// error on, or log it and go on with the other entries.
enum class UnreadableEntries { Fail, LogAndSkip };

// Walks the set bits of a 32-bit mask, lowest first, yielding each bit's value.
struct BitMaskEnumerator {
    std::uint32_t RemainingBits;
    std::uint32_t PreviousBits;

    explicit BitMaskEnumerator(std::uint32_t mask) : RemainingBits(mask), PreviousBits(mask) {}
    bool Advance() {
        PreviousBits = RemainingBits;
        RemainingBits &= RemainingBits - 1;
        return PreviousBits != 0;
    }
    // The bit cleared by the last step (0 before the first).
    std::uint32_t Current() const { return RemainingBits ^ PreviousBits; }
    BitMaskEnumerator GetEnumerator() const { return *this; }
};

// Walks the positions (0 to 15) of the set bits of a 16-bit note or lane mask, lowest first.
struct NoteMaskEnumerator {
    std::uint16_t NoteMask;
    std::uint16_t RemainingWindow = 0xFFFF;
    std::uint32_t LastBit = 0x8000;
    std::uint32_t CurrentBit = 1;
    bool IsFirst = true;
    std::int32_t NextIndex = 0;
    std::int32_t Index = 0;

    explicit NoteMaskEnumerator(std::uint16_t mask) : NoteMask(mask) {}
    bool Advance();
    NoteMaskEnumerator GetEnumerator() const { return *this; }
};

// Range-for over a copy of a walker, leaving the walker itself where it was.
template <class Walker, class Value, Value (*Read)(const Walker&)>
class WalkerRange {
public:
    explicit WalkerRange(Walker walker) : walker_(walker) {}
    struct End {};
    class Iterator {
    public:
        explicit Iterator(Walker walker) : walker_(walker), more_(walker_.Advance()) {}
        Value operator*() const { return Read(walker_); }
        Iterator& operator++() {
            more_ = walker_.Advance();
            return *this;
        }
        bool operator!=(End) const { return more_; }

    private:
        Walker walker_;
        bool more_;
    };
    Iterator begin() const { return Iterator(walker_.GetEnumerator()); }
    End end() const { return {}; }

private:
    Walker walker_;
};

inline std::uint32_t ReadBit(const BitMaskEnumerator& walker) {
    return walker.Current();
}
inline std::int32_t ReadIndex(const NoteMaskEnumerator& walker) {
    return walker.Index;
}
using BitRange = WalkerRange<BitMaskEnumerator, std::uint32_t, &ReadBit>;
using NoteMaskRange = WalkerRange<NoteMaskEnumerator, std::int32_t, &ReadIndex>;

// Two integers with a preset; the audio manager uses it as an inclusive range of stems.
struct IntPair {
    std::int32_t First = 0;
    std::int32_t Second = 0;
    static constexpr IntPair Default() { return {}; }
    bool operator==(const IntPair&) const = default;
};

class GameUtils {
public:
    // User files: settings.ini, profiles.ini, Songs, Custom, Screenshots, logs.
    static std::filesystem::path GetDataFolder();
    // The per-user persistent folder: caches, language files, the score file.
    static std::filesystem::path GetGameDataFolder();
    static std::filesystem::path GetTemporaryCacheFolder();
    // Where the built-in files are unpacked: the persistent folder's "streamingAssets".
    static std::filesystem::path GetStreamingAssetsFolder();
    // The built-in .sng packages: the unpacked streaming-assets folder's "songs", the one place the
    // song scan and the menu song player both list.
    static std::filesystem::path GetBuiltInSongsFolder();
    // The executable's folder followed by "Plugins".
    static std::filesystem::path GetPluginsFolder();
    // The persistent folder followed by "/cached-thumbs".
    static std::string GetThumbnailCacheFolder();
    // True when the folder already existed; otherwise creates it (with its parents) and returns
    // false. A failure is logged, never thrown.
    static bool EnsureDirectory(const std::filesystem::path& path);
    // Opens the folder in the system file browser (see engine::Application::OpenFolder).
    static void OpenInFileBrowser(const std::filesystem::path& folder);

    // The files below `folder` whose extension (from the name's last dot, the dot included; empty
    // without one) equals an entry of the "|"-separated list, ignoring case. An empty entry
    // matches files without an extension. Hidden files count like any other. The result is in
    // the listing order of the file system. Throws std::filesystem::filesystem_error for a folder
    // that is missing or cannot be read.
    static std::vector<std::string> FindFiles(const std::filesystem::path& folder,
                                              std::string_view extensions, SearchOption searchOption,
                                              UnreadableEntries unreadable = UnreadableEntries::Fail);
    // basePath + suffix for the first suffix whose file exists (index -1), or for the suffix at
    // `index` only; none when that file is missing or the index is out of range.
    static std::optional<std::string> FindExistingFile(std::string_view basePath,
                                                       std::span<const std::string> suffixes, int index);
    static std::optional<std::string> FindExistingFileInFolders(std::span<const std::string> basePaths,
                                                                std::span<const std::string> suffixes,
                                                                int index);
    // Probes with a file in the temporary folder; throws when that folder cannot be written.
    static bool IsFileSystemCaseSensitive();
    // The text without the characters a file name may not hold (NUL and '/').
    static std::string RemoveInvalidFileNameChars(std::string text);

    // The arguments after the program's name, each followed by one space.
    static std::string GetCommandLine(std::span<const std::string> arguments);
    // Ends the application; the command line is not used.
    static void Quit(std::string_view commandLine);

    // The value of the n-th set bit counted from the lowest (n from 0); 0 when there are not more.
    static std::uint16_t NthSetBit(std::uint16_t mask, int n);
    static int CountBits(std::uint16_t mask);
    static std::uint32_t LowestSetBit(std::uint32_t mask) { return mask & (0u - mask); }
    static BitRange EnumerateBits(std::uint32_t mask) { return BitRange(BitMaskEnumerator(mask)); }
    static NoteMaskRange EnumerateNoteMask(std::uint16_t mask) {
        return NoteMaskRange(NoteMaskEnumerator(mask));
    }

    // Cut toward zero to `digits` decimal places, in the precision of the argument.
    static float Truncate(float value, int digits);
    static double Truncate(double value, int digits);
    static float TimeToPosition(double time, double now, float offset, float speed);
    static float PositionToTime(float position, double now, float offset, float speed);

    // One code point per user-perceived character (a base with its combining marks counts once):
    // the one that starts it. Ill-formed UTF-8 reads as U+FFFD.
    static std::vector<char32_t> GetCodepoints(std::string_view text);
    // The Unicode general category of the code point that starts each character.
    static std::vector<UCharCategory> GetUnicodeCategories(std::string_view text);
    // Throws std::invalid_argument for a value that is no code point (a surrogate or above U+10FFFF).
    static std::string FromCodepoints(std::span<const char32_t> codepoints);

    // The current language's text for "Enabled" or "Disabled".
    static std::string LocalizedEnabled(bool enabled);
    // The channels over 255, with the given alpha.
    static engine::Color ToColor(StrikeCore::HexColor color, float alpha);
    // Gives the label the builder's characters.
    static void SetText(engine::ui::Text& label, const fmt::memory_buffer& builder);
    // A routine that calls `action` after `initialDelay` seconds and then every `delay` seconds of
    // real time (several times in one long frame); it never ends by itself. A negative initial
    // delay or a delay of 0 or less ends it at once without a call.
    static engine::Routine RepeatAction(std::function<void()> action, double initialDelay, double delay);

    // The game draws with OpenGL only.
    static GraphicsApi GetSupportedGraphicsApis() { return GraphicsApi::OpenGL; }
    // The display name and the command-line switch of one interface; none for None or a combination.
    static const char* GetGraphicsApiName(GraphicsApi api);
    static const char* GetGraphicsApiArgument(GraphicsApi api);

    // The game's RS(255,239) framing (ReedSolomonFraming.h): 255 * ceil(data.size() / 239) bytes,
    // the last block padded with zero bytes. The coded form records no length.
    static std::vector<std::uint8_t> EncodeReedSolomon(std::span<const std::uint8_t> data);
    // The corrected 239 message bytes of every whole 255-byte block, padding included; trailing
    // bytes that do not fill a block are ignored. A block with more than 8 damaged bytes fails with
    // UncorrectableBlockError.
    static std::vector<std::uint8_t> DecodeReedSolomon(std::span<const std::uint8_t> coded);
};

}  // namespace zanvel
