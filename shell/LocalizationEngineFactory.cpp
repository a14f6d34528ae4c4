#include "shell/LocalizationEngineFactory.h"

#include <filesystem>

#include "StrikeCore/TextFile.h"
#include "shell/GameUtils.h"

namespace zanvel {

std::unique_ptr<LocalizationEngine> LocalizationEngineFactory::CreateDefault() {
    const std::filesystem::path rulesName(PluralRulesFileName);
    LocalizationEngineOptions options;
    options.Resources = &ReadBuiltInText;
    options.PluralRulesSource = std::make_shared<PluralRulesFile>(
        GameUtils::GetGameDataFolder() / rulesName, std::string(LocalizationEngine::ResourceFolder) +
                                                        rulesName.stem().string(),
        options.Resources);
    return std::make_unique<LocalizationEngine>(std::move(options));
}

std::optional<std::string> LocalizationEngineFactory::ReadBuiltInText(std::string_view name) {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    const std::filesystem::path base = GameUtils::GetAssetsFolder() / relative;
    for (const char* extension : {".yaml", ".txt", ""}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return StrikeCore::TextFile::ReadAllText(candidate);
    }
    return std::nullopt;
}

}  // namespace zanvel
