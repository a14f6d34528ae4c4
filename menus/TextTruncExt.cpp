#include "menus/TextTruncExt.h"

#include <algorithm>

#include "text/Utf8.h"
#include "ui/RectTransform.h"

namespace zanvel {

std::string TextTruncExt::Shorten(const std::string& text, int fittingCharacters) {
    // Cut at code points, and never to a negative length for a label too small for the dots.
    return engine::FirstCodePoints(text, fittingCharacters - 4) + "...";
}

int TextTruncExt::FittingCharacters() {
    const engine::TextLayoutResult& result = layout();
    const float width = rectTransform()->rect().width * (result.width > 0 ? result.width / renderedWidth() : 1.0f);
    int fitting = 0;
    for (const engine::CaretStop& stop : result.caretStops) {
        if (stop.character > 0 && stop.x <= width) fitting = std::max(fitting, static_cast<int>(stop.character));
    }
    return fitting;
}

void TextTruncExt::Populate(engine::ui::UIDrawer& drawer) {
    const float width = rectTransform()->rect().width;
    const float preferred = preferredWidth();
    // A text that fits forgets the last shortening, so a label given a shorter text keeps it.
    if (preferred > 0 && width / preferred < 1.0f) shortened_ = Shorten(text, FittingCharacters());
    else shortened_.clear();
    Text::Populate(drawer);
}

void TextTruncExt::Update() {
    if (!shortened_.empty() && shortened_ != text) text = shortened_;
}

}  // namespace zanvel
