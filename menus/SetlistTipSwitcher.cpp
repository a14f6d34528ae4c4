/*
 * Writes the translation of each key into the label at its index; labels beyond the last key keep
 * their text.
 */
#include "menus/SetlistTipSwitcher.h"

#include "menus/MenuServices.h"
#include "ui/Text.h"

namespace zanvel {

void SetlistTipSwitcher::Show(const std::vector<std::string>& keys) const {
    for (std::size_t i = 0; i < textObjects.size() && i < keys.size(); ++i) {
        if (textObjects[i]) textObjects[i]->text = MenuServices::Current().Translate(keys[i]);
    }
}

}  // namespace zanvel
