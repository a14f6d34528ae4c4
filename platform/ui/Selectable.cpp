/*
 * Implements the behaviour of buttons, toggles, sliders, text fields and scroll areas. Pointer and
 * key calls end in setters that store the new state and then raise the control's event. Sliders
 * and text fields also push their state to the linked visuals in LateUpdate, so fields changed
 * directly show up too. Text positions count code points, while the text itself is stored as
 * UTF-8.
 */
#include "ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "text/Utf8.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the control's own object and goes up to the root; one enabled group with
    // interactable off is enough to block it, and disabled groups are ignored.
    for (Transform* at = transform(); at; at = at->parent()) {
        const CanvasGroup* group = at->gameObject()->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

RectTransform* Selectable::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Button::OnClick() { onClick.Raise(); }

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    if (graphic) graphic->SetEnabled(value);
}

void Toggle::SetIsOn(bool value) {
    // Setting the current value raises nothing, so a handler that sets the same value again does
    // not loop.
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void Toggle::OnClick() { SetIsOn(!isOn_); }

void Slider::SetValue(float value) {
    // Ordering the two limits lets minValue be the larger one, for a slider that runs backwards.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with wholeNumbers, dragging from 3.2 to 3.4 stays at 3
    // and raises nothing.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Raise(v);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed range works too: from 10 to
    // 0, the value 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float value) { SetValue(minValue + std::clamp(value, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::OnDrag(glm::vec2 canvasPoint) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    // The point is moved into the slider's own units, where r.x is the left edge measured from the
    // pivot. With a width of 200 and a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75.
    const glm::vec4 local = glm::inverse(rect->localToCanvasMatrix()) * glm::vec4(canvasPoint, 0, 1);
    const Rect r = rect->rect();
    if (vertical) {
        if (r.height > 0) SetNormalizedValue((local.y - r.y) / r.height);
    } else if (r.width > 0) {
        SetNormalizedValue((local.x - r.x) / r.width);
    }
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = vertical ? 1 : 0;
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {1, 1};
        fillRect->anchorMax[axis] = n;
    }
    if (handleRect) {
        handleRect->anchorMin[axis] = n;
        handleRect->anchorMax[axis] = n;
        // Shifts the handle from centred on the value to inside the track. For a size of 20 and a
        // pivot of 0.5 the offset is 10 at the minimum and -10 at the maximum.
        if (handleInside) handleRect->anchoredPosition[axis] = (handleRect->pivot[axis] - n) * handleRect->sizeDelta[axis];
    }
}

void Slider::LateUpdate() { UpdateVisuals(); }

void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u32string characters = DecodeUtf8(text);
    // The limit is applied to decoded characters, so a multi-byte one is never cut in half.
    if (characterLimit > 0 && static_cast<int>(characters.size()) > characterLimit) characters.resize(characterLimit);
    text_ = EncodeUtf8(characters);
    const int length = static_cast<int>(characters.size());
    caret_ = std::min(caret_, length);
    anchor_ = std::min(anchor_, length);
}

