#pragma once
// The translation front of the game: every displayed text passes through Translate by key.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/LocalizationEngine.h"

namespace zanvel {

class Localizer {
public:
    // The one instance of the run, created on first use (without an engine).
    static Localizer& Instance();

    // The key's text in the loaded language, or the key itself.
    std::string Translate(std::string_view key);
    bool IsLoaded() const { return engine_ && engine_->IsLoaded(); }
    // Switches to the language of that native name ("en" for a name not in the list). A language
    // file that cannot be read is logged and the built-in texts of that language are loaded in its
    // place, so a broken user file never stops the game.
    void SetLanguage(const std::string& name);
    // The name last given to SetLanguage; none before the first switch.
    const std::optional<std::string>& CurrentLanguage() const { return currentLanguage_; }

    // Created with LocalizationEngineFactory::CreateDefault on first need.
    LocalizationEngine& Engine();
    void SetEngine(std::unique_ptr<LocalizationEngine> engine) { engine_ = std::move(engine); }

private:
    std::unique_ptr<LocalizationEngine> engine_;
    std::optional<std::string> currentLanguage_;
};

}  // namespace zanvel
