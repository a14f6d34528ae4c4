/*
 * Parses INI text into ordered sections for lookup, and merges later edits back into the original
 * text when a file is closed. A write goes both to the parsed sections, where reads see it at
 * once, and to a map of pending writes, which the flush lays over the old lines; a deletion shows
 * up in the flush as an entry that is no longer there. One mutex guards all state. Public methods
 * and ReadText take it themselves, while Parse, PerformFlush, BuildFlushedText and the section
 * lookups expect it to be held already.
 */
#include "StrikeCore/INIParser.h"

#include <initializer_list>
#include <stdexcept>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/InvariantDateTime.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/StringUtils.h"
#include "StrikeCore/TextFile.h"

namespace StrikeCore {

namespace {

// Calls f(line) for each line; a line ends at "\n", "\r\n" or "\r", and a line end at the very
// end of the text starts no further line.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, end - start));
        start = end + 1;
        // Takes "\r\n" as one line end; otherwise "a\r\nb" would yield an empty line between "a"
        // and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// "[name]" of at least three characters; the name is kept as it stands between the brackets
// (inner white space too) and lower-cased.
std::optional<std::string> ParseSectionName(std::string_view line) {
    // Callers test for a section before a pair, so "[a=b]" is a section. "[]" is too short and
    // counts as an ordinary line.
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return InvariantText::ToLower(line.substr(1, line.size() - 2));
}

// The key is an owned lower-case copy, but the value only points into the parsed text and must be
// copied to outlive it.
struct KeyValue {
    std::string key;
    std::string_view value;
};

// "key = value" with the first "=" at position 1 or later and a key that is not blank. Quotes and
// inline comments are part of the value.
std::optional<KeyValue> ParseKeyValuePair(std::string_view line) {
    // Splitting at the first "=" makes "a = b=c" the key "a" with the value "b=c". A comment line
    // containing "=" also passes as a pair, with its marker as part of the key.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    const std::string_view key = InvariantText::Trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyValue{InvariantText::ToLower(key), InvariantText::Trim(line.substr(equals + 1))};
}

void AppendEntry(std::string& out, const std::string& key, const std::string& value) {
    out += key;
    out += " = ";
    out += value;
    out += '\n';
}

// The pending writes left for a section go after its last written line, followed by one blank line.
void AppendPending(std::string& out, INIParser::Entries& pending) {
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // The loop above also took the end of the last line, so it is put back here. With "b = 2"
    // pending, "a = 1\n\n" becomes "a = 1\nb = 2\n\n".
    if (!out.empty()) out += '\n';
    pending.ForEach([&](const std::string& key, const std::string& value) { AppendEntry(out, key, value); });
    out += '\n';
    // Emptied so that neither a later heading nor the final pass over new sections writes these
    // entries again.
    pending.Clear();
}

}  // namespace

// File access comes before the lock and before any member changes, so a failed read or create
// leaves the parser as it was.
void INIParser::Open(const std::filesystem::path& path) {
    std::string text;
    if (std::filesystem::exists(path)) {
        text = TextFile::ReadAllText(path);
    } else {
        AtomicFile::WriteAllText(path, "");
    }
    std::lock_guard lock(m_Lock);
    m_FileName = path;
    m_iniString = std::move(text);
    Parse(*m_iniString);
}

// Without a path, Close never flushes: writes are visible to reads but do not reach the text that
// ToString returns.
void INIParser::OpenFromString(std::string_view text) {
    std::lock_guard lock(m_Lock);
    m_FileName.reset();
    m_iniString = std::string(text);
    Parse(*m_iniString);
}

// The first occurrence wins, for sections and for keys within a section. Later duplicates are
// ignored, as are keys above the first heading.
void INIParser::Parse(std::string_view text) {
    m_Sections.Clear();
    m_Modified.Clear();
    Entries* current = nullptr;  // none before the first section and inside a repeated one
    ForEachLine(text, [&](std::string_view rawLine) {
        const std::string_view line = InvariantText::Trim(rawLine);
        if (auto section = ParseSectionName(line)) {
            current = m_Sections.Contains(*section) ? nullptr : &m_Sections.GetOrAdd(*section);
            return;
        }
        auto pair = ParseKeyValuePair(line);
        if (pair && current && !current->Contains(pair->key)) current->Set(pair->key, std::string(pair->value));
    });
}

// Flushes while path and text are still set. If the flush throws, both remain along with the
// pending writes, so Close can be called again.
void INIParser::Close() {
    std::lock_guard lock(m_Lock);
    if (m_FileName) PerformFlush();
    m_FileName.reset();
    m_iniString.reset();
}

// Walks the old text once and decides line by line whether to copy, replace or drop it. It
// consumes a copy of the pending writes, so the real ones survive if saving the result fails.
std::string INIParser::BuildFlushedText() const {
    OrderedMap<Entries> pendingBySection = m_Modified;  // used up as the writes land
    std::string out;
    Entries* pending = nullptr;
    const Entries* entries = nullptr;
    bool skip = false;

    ForEachLine(m_iniString ? std::string_view(*m_iniString) : std::string_view{}, [&](std::string_view rawLine) {
        const std::string_view line = InvariantText::Trim(rawLine);
        if (auto section = ParseSectionName(line)) {
            // A new heading ends the previous section, so this is the last chance to add that
            // section's new keys in the right place.
            if (pending && !pending->Empty()) AppendPending(out, *pending);
            pending = pendingBySection.Find(*section);
            entries = TryGetSection(*section);
            skip = entries == nullptr;  // a deleted section loses its line and its keys
            if (!skip) {
                out += line;
                out += '\n';
            }
            return;
        }
        if (auto pair = ParseKeyValuePair(line)) {
            if (pending) {
                // Replaces the line with the new value and the lower-cased key: "Volume = 5"
                // becomes "volume = 7". Erasing the entry stops it from being added again at the
                // end of the section.
                if (const std::string* value = pending->Find(pair->key)) {
                    AppendEntry(out, pair->key, *value);
                    pending->Erase(pair->key);
                    return;
                }
            }
            // Keys before the first section have no entries and keep the flag as it is.
            if (entries) skip = !entries->Contains(pair->key);
            // Drops a key deleted from its section, and the keys of a deleted section, where
            // entries is null and skip stays true from the heading.
            if (skip) return;
        }
        // Lines that are neither heading nor pair get here whatever skip says, so comments and
        // blank lines stay even in a deleted section. Lines lose their outer white space and end
        // in "\n".
        out += line;
        out += '\n';
    });
    // No heading follows the last section, so its remaining writes are added here.
    if (pending && !pending->Empty()) AppendPending(out, *pending);

    // What is still pending had no matching heading in the old text, so it becomes new sections at
    // the end, such as "[video]" followed by "width = 800".
    pendingBySection.ForEach([&](const std::string& section, const Entries& writes) {
        if (writes.Empty()) return;
        out += '[' + section + "]\n";
        writes.ForEach([&](const std::string& key, const std::string& value) { AppendEntry(out, key, value); });
        out += '\n';
    });
    return out;
}

void INIParser::PerformFlush() {
    if (!m_CacheModified) return;
    std::string text = BuildFlushedText();
    if (m_FileName) AtomicFile::WriteAllText(*m_FileName, TextFile::EncodeUtf8(text));
    m_CacheModified = false;
    // These writes are now part of the new text, which replaces the old one as the base for any
    // later rewrite.
    m_Modified.Clear();
    m_iniString = std::move(text);
}

// Parsed names are lower-case, but a section added by WriteValue keeps the name it was given, so
// both forms have to be tried.
INIParser::Entries* INIParser::FindSection(OrderedMap<Entries>& sections, std::string_view section) {
    if (Entries* found = sections.Find(std::string(section))) return found;
    return sections.Find(InvariantText::ToLower(section));
}

// The cast only lets const callers share FindSection; the result is const again.
const INIParser::Entries* INIParser::TryGetSection(std::string_view section) const {
    return FindSection(const_cast<OrderedMap<Entries>&>(m_Sections), section);
}

bool INIParser::IsSectionExists(std::string_view section) const {
    std::lock_guard lock(m_Lock);
    return TryGetSection(section) != nullptr;
}

// The key is looked up as passed, without the lower-case retry that sections get. Parsed keys are
// lower-case.
bool INIParser::IsKeyExists(std::string_view section, std::string_view key) const {
    std::lock_guard lock(m_Lock);
    const Entries* entries = TryGetSection(section);
    return entries && entries->Contains(std::string(key));
}

std::vector<std::string> INIParser::GetSections() const {
    std::lock_guard lock(m_Lock);
    return m_Sections.Keys();
}

std::vector<std::string> INIParser::GetKeys(std::string_view section) const {
    std::lock_guard lock(m_Lock);
    const Entries* entries = m_Sections.Find(std::string(section));
    if (!entries) throw std::out_of_range("section '" + std::string(section) + "' not found");
    return entries->Keys();
}

// Prefers the lower-case name, the reverse of FindSection. Pending writes under that name go too,
// or the flush would bring the section back. An unknown section leaves the modified flag alone.
void INIParser::SectionDelete(std::string_view section) {
    std::lock_guard lock(m_Lock);
    const std::string lower = InvariantText::ToLower(section);
    const std::string name = m_Sections.Contains(lower) ? lower : std::string(section);
    if (!m_Sections.Contains(name)) return;
    m_CacheModified = true;
    m_Sections.Erase(name);
    m_Modified.Erase(name);
}

void INIParser::KeyDelete(std::string_view section, std::string_view key) {
    std::lock_guard lock(m_Lock);
    Entries* entries = FindSection(m_Sections, section);
    if (!entries || !entries->Contains(std::string(key))) return;
    m_CacheModified = true;
    entries->Erase(std::string(key));
}

// Takes the lock itself, so it must not be called with the lock held: std::mutex is not recursive.
// The value is returned as a copy, which lets typed reads convert it after unlocking. An empty
// value is distinct from a missing key.
std::optional<std::string> INIParser::ReadText(std::string_view section, std::string_view key) const {
    std::lock_guard lock(m_Lock);
    const Entries* entries = TryGetSection(section);
    if (!entries) return std::nullopt;
    const std::string* value = entries->Find(std::string(key));
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::string INIParser::ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    auto text = ReadText(section, key);
    return text ? *text : std::string(defaultValue);
}

bool INIParser::ReadValue(std::string_view section, std::string_view key, bool defaultValue) const {
    auto text = ReadText(section, key);
    if (!text) return defaultValue;
    const std::string value = InvariantText::ToLower(*text);
    std::string_view digits = value;
    // Only the digits are examined and no number is built, so a value of any length works without
    // overflow. "-0" and "000" are false, "+12" is true, and a lone sign falls through to the
    // default.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos)
        return digits.find_first_not_of('0') != std::string_view::npos;
    if (value == "true") return true;
    if (value == "false") return false;
    return defaultValue;
}

std::int32_t INIParser::ReadValue(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    auto text = ReadText(section, key);
    return text ? InvariantNumbers::ParseInt32(*text).value_or(defaultValue) : defaultValue;
}

std::int64_t INIParser::ReadValue(std::string_view section, std::string_view key, std::int64_t defaultValue) const {
    auto text = ReadText(section, key);
    return text ? InvariantNumbers::ParseInt64(*text).value_or(defaultValue) : defaultValue;
}

double INIParser::ReadValue(std::string_view section, std::string_view key, double defaultValue) const {
    auto text = ReadText(section, key);
    return text ? InvariantNumbers::ParseDouble(*text).value_or(defaultValue) : defaultValue;
}

// A key with empty text gives an empty array, not the default; only a missing key or a bad pair
// gives the default.
std::vector<std::uint8_t> INIParser::ReadValue(std::string_view section, std::string_view key,
                                               const std::vector<std::uint8_t>& defaultValue) const {
    auto text = ReadText(section, key);
    if (!text) return defaultValue;
    try {
        return DecodeByteArray(*text);
    } catch (const std::invalid_argument&) {
        return defaultValue;
    }
}

DateTime INIParser::ReadValue(std::string_view section, std::string_view key, DateTime defaultValue) const {
    auto text = ReadText(section, key);
    return text ? InvariantDateTime::Parse(*text).value_or(defaultValue) : defaultValue;
}

void INIParser::WriteValue(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(m_Lock);
    m_CacheModified = true;
    const std::string keyText(key);
    // The two maps are searched separately, because a section that was parsed has no entry among
    // the pending writes until its first write.
    for (OrderedMap<Entries>* sections : {&m_Sections, &m_Modified}) {
        Entries* entries = FindSection(*sections, section);
        if (!entries) entries = &sections->GetOrAdd(std::string(section));
        entries->Set(keyText, std::string(value));
    }
}

void INIParser::WriteValue(std::string_view section, std::string_view key, bool value) {
    WriteValue(section, key, std::string_view(value ? "1" : "0"));
}

void INIParser::WriteValue(std::string_view section, std::string_view key, std::int32_t value) {
    // The temporary string lives until the call returns, and the text overload copies it before
    // then.
    WriteValue(section, key, std::string_view(InvariantNumbers::FormatInt(value)));
}

void INIParser::WriteValue(std::string_view section, std::string_view key, std::int64_t value) {
    WriteValue(section, key, std::string_view(InvariantNumbers::FormatInt(value)));
}

void INIParser::WriteValue(std::string_view section, std::string_view key, double value) {
    WriteValue(section, key, std::string_view(InvariantNumbers::FormatDouble(value)));
}

void INIParser::WriteValue(std::string_view section, std::string_view key, DateTime value) {
    WriteValue(section, key, std::string_view(InvariantDateTime::Format(value)));
}

void INIParser::WriteValue(std::string_view section, std::string_view key, std::span<const std::uint8_t> value) {
    WriteValue(section, key, std::string_view(EncodeByteArray(value)));
}

std::string INIParser::EncodeByteArray(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // High half first: 31 gives "1f".
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

std::vector<std::uint8_t> INIParser::DecodeByteArray(std::string_view text) {
    // Setting bit 0x20 turns "A" to "F" into lower case, so one range test covers both cases.
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // Comparing i + 1 with the size skips an odd last character and also holds for empty text,
    // where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (!isHex(text[i]) || !isHex(text[i + 1]))
            throw std::invalid_argument("'" + std::string(text.substr(i, 2)) + "' is not a hexadecimal byte");
        bytes.push_back(StringUtils::HexPairToByte(text.substr(i, 2)));
    }
    return bytes;
}

// Pending writes are not included. After Close this gives an empty string, whereas iniString()
// gives no value and so tells closed from empty.
std::string INIParser::ToString() const {
    std::lock_guard lock(m_Lock);
    return m_iniString.value_or("");
}

std::optional<std::filesystem::path> INIParser::FileName() const {
    std::lock_guard lock(m_Lock);
    return m_FileName;
}

std::optional<std::string> INIParser::iniString() const {
    std::lock_guard lock(m_Lock);
    return m_iniString;
}

}  // namespace StrikeCore
