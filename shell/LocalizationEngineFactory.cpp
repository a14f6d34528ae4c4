#include "shell/LocalizationEngineFactory.h"

#include <filesystem>

#include "engine/Resources.h"
#include "shell/GameUtils.h"

namespace zanvel {

std::unique_ptr<LocalizationEngine> LocalizationEngineFactory::CreateDefault() {
    const std::filesystem::path rulesName(PluralRulesFileName);
    LocalizationEngineOptions options;
    options.Resources = [](std::string_view name) { return engine::Resources::LoadText(name); };
    options.PluralRulesSource = std::make_shared<PluralRulesFile>(
        GameUtils::GetGameDataFolder() / rulesName,
        std::string(LocalizationEngine::ResourceFolder) + rulesName.stem().string(), options.Resources);
    return std::make_unique<LocalizationEngine>(std::move(options));
}

}  // namespace zanvel
