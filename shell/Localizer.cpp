#include "shell/Localizer.h"

#include <exception>

#include "shell/GameUtils.h"
#include "shell/LocalizationEngineFactory.h"
#include "shell/ShellLog.h"

namespace zanvel {

Localizer& Localizer::Instance() {
    static Localizer instance;
    return instance;
}

LocalizationEngine& Localizer::Engine() {
    if (!engine_) engine_ = LocalizationEngineFactory::CreateDefault();
    return *engine_;
}

std::string Localizer::Translate(std::string_view key) { return Engine().Translate(key, std::nullopt); }

void Localizer::SetLanguage(const std::string& name) {
    LocalizationEngine& engine = Engine();
    const std::string* found = engine.LanguageCodesByName().Find(name);
    const std::string code = found ? *found : LocalizationEngine::DefaultLanguage;
    currentLanguage_ = name;
    const std::filesystem::path file = GameUtils::GetGameDataFolder() / "languages" / (code + ".yaml");
    const auto reader = &LocalizationEngine::ReaderOf<YamlLanguageFileReader>;
    try {
        engine.LoadLanguage(reader, file, code, code, std::nullopt, false);
        return;
    } catch (const std::exception& error) {
        ShellLog::Error("Language file '" + file.string() + "' cannot be read, using the built-in texts: " +
                        error.what());
    }
    try {
        engine.LoadBuiltInLanguage(reader, code, code, std::nullopt, false);
    } catch (const std::exception& error) {
        ShellLog::Error("Built-in language '" + code + "' cannot be read: " + error.what());
    }
}

}  // namespace zanvel
