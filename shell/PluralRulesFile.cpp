/*
 * Turns the text of an INI-style rules file into a LanguageTable. TryLoad picks the source, the
 * file on disk first and the resource reader second, and both go through ParseText. ParseText
 * walks the lines once, gathers the entries of the open section and stores a language when the
 * next header or the end of the text closes that section.
 */
#include "shell/PluralRulesFile.h"

#include <stdexcept>

#include "StrikeCore/InvariantText.h"
#include "StrikeCore/TextFile.h"
#include "shell/ShellLog.h"

namespace zanvel {

using StrikeCore::InvariantText;

bool PluralRulesFile::TryLoad(LanguageTable& languages) {
    std::error_code ec;
    // With ec given, a failed existence check counts as no file instead of throwing.
    if (std::filesystem::exists(FilePath, ec)) {
        try {
            // Assigned only after Parse has returned, so a failed parse leaves the caller's table
            // as it was.
            languages = Parse(FilePath);
            return true;
        } catch (const std::exception& error) {
            ShellLog::Error("Plural rules file '" + FilePath.string() + "' cannot be read, using the built-in one: " +
                            error.what());
        }
    }
    const std::optional<std::string> text = resources_ ? resources_(ResourceName) : std::nullopt;
    if (!text) return false;
    languages = ParseText(*text);
    return true;
}

LanguageTable PluralRulesFile::Parse(const std::filesystem::path& file) {
    return ParseText(StrikeCore::TextFile::ReadAllText(file));
}

// Sections are "[code]"; entries "key = value" with the key lower-cased like every INI key of the
// game; other lines (comments, blank lines, entries before the first section) are ignored.
LanguageTable PluralRulesFile::ParseText(std::string_view text) {
    LanguageTable table;
    std::string code;
    StrikeCore::OrderedMap<std::string> entries;
    bool inSection = false;
    // Entries are cleared even before the first header, so each section starts with none.
    auto finishSection = [&] {
        if (inSection) table.GetOrAdd(code, LanguageInfo(code, std::move(entries)));
        entries = {};
    };
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = InvariantText::Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
            // Closing the previous section before the Contains test lets two neighbouring sections
            // with the same code be caught as a repeat.
            finishSection();
            code = std::string(line.substr(1, line.size() - 2));
            if (table.Contains(code))
                throw std::runtime_error("section [" + code + "] repeated on line " + std::to_string(lineNumber));
            inSection = true;
            continue;
        }
        // Only the first '=' splits, so "rule = n == 1" gives the key "rule" and the value "n ==
        // 1".
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || equals == 0) continue;
        const std::string key = InvariantText::ToLower(InvariantText::Trim(line.substr(0, equals)));
        if (key.empty()) continue;
        // Keys are compared after lower-casing, so "Rule" and "rule" in one section collide.
        if (entries.Contains(key))
            throw std::runtime_error("key '" + key + "' repeated in section [" + code + "] on line " +
                                     std::to_string(lineNumber));
        entries.Set(key, std::string(InvariantText::Trim(line.substr(equals + 1))));
    }
    // No header follows the last section, so without this call its language would be lost.
    finishSection();
    return table;
}

}  // namespace zanvel
