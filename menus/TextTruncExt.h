#pragma once
// A plain label that shortens itself with "..." when its text is wider than its rectangle.
#include <string>

#include "ui/Text.h"

namespace zanvel {

class TextTruncExt : public engine::ui::Text {
public:
    // The text cut for a label that fits `fittingCharacters` code points: four fewer, then "...".
    static std::string Shorten(const std::string& text, int fittingCharacters);

    const std::string& shortenedText() const { return shortened_; }
    void Populate(engine::ui::UIDrawer& drawer) override;

protected:
    void Update() override;

private:
    // How many code points of the text fit the rectangle's width on one line.
    int FittingCharacters();
    std::string shortened_;
};

}  // namespace zanvel
