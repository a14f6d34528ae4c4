#pragma once
// UI controls driven by the pointer and the keyboard through UIInput.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {

class Graphic;
class RectTransform;
class Text;

class Selectable : public Component {
public:
    using TraitClass = Selectable;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    Selectable() { AddTrait(ComponentTrait()); }

    bool interactable = true;
    // Interactable itself and under no group that turned interaction off.
    bool IsInteractable() const;
    RectTransform* rectTransform() const;

    // Called by UIInput; canvas points are in the control's canvas units.
    virtual void OnPointerDown(glm::vec2 /*canvasPoint*/) {}
    virtual void OnDrag(glm::vec2 /*canvasPoint*/) {}
    virtual void OnClick() {}
};

class Button : public Selectable {
public:
    Event<> onClick;
    void OnClick() override;
};

class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;  // the check mark, shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnClick() override;

private:
    bool isOn_ = false;
};

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;                // runs from the bottom (minimum) to the top instead of left to right
    RectTransform* fillRect = nullptr;    // stretched from the start to the value
    RectTransform* handleRect = nullptr;  // placed at the value
    // A scroll bar's handle travels inside the slider's rectangle, its near end at the start for the
    // minimum and its far end at the end for the maximum, rather than centred on the value.
    bool handleInside = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);  // clamped (and rounded with wholeNumbers); raises onValueChanged on change
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(glm::vec2 canvasPoint) override { OnDrag(canvasPoint); }
    void OnDrag(glm::vec2 canvasPoint) override;

protected:
    void LateUpdate() override;

private:
    void UpdateVisuals();
    float value_ = 0;
};

// A single-line text entry. Characters arrive through ProcessCharacters: 8 deletes backwards, 127
// forwards, 10 and 13 submit; others are inserted (through onValidateInput when set, which is given
// the text without the selection the character replaces and returns the character to insert or 0 to
// drop it). Positions count code points. A password field shows
// one "*" for each character typed.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, Password };
    ContentType contentType = ContentType::Standard;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;  // shown while the text is empty
    int characterLimit = 0;          // 0: no limit
    std::function<char32_t(const std::string& text, int position, char32_t character)> onValidateInput;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);  // raises onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // raises onEndEdit when it was focused

    int caretPosition() const { return caret_; }
    int selectionAnchorPosition() const { return anchor_; }
    void SetCaretPosition(int position, bool extendSelection = false);
    void SelectAll();

    void ProcessCharacters(const std::u32string& characters);
    enum class Key { Left, Right, Home, End };
    void ProcessKey(Key key, bool shift);

    // Focuses the field with the caret where the click is.
    void OnPointerDown(glm::vec2 canvasPoint) override;

protected:
    void LateUpdate() override;

private:
    void ReplaceSelection(const std::u32string& with);
    std::string text_;
    int caret_ = 0, anchor_ = 0;
    bool focused_ = false;
};

// Scrolls a content rectangle inside a viewport (which normally carries a Mask). The content is
// placed from the viewport's top: its anchors and pivot should be at the top.
class ScrollRect : public Selectable {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: its own rectangle
    bool vertical = true, horizontal = false;
    float scrollSensitivity = 40;       // canvas units per wheel step

    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Positive steps scroll towards the top.
    void Scroll(float wheelSteps);
    Event<glm::vec2> onValueChanged;

private:
    glm::vec2 Scrollable() const;
};

}  // namespace engine::ui
