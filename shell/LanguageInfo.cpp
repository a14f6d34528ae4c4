/*
 * Looks up entries of one language's section and compiles its plural rule when it is first asked
 * for.
 */
#include "shell/LanguageInfo.h"

#include "shell/ShellLog.h"

namespace zanvel {

std::optional<std::string> LanguageInfo::Get(const std::string& key) const {
    if (const std::string* value = Settings.Find(key)) return *value;
    return std::nullopt;
}

const PluralRule& LanguageInfo::GetPluralRule() {
    // A kept rule returns here, so a malformed or missing one is logged once per object, not at
    // each count.
    if (rule_) return *rule_;
    if (const std::optional<std::string> text = Get("rule")) {
        rule_ = PluralRule::Compile(*text);
        if (rule_->Error())
            ShellLog::Error("Plural rule for '" + Code + "' is malformed expression: '" + *rule_->Error() + "'");
    } else {
        ShellLog::Error("Plural rule for '" + Code + "' not found");
        rule_ = PluralRule::Compile(DefaultRule);
    }
    return *rule_;
}

}  // namespace zanvel
