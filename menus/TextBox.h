#pragma once
// One-line keyboard entry into a plain label: typed characters are appended, and a letter or digit can
// be picked by cycling with the up and down arrows and typed with F1. The label always ends with the
// character being picked, or "_" while none is.
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class PlayerSlot;

class TextBox : public engine::Component {
public:
    static constexpr char32_t Placeholder = U'_';

    engine::ui::Text* label = nullptr;  // its own when not set
    int maxCharacterCount = 16;         // in characters (code points), the trailing one included

    void Begin(PlayerSlot* slot);
    // What the keyboard did this frame, in order: arrows, F1, then the typed characters.
    void StepForwards();
    void StepBackwards();
    void TypePending() { Type(pending_); }
    void Type(char32_t c);
    void Erase();
    void TypeAll(std::u32string_view typed);

    // The entry as shown (with the trailing character), and the text typed so far (without it).
    std::string shown() const;
    std::string typed() const;
    char32_t pending() const { return pending_; }
    PlayerSlot* slot() const { return slot_; }

    // The cycling order: A to Z, a to z, 0 to 9, and "_" enters it at A.
    static char32_t Next(char32_t c);
    static char32_t Previous(char32_t c);

protected:
    void OnEnable() override { Begin(nullptr); }
    void Update() override;

private:
    void SetPending(char32_t c);
    void Show();

    char32_t pending_ = Placeholder;
    PlayerSlot* slot_ = nullptr;
    std::u32string builder_;
};

}  // namespace zanvel
