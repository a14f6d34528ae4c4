#pragma once
// Puts the translation of its key into the text label of its object, once the localiser has a
// language, and again whenever it is enabled or asked to refresh after a language change.
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class TipLanguage : public engine::Component {
public:
    // Set in the scene; when blank at the first translation, the label's own text becomes the key.
    std::string Key;

    // Translates now, or as soon as the localiser is loaded.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }

private:
    engine::Routine TranslateWhenLoaded();
    void Translate();

    engine::ui::Text* text = nullptr;
};

}  // namespace zanvel
