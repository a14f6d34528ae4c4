#include "engine/PlatformLayer.h"

#include "audio/AudioSystem.h"
#include "engine/FrameHooks.h"
#include "engine/InputScript.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "input/ControllerMapStore.h"
#include "input/Input.h"
#include "input/InputPlayer.h"

namespace engine {

void PlatformLayer::Install() {
    static bool installed = false;
    if (!Input::IsReady()) Input::Init(Paths::DataFolder() / ControllerMapStore::FolderName);
    InputInjection::SetSink([](const ScriptedInput& action) {
        InputPlayer& player = action.player < 0 ? Input::GetSystemPlayer() : Input::GetPlayer(action.player);
        player.SetInjectedAction(action.action, action.kind == ScriptedInput::Kind::Up ? 0.0f : action.value);
    });
    if (installed) return;
    installed = true;
    FrameHooks::AddEventHandler([](const SDL_Event& event) { Input::ProcessEvent(event); });
    FrameHooks::Add(FrameHooks::Phase::Input, [] { Input::Update(Time::unscaledTimeAsDouble()); });
    FrameHooks::Add(FrameHooks::Phase::Audio, [] { AudioSystem::Update(Time::unscaledDeltaTimeAsDouble()); });
}

}  // namespace engine
