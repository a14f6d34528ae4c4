/*
 * Copies the other label's enabled state and string onto this object's own label every Update.
 */
#include "menus/TipText.h"

#include "engine/GameObject.h"
#include "ui/Text.h"

namespace zanvel {

void TipText::Update() {
    engine::ui::Text* own = gameObject()->GetComponent<engine::ui::Text>();
    if (!own || !text) return;
    own->SetEnabled(text->enabled());
    own->text = text->text;
}

}  // namespace zanvel
