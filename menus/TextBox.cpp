#include "menus/TextBox.h"

#include "engine/GameObject.h"
#include "input/Input.h"
#include "input/TextInput.h"
#include "text/Utf8.h"
#include "ui/Text.h"

namespace zanvel {

char32_t TextBox::Next(char32_t c) {
    if (c == U'9' || c == Placeholder) return U'A';
    if (c == U'Z') return U'a';
    if (c == U'z') return U'0';
    return c + 1;
}

char32_t TextBox::Previous(char32_t c) {
    if (c == U'0') return U'z';
    if (c == U'A' || c == Placeholder) return U'9';
    if (c == U'a') return U'Z';
    return c - 1;
}

void TextBox::Begin(PlayerSlot* slot) {
    pending_ = Placeholder;
    if (!label) label = gameObject()->GetComponent<engine::ui::Text>();
    builder_.assign(1, Placeholder);
    slot_ = slot;
    Show();
}

void TextBox::SetPending(char32_t c) {
    pending_ = c;
    if (builder_.empty()) builder_.push_back(c);
    else builder_.back() = c;
    Show();
}

void TextBox::StepForwards() { SetPending(Next(pending_)); }
void TextBox::StepBackwards() { SetPending(Previous(pending_)); }

void TextBox::Type(char32_t c) {
    if (static_cast<int>(builder_.size()) >= maxCharacterCount) return;
    pending_ = Placeholder;
    // A character picked by cycling stays as typed; the new one is dropped.
    if (!builder_.empty() && builder_.back() == Placeholder) builder_.back() = c;
    if (static_cast<int>(builder_.size()) < maxCharacterCount) builder_.push_back(Placeholder);
    Show();
}

void TextBox::Erase() {
    // The trailing character is the one being picked (erasing cancels it) or the placeholder (erasing
    // removes the last typed character before it).
    // A full entry has no placeholder left after its last typed character.
    const bool cycling = pending_ != Placeholder;
    pending_ = Placeholder;
    if (!builder_.empty() && (cycling || builder_.back() == Placeholder)) builder_.pop_back();
    if (!cycling && !builder_.empty()) builder_.pop_back();
    builder_.push_back(Placeholder);
    Show();
}

void TextBox::TypeAll(std::u32string_view typed) {
    for (char32_t c : typed) {
        if (c == engine::TextInput::Backspace) Erase();
        else if (c >= 0x20 && c != engine::TextInput::Delete) Type(c);  // other control keys type nothing
    }
}

std::string TextBox::shown() const { return engine::EncodeUtf8(builder_); }

std::string TextBox::typed() const {
    std::u32string_view text(builder_);
    if (!text.empty() && text.back() == pending_) text.remove_suffix(1);
    return engine::EncodeUtf8(text);
}

void TextBox::Show() {
    if (label) label->text = shown();
}

void TextBox::Update() {
    if (!engine::Input::IsReady()) return;
    if (engine::Input::GetKeyDown(engine::Key::Up)) StepBackwards();
    if (engine::Input::GetKeyDown(engine::Key::Down)) StepForwards();
    if (engine::Input::GetKeyDown(engine::Key::F1)) TypePending();
    TypeAll(engine::Input::TypedCharacters());
}

}  // namespace zanvel
