#pragma once
// A small text format of "key'='value" lines, read into a table of texts: the chart-sources list.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zanvel {

class KeyValueFile {
public:
    // Receives the information message written when a parse stops early.
    using InfoLog = std::function<void(const std::string&)>;

    // Without a log the message goes to standard error.
    explicit KeyValueFile(InfoLog log = {});

    // Empties the table, then reads `text` line by line (split at "\n"; white space, "\r" included,
    // trimmed from key and value). A line is an entry when it holds the separator "'='": the key is
    // the text before the first separator, the value the text up to the second, with " %n " turned
    // into a line feed. A key that comes a second time keeps its first value and ends the parse:
    // the message is logged and no later line is read.
    void Parse(std::string_view text);

    bool ContainsKey(const std::string& key) const { return Entries.contains(key); }
    // "" for the empty key and on an empty table; the key itself when the table lacks it.
    std::string GetValue(const std::string& key) const;
    bool IsEmpty() const { return Entries.empty(); }

    std::map<std::string, std::string> Entries;  // ordinal, case-sensitive keys

private:
    InfoLog log_;
};

}  // namespace zanvel
