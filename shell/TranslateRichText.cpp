/*
 * Writes the translation of a fixed key into the label that Awake looks up, waiting in a routine
 * while the localiser is not loaded. Without a label a refresh changes nothing, and the lookup is
 * not repeated.
 */
#include "shell/TranslateRichText.h"

#include "engine/GameObject.h"
#include "shell/Localizer.h"
#include "ui/Text.h"

namespace zanvel {

void TranslateRichText::Awake() {
    text = gameObject()->GetComponent<engine::ui::Text>();
}

bool TranslateRichText::LocalizerReady() {
    return Localizer::Instance().IsLoaded();
}

void TranslateRichText::Refresh() {
    if (!LocalizerReady()) {
        StartRoutine(TranslateWhenLoaded());
        return;
    }
    Translate();
}

engine::Routine TranslateRichText::TranslateWhenLoaded() {
    co_await engine::WaitUntil{&TranslateRichText::LocalizerReady};
    Translate();
}

void TranslateRichText::Translate() {
    if (text) text->text = Localizer::Instance().Translate(Key);
}

}  // namespace zanvel
