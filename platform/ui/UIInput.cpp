/*
 * Gathers SDL events and injected input into one pending record, then turns it into calls on UI
 * controls once per frame. Process takes the record, publishes its values for the accessors, and
 * handles press or drag, release, wheel and typing in that order. The control that took the press
 * is remembered across frames, so drags and clicks can be matched to it. The shared state has no
 * lock, so events, injection and Process must stay on one thread.
 */
#include "ui/UIInput.h"

#include <SDL.h>

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "text/Utf8.h"
#include "ui/Canvas.h"
#include "ui/CanvasRenderer.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace engine::ui {
namespace {

// Input since the last step. The down flags are levels that outlive a step; the counts, wheel,
// characters and keys start again from nothing.
struct Pending {
    glm::vec2 position{0};
    bool down = false;
    int presses = 0, releases = 0;
    bool secondaryDown = false;
    int secondaryPresses = 0;
    float wheel = 0;
    std::u32string characters;
    std::vector<std::pair<InputField::Key, bool>> keys;
};

struct State {
    Pending pending;
    glm::vec2 position{0};
    bool held = false, pressed = false, released = false, secondaryPressed = false;
    std::u32string characters;
    Ref<Selectable> hovered, pressedOn;
    Ref<InputField> focused;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
State& state() {
    static State s;
    return s;
}

// The first hit graphic that has a Selectable on it or above it decides. If that control is not
// interactable the result is null, so a disabled control blocks the ones later in the hit list.
Selectable* SelectableAt(glm::vec2 pixel) {
    for (Graphic* graphic : CanvasRenderer::Raycast(pixel)) {
        if (Selectable* selectable = graphic->gameObject()->GetComponentInParent<Selectable>()) {
            return selectable->IsInteractable() ? selectable : nullptr;
        }
    }
    return nullptr;
}

// Graphics without a T are passed over, so the wheel over a button inside a scroll view still
// finds the view.
template <class T>
T* ComponentAt(glm::vec2 pixel) {
    for (Graphic* graphic : CanvasRenderer::Raycast(pixel)) {
        if (T* found = graphic->gameObject()->GetComponentInParent<T>()) return found;
    }
    return nullptr;
}

glm::vec2 CanvasPoint(const Selectable& selectable, glm::vec2 pixel) {
    const RectTransform* rect = selectable.rectTransform();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    return canvas ? canvas->ScreenToCanvas(pixel) : pixel;
}

void OnEvent(const SDL_Event& event) {
    Pending& p = state().pending;
    switch (event.type) {
        case SDL_MOUSEMOTION: p.position = {event.motion.x, event.motion.y}; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
            p.position = {event.button.x, event.button.y};
            // Going through the Inject functions gives real and injected buttons the same edge
            // counting.
            if (event.button.button == SDL_BUTTON_LEFT) UIInput::InjectPointerButton(event.type == SDL_MOUSEBUTTONDOWN);
            else UIInput::InjectSecondaryButton(event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: p.wheel += static_cast<float>(event.wheel.y); break;
        case SDL_TEXTINPUT: p.characters += DecodeUtf8(event.text.text); break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            // Editing codes share the list with typed text to keep their order: a, b, backspace, c
            // arrives as a, b, 8, c.
            if (key == SDLK_BACKSPACE) p.characters.push_back(8);
            else if (key == SDLK_DELETE) p.characters.push_back(127);
            else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) p.characters.push_back(13);
            else if (key == SDLK_LEFT) p.keys.emplace_back(InputField::Key::Left, shift);
            else if (key == SDLK_RIGHT) p.keys.emplace_back(InputField::Key::Right, shift);
            else if (key == SDLK_HOME) p.keys.emplace_back(InputField::Key::Home, shift);
            else if (key == SDLK_END) p.keys.emplace_back(InputField::Key::End, shift);
            break;
        }
        default: break;
    }
}

}  // namespace

// A second registration would add each wheel step and typed character twice. Reset leaves this
// flag alone, so the handlers stay installed.
void UIInput::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::AddEventHandler(OnEvent);
    FrameHooks::Add(FrameHooks::Phase::Input, [] { Process(); }, 100);
}

