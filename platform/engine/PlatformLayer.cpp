/*
 * Connects input and audio to the frame loop, and scripted input to the same input classes that
 * real devices feed. Scripted actions go through one sink that picks the receiver by the action's
 * kind, while SDL events and the per-frame updates arrive through FrameHooks.
 */
#include "engine/PlatformLayer.h"

#include <algorithm>

#include "audio/AudioSystem.h"
#include "engine/FrameHooks.h"
#include "engine/InputScript.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "input/ControllerMapStore.h"
#include "input/InjectedKeys.h"
#include "input/Input.h"
#include "input/InputPlayer.h"
#include "input/TextInput.h"
#include "ui/UIInput.h"

namespace engine {

// May be called repeatedly: the sink is set each time and Input is initialised when it is not
// ready, but the hooks are added only once.
void PlatformLayer::Install() {
    static bool installed = false;
    if (!Input::IsReady()) Input::Init(Paths::DataFolder() / ControllerMapStore::FolderName);
    InputInjection::SetSink([](const ScriptedInput& action) {
        if (action.kind == ScriptedInput::Kind::Text) {
            Input::InjectTypedCharacters(action.text);
            // Text fields take enter as a carriage return.
            std::u32string forFields = action.text;
            // Changes a copy, so Input above still receives the original Enter character.
            std::replace(forFields.begin(), forFields.end(), TextInput::Enter, char32_t{13});
            ui::UIInput::InjectCharacters(forFields);
            return;
        }
        if (action.kind == ScriptedInput::Kind::PointerMove) {
            ui::UIInput::InjectPointerMove({action.x, action.y});
            return;
        }
        if (action.kind == ScriptedInput::Kind::PointerButton) {
            if (action.secondaryButton) ui::UIInput::InjectSecondaryButton(action.value > 0);
            else ui::UIInput::InjectPointerButton(action.value > 0);
            return;
        }
        if (action.kind == ScriptedInput::Kind::Key) {
            InjectKey(static_cast<Key>(action.key), action.value != 0.0f);
            return;
        }
        // A negative player number means the system player.
        InputPlayer& player = action.player < 0 ? Input::GetSystemPlayer() : Input::GetPlayer(action.player);
        // Up always injects 0, whatever value the action carries.
        player.SetInjectedAction(action.action, action.kind == ScriptedInput::Kind::Up ? 0.0f : action.value);
    });
    // Without this guard a second call would handle every event and run both updates twice per
    // frame.
    if (installed) return;
    installed = true;
    FrameHooks::AddEventHandler([](const SDL_Event& event) { Input::ProcessEvent(event); });
    FrameHooks::Add(FrameHooks::Phase::Input, [] { Input::Update(Time::unscaledTimeAsDouble()); });
    FrameHooks::Add(FrameHooks::Phase::Audio, [] { AudioSystem::Update(Time::unscaledDeltaTimeAsDouble()); });
}

}  // namespace engine