void InputField::SetText(const std::string& text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    // Compares the stored text, after the limit was applied: with a limit of 3, setting "abcd"
    // over "abc" raises nothing.
    if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::OnPointerDown(glm::vec2 canvasPoint) {
    ActivateInputField();
    if (focused_ && textComponent) SetCaretPosition(textComponent->CaretPositionAt(canvasPoint));
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again returns early.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::SetCaretPosition(int position, bool extendSelection) {
    const int length = static_cast<int>(DecodeUtf8(text_).size());
    caret_ = std::clamp(position, 0, length);
    // Moving the anchor along with the caret drops the selection; leaving it in place extends the
    // selection.
    if (!extendSelection) anchor_ = caret_;
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
}

void InputField::ReplaceSelection(const std::u32string& with) {
    std::u32string characters = DecodeUtf8(text_);
    const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    characters.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
    // Set before SetText, so onValueChanged handlers see the new caret. Replacing "el" in "hello"
    // with "X" gives "hXlo" and caret 2.
    caret_ = anchor_ = from + static_cast<int>(with.size());
    SetText(EncodeUtf8(characters));
}

void InputField::ProcessCharacters(const std::u32string& characters) {
    if (!focused_) return;
    for (char32_t c : characters) {
        const int length = static_cast<int>(DecodeUtf8(text_).size());
        if (c == 10 || c == 13) {
            // onSubmit comes before onEndEdit, and the rest of the batch is dropped.
            onSubmit.Raise(text_);
            DeactivateInputField();
            return;
        }
        if (c == 8 || c == 127) {
            if (caret_ == anchor_) {
                // With nothing selected, the neighbouring character is selected and then removed
                // like any selection. At the matching end of the text nothing gets selected, so
                // nothing happens.
                if (c == 8 && caret_ > 0) anchor_ = caret_ - 1;
                if (c == 127 && caret_ < length) anchor_ = caret_ + 1;
            }
            if (caret_ != anchor_) ReplaceSelection(U"");
            continue;
        }
        if (c < 32) continue;
        // The validator sees the text the character goes into: without the selection it replaces.
        const int from = std::min(caret_, anchor_);
        std::u32string kept = DecodeUtf8(text_);
        kept.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(std::abs(caret_ - anchor_)));
        char32_t accepted = onValidateInput ? onValidateInput(EncodeUtf8(kept), from, c) : c;
        if (accepted == 0) continue;
        const int selected = std::abs(caret_ - anchor_);
        // Selected characters make room, so a full field can still be typed over. Without this
        // check SetText would cut the end instead: inserting X into "abc" with a limit of 3 would
        // leave "aXb".
        if (characterLimit > 0 && length - selected >= characterLimit) continue;
        ReplaceSelection(std::u32string(1, accepted));
    }
}

void InputField::ProcessKey(Key key, bool shift) {
    if (!focused_) return;
    const int length = static_cast<int>(DecodeUtf8(text_).size());
    switch (key) {
        // Without shift, a selection collapses to the side of the key: for 2 to 5, Left goes to 2
        // and Right to 5. SetCaretPosition clamps steps past either end.
        case Key::Left: SetCaretPosition(!shift && caret_ != anchor_ ? std::min(caret_, anchor_) : caret_ - 1, shift); break;
        case Key::Right: SetCaretPosition(!shift && caret_ != anchor_ ? std::max(caret_, anchor_) : caret_ + 1, shift); break;
        case Key::Home: SetCaretPosition(0, shift); break;
        case Key::End: SetCaretPosition(length, shift); break;
    }
}

void InputField::LateUpdate() {
    if (textComponent) {
        textComponent->text =
            contentType == ContentType::Password ? std::string(DecodeUtf8(text_).size(), '*') : text_;
        textComponent->richText = false;  // typed text is shown as typed
        textComponent->caretPosition = focused_ ? caret_ : -1;
        textComponent->selectionAnchor = focused_ ? anchor_ : -1;
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

glm::vec2 ScrollRect::Scrollable() const {
    RectTransform* view = viewport ? viewport : rectTransform();
    if (!content || !view) return glm::vec2(0);
    const Rect c = content->rect(), v = view->rect();
    // How far the content overhangs the view on each axis; 0 when it fits.
    return {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = Scrollable().y;
    if (!content || range <= 0) return 1;
    // With y up, raising the content uncovers its lower part. Content of 1000 in a view of 400 has
    // a range of 600, so an offset of 150 gives 1 - 0.25 = 0.75.
    return std::clamp(1 - content->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    content->anchoredPosition.y = (1 - std::clamp(value, 0.0f, 1.0f)) * Scrollable().y;
    onValueChanged.Raise({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::horizontalNormalizedPosition() const {
    const float range = Scrollable().x;
    if (!content || range <= 0) return 0;
    return std::clamp(-content->anchoredPosition.x / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content) return;
    // Content moves left to show its right part, hence the negative offset.
    content->anchoredPosition.x = -std::clamp(value, 0.0f, 1.0f) * Scrollable().x;
    onValueChanged.Raise({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::Scroll(float wheelSteps) {
    const glm::vec2 range = Scrollable();
    if (vertical && range.y > 0) {
        // Dividing by the range makes a wheel step move the same distance whatever the content's
        // length: 40 units of 600 is about 0.067. Horizontal scrolling gets the wheel when
        // vertical is off or has no range.
        SetVerticalNormalizedPosition(verticalNormalizedPosition() + wheelSteps * scrollSensitivity / range.y);
    } else if (horizontal && range.x > 0) {
        SetHorizontalNormalizedPosition(horizontalNormalizedPosition() - wheelSteps * scrollSensitivity / range.x);
    }
}

}  // namespace engine::ui