glm::vec2 UIInput::pointerPosition() { return state().position; }
bool UIInput::pointerHeld() { return state().held; }
bool UIInput::pointerPressedThisFrame() { return state().pressed; }
bool UIInput::pointerReleasedThisFrame() { return state().released; }
bool UIInput::secondaryPressedThisFrame() { return state().secondaryPressed; }
const std::u32string& UIInput::charactersThisFrame() { return state().characters; }
InputField* UIInput::focusedField() { return state().focused.get(); }
Selectable* UIInput::hovered() { return state().hovered.get(); }

void UIInput::InjectPointerMove(glm::vec2 pixel) { state().pending.position = pixel; }
// Counts changes of level, not calls: down, down, up gives one press and one release.
void UIInput::InjectPointerButton(bool down) {
    Pending& p = state().pending;
    if (down && !p.down) ++p.presses;
    if (!down && p.down) ++p.releases;
    p.down = down;
}
void UIInput::InjectSecondaryButton(bool down) {
    Pending& p = state().pending;
    if (down && !p.secondaryDown) ++p.secondaryPresses;
    p.secondaryDown = down;
}
void UIInput::InjectWheel(float steps) { state().pending.wheel += steps; }
void UIInput::InjectCharacters(const std::u32string& characters) { state().pending.characters += characters; }

void UIInput::Reset() { state() = State{}; }

// The old field is deactivated before the new one takes over; focusing the same field again skips
// that. Null only clears the focus.
void UIInput::Focus(InputField* field) {
    State& s = state();
    if (InputField* focused = s.focused.get(); focused && focused != field) focused->DeactivateInputField();
    s.focused = Ref<InputField>(field);
    if (field) field->ActivateInputField();
}

void UIInput::Process() {
    State& s = state();
    Pending p = std::move(s.pending);
    s.pending = Pending{};
    // The position and button levels carry over. With down lost, a release in a later frame would
    // find no press to end and would not be counted. Input injected by a control during this step
    // waits for the next one.
    s.pending.position = p.position;
    s.pending.down = p.down;
    s.pending.secondaryDown = p.secondaryDown;

    s.position = p.position;
    // A press and release inside one frame still count as a click.
    s.pressed = p.presses > 0;
    s.released = p.releases > 0;
    s.secondaryPressed = p.secondaryPresses > 0;
    s.held = p.down;
    s.characters = p.characters;

    Selectable* under = SelectableAt(s.position);
    s.hovered = Ref<Selectable>(under);
    if (s.pressed) {
        s.pressedOn = Ref<Selectable>(under);
        // Null when the press hits nothing or another kind of control, which takes the focus away
        // from the current field.
        InputField* field = dynamic_cast<InputField*>(under);
        if (InputField* focused = s.focused.get(); focused && focused != field) focused->DeactivateInputField();
        s.focused = Ref<InputField>(field);
        if (under) under->OnPointerDown(CanvasPoint(*under, s.position));
    } else if (s.held) {
        // The drag stays with the control that took the press, even when the pointer has left it.
        if (Selectable* dragging = s.pressedOn.get(); dragging && dragging->IsInteractable()) {
            dragging->OnDrag(CanvasPoint(*dragging, s.position));
        }
    }
    if (s.released) {
        // A click needs the release over the control that was pressed; sliding off before letting
        // go cancels it.
        if (Selectable* target = s.pressedOn.get(); target && target == under) target->OnClick();
        s.pressedOn = Ref<Selectable>();
    }
    if (p.wheel != 0) {
        if (ScrollRect* scroll = ComponentAt<ScrollRect>(s.position)) scroll->Scroll(p.wheel);
    }
    if (InputField* field = s.focused.get()) {
        // A field can end its own editing, so the reference is dropped here before any typing
        // reaches it.
        if (!field->isFocused()) {
            s.focused = Ref<InputField>();
        } else {
            for (auto [key, shift] : p.keys) field->ProcessKey(key, shift);
            field->ProcessCharacters(p.characters);
        }
    }
}

}  // namespace engine::ui
