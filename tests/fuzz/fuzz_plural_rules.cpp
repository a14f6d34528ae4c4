// The plural rules file in the persistent folder may hold anything; its sections and rules are read
// and every rule evaluated for a few counts.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "shell/PluralRulesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zanvel::LanguageTable table;
    try {
        table = zanvel::PluralRulesFile::ParseText(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    table.ForEach([](const std::string&, zanvel::LanguageInfo& language) {
        const std::optional<std::string> rule = language.Get("rule");
        if (!rule) return;
        const zanvel::PluralRule compiled = zanvel::PluralRule::Compile(*rule);
        for (std::int32_t n : {0, 1, 2, 5, 11, 101, -1, INT32_MIN, INT32_MAX}) {
            try {
                compiled.Evaluate(n);
            } catch (const zanvel::PluralRuleError&) {
            }
        }
    });
    return 0;
}
