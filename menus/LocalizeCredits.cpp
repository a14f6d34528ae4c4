/*
 * Turns a text resource into the label's final string in one pass when the component wakes. Awake
 * loads the resource, SectionTranslation prepares a language engine loaded with one section, and
 * Compose walks the lines and asks that translation for the marked ones.
 */
#include "menus/LocalizeCredits.h"

#include <exception>
#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "shell/GameUtils.h"
#include "shell/LocalizationEngineFactory.h"
#include "shell/Localizer.h"
#include "ui/Text.h"

namespace zanvel {

std::string LocalizeCredits::Compose(std::string_view resource, const Translation& translate) {
    std::string composed;
    // The bound includes the size itself, so the empty line after a final newline counts: for "a"
    // and a newline the size is 2, the second round starts at 2, and the newline is kept. An empty
    // resource makes one round and stays empty.
    for (std::size_t start = 0, line = 0; start <= resource.size(); ++line) {
        std::size_t end = resource.find('\n', start);
        if (end == std::string_view::npos) end = resource.size();
        std::string_view text = resource.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (line > 0) composed += '\n';
        if (!text.empty() && text.front() == '%') {
            composed += translate(text.substr(1));
        } else {
            composed += text;
        }
        start = end + 1;
    }
    return composed;
}

LocalizeCredits::Translation LocalizeCredits::SectionTranslation() {
    std::shared_ptr<LocalizationEngine> engine = LocalizationEngineFactory::CreateDefault();
    const auto reader = &LocalizationEngine::ReaderOf<YamlLanguageFileReader>;
    const ResourcePath section = ResourcePath::Of(ResourcePathSegment::FromKey(Section));
    std::string code = LocalizationEngine::DefaultLanguage;
    if (const auto& name = Localizer::Instance().CurrentLanguage()) {
        if (const std::string* found = engine->LanguageCodesByName().Find(*name)) code = *found;
    }
    bool loaded = false;
    try {
        loaded = engine->LoadLanguage(reader, GameUtils::GetGameDataFolder() / "languages" / (code + ".yaml"), code, code, section, false);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("The credits of language '") + code + "' cannot be read: " + error.what());
    }
    // Reached both when the load reports failure and when it throws, as loaded is then still
    // false. A second exception is only logged, so the credits are composed even then.
    if (!loaded) {
        try {
            engine->LoadBuiltInLanguage(reader, LocalizationEngine::DefaultLanguage, LocalizationEngine::DefaultLanguage, section, false);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("The built-in credits cannot be read: ") + error.what());
        }
    }
    // The lambda holds a shared pointer, which keeps the engine alive after this function returns.
    return [engine](std::string_view key) { return engine->Translate(key, std::string(key)); };
}

void LocalizeCredits::Awake() {
    if (!creditsText) creditsText = gameObject()->GetComponent<engine::ui::Text>();
    if (creditsText) {
        const std::string resource = engine::Resources::LoadText(ResourceName).value_or("");
        creditsText->text = Compose(resource, SectionTranslation());
    }
    Destroy(this);
}

}  // namespace zanvel
