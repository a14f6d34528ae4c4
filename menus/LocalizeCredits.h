#pragma once
// Fills the credits label from the built-in credits text: a line that begins with "%" names a text of
// the "CREDITS" section of the current language's file and is replaced by it; other lines stay as they
// are. The component removes itself once the label is filled.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class LocalizeCredits : public engine::Component {
public:
    static constexpr const char* ResourceName = "credits";
    static constexpr const char* Section = "CREDITS";

    engine::ui::Text* creditsText = nullptr;

    using Translation = std::function<std::string(std::string_view key)>;
    // The credits text with each "%key" line translated.
    static std::string Compose(std::string_view resource, const Translation& translate);
    // Translations from the "CREDITS" section of the current language, English where it has none.
    static Translation SectionTranslation();

protected:
    void Awake() override;
};

}  // namespace zanvel
