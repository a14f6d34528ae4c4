#pragma once
// Puts the translation of its key into the rich-text label of its object, once the localiser has a
// language, and again whenever it is enabled or asked to refresh after a language change.
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class TranslateRichText : public engine::Component {
public:
    // Set in the scene and used as it stands, even when blank.
    std::string Key;

    // Translates now, or as soon as the localiser is loaded.
    void Refresh();

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }

private:
    // The wait every instance shares: the localiser has a language.
    static bool LocalizerReady();
    engine::Routine TranslateWhenLoaded();
    void Translate();

    engine::ui::Text* text = nullptr;
};

}  // namespace zanvel
