#pragma once
// Reader and writer of one INI text, from a file or from memory. Writes and deletions are
// collected and, when an instance opened from a file is closed, the old text is rewritten line by
// line so that comments, blank lines and the order of existing lines survive. A file is rewritten
// only when something in it changed, and replaced as a whole through a temporary file.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "StrikeCore/InvariantDateTime.h"
#include "StrikeCore/OrderedMap.h"

namespace StrikeCore {

class INIParser {
public:
    using Entries = OrderedMap<std::string>;

    // Reads the file (a byte-order mark selects its Unicode encoding) and parses it; a missing file
    // is created empty at once. Throws std::runtime_error when the file cannot be read or created.
    void Open(const std::filesystem::path& path);
    void OpenFromString(std::string_view text);
    // Flushes when opened from a file and something changed, then forgets path and text. The file
    // is UTF-8 without a byte-order mark, unless the text itself begins with U+FEFF: that one is
    // kept behind a mark, so the next read sees the same text. Throws when the file cannot be
    // written; the old file is then unchanged.
    void Close();

    bool IsSectionExists(std::string_view section) const;
    bool IsKeyExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> GetSections() const;
    // The keys of the section named exactly `section`; throws std::out_of_range when it is absent.
    std::vector<std::string> GetKeys(std::string_view section) const;

    void SectionDelete(std::string_view section);
    // Removes the key from the parsed entries; a value written to it since the last flush still
    // gets written by the next one.
    void KeyDelete(std::string_view section, std::string_view key);

    // Typed reads give `defaultValue` when the key is missing or its text does not convert.
    std::string ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::string ReadValue(std::string_view section, std::string_view key, const char* defaultValue) const {
        return ReadValue(section, key, std::string_view(defaultValue));
    }
    // "1"/"0"; any decimal integer reads as "not 0", and "true"/"false" in any case are read too.
    bool ReadValue(std::string_view section, std::string_view key, bool defaultValue) const;
    std::int32_t ReadValue(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    std::int64_t ReadValue(std::string_view section, std::string_view key, std::int64_t defaultValue) const;
    double ReadValue(std::string_view section, std::string_view key, double defaultValue) const;
    std::vector<std::uint8_t> ReadValue(std::string_view section, std::string_view key,
                                        const std::vector<std::uint8_t>& defaultValue) const;
    // See InvariantDateTime for the forms read.
    DateTime ReadValue(std::string_view section, std::string_view key, DateTime defaultValue) const;

    void WriteValue(std::string_view section, std::string_view key, std::string_view value);
    void WriteValue(std::string_view section, std::string_view key, const char* value) {
        WriteValue(section, key, std::string_view(value));
    }
    void WriteValue(std::string_view section, std::string_view key, bool value);
    void WriteValue(std::string_view section, std::string_view key, std::int32_t value);
    void WriteValue(std::string_view section, std::string_view key, std::int64_t value);
    // General format with at most 15 significant digits.
    void WriteValue(std::string_view section, std::string_view key, double value);
    void WriteValue(std::string_view section, std::string_view key, std::span<const std::uint8_t> value);
    // "MM/dd/yyyy HH:mm:ss".
    void WriteValue(std::string_view section, std::string_view key, DateTime value);

    // Two lower-case hex digits per byte.
    static std::string EncodeByteArray(std::span<const std::uint8_t> bytes);
    // One byte per two characters (either case), an odd last character ignored. Throws
    // std::invalid_argument on a pair that is not hexadecimal.
    static std::vector<std::uint8_t> DecodeByteArray(std::string_view text);

    // The text as read, or as produced by the last flush.
    std::string ToString() const;
    std::optional<std::filesystem::path> FileName() const;
    std::optional<std::string> iniString() const;

private:
    void Parse(std::string_view text);
    // Builds the rewritten text and replaces the file; state changes only once the file is written.
    void PerformFlush();
    std::string BuildFlushedText() const;
    // Sections are found by the name as passed, then by its lower-case form.
    static Entries* FindSection(OrderedMap<Entries>& sections, std::string_view section);
    const Entries* TryGetSection(std::string_view section) const;
    std::optional<std::string> ReadText(std::string_view section, std::string_view key) const;

    mutable std::mutex m_Lock;
    std::optional<std::filesystem::path> m_FileName;
    std::optional<std::string> m_iniString;
    OrderedMap<Entries> m_Sections;
    OrderedMap<Entries> m_Modified;
    bool m_CacheModified = false;
};

}  // namespace StrikeCore
