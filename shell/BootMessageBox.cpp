/*
 * Builds the boot message box once as a small tree of UI objects and afterwards only changes its
 * texts and switches parts on and off. Place creates each rectangle and Label puts a text on it;
 * the constructor keeps pointers to the parts that Show and Hide need. SpinnerMotion turns the
 * spinner on its own each frame.
 */
#include "shell/BootMessageBox.h"

#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace ui = engine::ui;

namespace {

const engine::Color PanelColor{0.11f, 0.12f, 0.16f, 0.96f};
const engine::Color AccentColor{0.27f, 0.55f, 0.95f, 1.0f};
const engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};

// A child rectangle anchored at a point of its parent, with its pivot at the same point of itself.
ui::RectTransform* Place(engine::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 offset = glm::vec2(0)) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return rect;
}

ui::Text* Label(ui::RectTransform* rect, float fontSize) {
    auto* text = rect->gameObject()->AddComponent<ui::Text>();
    text->fontSize = fontSize;
    text->color = TextColor;
    text->alignment = engine::TextAlignment::Center;
    text->verticalAlignment = engine::VerticalAlignment::Middle;
    // The caption's rectangle spans the whole button, so the text must not catch the clicks meant
    // for it.
    text->raycastTarget = false;
    return text;
}

}  // namespace

void SpinnerMotion::Update() {
    glm::vec3 angles = transform()->localEulerAngles();
    // Unscaled time keeps the spinner turning while game time is slowed or stopped. At -270
    // degrees per second a frame of 1/60 s adds -4.5 degrees.
    angles.z += degreesPerSecond * engine::Time::unscaledDeltaTime();
    transform()->SetLocalEulerAngles(angles);
}

BootMessageBox::BootMessageBox(engine::Transform* parent, std::function<void()> onButtonClick) {
    box_ = engine::GameObject::Create("MessageBox", parent);
    box_->AddComponent<ui::Canvas>();

    ui::RectTransform* panel = Place(box_, "Panel", glm::vec2(0.5f), {960, 480});
    panel->gameObject()->AddComponent<ui::Image>()->color = PanelColor;

    title_ = Label(Place(panel->gameObject(), "Title", {0.5f, 1.0f}, {880, 80}, {0, -30}), 52);
    // The title ends 30 + 80 = 110 units below the panel's top, so the message starts just under
    // it at 115.
    message_ = Label(Place(panel->gameObject(), "Message", {0.5f, 1.0f}, {880, 150}, {0, -115}), 34);

    ui::RectTransform* spinnerRect = Place(panel->gameObject(), "Spinner", {0.5f, 0.0f}, {56, 56}, {0, 160});
    // The offset of 160 now places the centre: the spinner spans 132 to 188 above the panel's
    // bottom, clear of the button, which ends at 110.
    spinnerRect->pivot = glm::vec2(0.5f);  // turns about its centre
    auto* spinnerImage = spinnerRect->gameObject()->AddComponent<ui::Image>();
    spinnerImage->color = AccentColor;
    spinnerImage->type = ui::Image::Type::Filled;
    spinnerImage->fillMethod = ui::Image::FillMethod::Radial360;
    spinnerImage->fillAmount = 0.75f;
    spinnerImage->raycastTarget = false;
    spinnerRect->gameObject()->AddComponent<SpinnerMotion>();
    spinner_ = spinnerRect->gameObject();

    ui::RectTransform* buttonRect = Place(panel->gameObject(), "Button", {0.5f, 0.0f}, {280, 80}, {0, 30});
    buttonRect->gameObject()->AddComponent<ui::Image>()->color = AccentColor;
    button_ = buttonRect->gameObject()->AddComponent<ui::Button>();
    // The handler is added once, here; Show adds none, so repeated messages do not make one click
    // fire several times.
    button_->onClick.Add(std::move(onButtonClick));
    ui::RectTransform* captionRect = Place(buttonRect->gameObject(), "Caption", glm::vec2(0.5f), {0, 0});
    // Place put both anchors on the centre, so they are spread to the corners afterwards. With a
    // size of {0, 0} relative to them the caption fills the button.
    captionRect->anchorMin = glm::vec2(0);
    captionRect->anchorMax = glm::vec2(1);
    buttonLabel_ = Label(captionRect, 34);

    box_->SetActive(false);
}

void BootMessageBox::Show(bool spinner, const std::string& title, const std::string& message, bool buttonShown,
                          const std::string& buttonCaption) {
    // Each part is set on every call, so nothing of an earlier message stays, and the box is
    // activated last, with its new content in place.
    title_->text = title;
    message_->text = message;
    buttonLabel_->text = buttonCaption;
    spinner_->SetActive(spinner);
    button_->gameObject()->SetActive(buttonShown);
    box_->SetActive(true);
}

void BootMessageBox::Hide() { box_->SetActive(false); }

}  // namespace zanvel
