/*
 * Replaces a label's text with the translation of its key, at once if the localiser is loaded and
 * otherwise from a routine that waits for it.
 */
#include "shell/TipLanguage.h"

#include "StrikeCore/InvariantText.h"
#include "engine/GameObject.h"
#include "shell/Localizer.h"
#include "ui/Text.h"

namespace zanvel {

void TipLanguage::Refresh() {
    if (!Localizer::Instance().IsLoaded()) {
        StartRoutine(TranslateWhenLoaded());
        return;
    }
    Translate();
}

engine::Routine TipLanguage::TranslateWhenLoaded() {
    co_await engine::WaitUntil{[] { return Localizer::Instance().IsLoaded(); }};
    Translate();
}

void TipLanguage::Translate() {
    if (!text) text = gameObject()->GetComponent<engine::ui::Text>();
    if (!text) return;
    // The label's text must be saved before it is overwritten; later refreshes then translate the
    // original key and not an earlier translation.
    if (StrikeCore::InvariantText::Trim(Key).empty()) Key = text->text;
    text->text = Localizer::Instance().Translate(Key);
}

}  // namespace zanvel
