#pragma once
// The mouse and typed text for the UI: read from SDL's events, applied once per frame in the input
// phase (before any Update): the pointer is hit-tested against the canvases, presses and releases
// reach the control under it, the wheel scrolls the scroll view under it, and typed characters go to
// the focused input field. Tests feed the same path through the Inject functions.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class InputField;
class Selectable;

class UIInput {
public:
    // Adds the event handler and the per-frame step once.
    static void Install();

    // Pixels from the window's top-left corner.
    static glm::vec2 pointerPosition();
    static bool pointerHeld();
    static bool pointerPressedThisFrame();
    static bool pointerReleasedThisFrame();
    // The secondary (right) mouse button went down this frame.
    static bool secondaryPressedThisFrame();
    // The characters typed this frame, in order, with 8 (backspace), 127 (delete), 13 (return).
    static const std::u32string& charactersThisFrame();
    static InputField* focusedField();
    // Typing goes to this field from now on (none: to no field), as if it had been clicked.
    static void Focus(InputField* field);
    static Selectable* hovered();

    static void InjectPointerMove(glm::vec2 pixel);
    static void InjectPointerButton(bool down);
    static void InjectSecondaryButton(bool down);
    static void InjectWheel(float steps);
    static void InjectCharacters(const std::u32string& characters);

    // Runs one frame's step; the input phase calls it.
    static void Process();
    // Forgets focus, hover and pending input (between tests).
    static void Reset();
};

}  // namespace engine::ui
