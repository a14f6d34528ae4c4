#pragma once
// The input layer: players by index plus a system player, each reading actions by id from the
// keyboard, SDL game controllers and joysticks (guitars and drum kits appear as joysticks) and custom
// controllers the game feeds. The frame loop hands every polled SDL event to ProcessEvent and calls
// Update exactly once per frame, before any component's Update; every read in that frame sees the
// state Update worked out.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "input/Controller.h"
#include "input/ControllerMap.h"
#include "input/ControllerMapStore.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "input/Key.h"
#include "input/RebindCapture.h"

union SDL_Event;

namespace engine {

class Input {
public:
    // Players 0 to PlayerCount - 1. The keyboard belongs to player 0; each joystick that appears goes to
    // the lowest player from 1 on that has none.
    static constexpr int PlayerCount = 8;
    static constexpr int SystemPlayerId = 9999999;

    // mapsFolder is where controller maps are saved (the data folder's "Controller Maps"); empty keeps
    // them in memory. Opens the joysticks already present. Init again resets everything.
    static void Init(const std::filesystem::path& mapsFolder = {});
    static void Shutdown();
    // True between Init and Shutdown.
    static bool IsReady();

    static void ProcessEvent(const SDL_Event& event);
    // The once-per-frame update, timed by a steady clock from Init, or by the caller's unscaled time.
    static void Update();
    static void Update(double unscaledTime);

    static InputPlayer& GetPlayer(int index);  // throws std::out_of_range
    static InputPlayer& GetSystemPlayer();
    // The player a controller is assigned to, none when it is unassigned.
    static InputPlayer* PlayerOf(const Controller& controller);

    // The keyboard as a controller of player 0; while disabled its map is not read (raw keys and typed
    // text still are).
    static void SetKeyboardEnabled(bool enabled);
    static bool IsKeyboardEnabled();
    static Controller& Keyboard();
    static std::vector<Controller*> Joysticks();

    // How often the controllers are read, in Hz (60 to 1000), on the "Controller Poll" thread between
    // Init and Shutdown (see ControllerPoller); the count of reads so far shows the rate at work.
    static void SetJoystickRefreshRate(int hz);
    static int GetJoystickRefreshRate();
    static std::uint64_t ControllerPollCount();

    // Raw keys, whatever the keyboard's map says.
    static bool GetKey(engine::Key key);
    static bool GetKeyDown(engine::Key key);
    static bool GetKeyUp(engine::Key key);
    // What was typed this frame (see TextInput).
    static const std::u32string& TypedCharacters();
    // Characters typed from outside the keyboard (an input script); they count from the next update.
    static void InjectTypedCharacters(const std::u32string& characters);

    // A controller whose named elements the game sets (MIDI drum kits); read with its saved map, else
    // with defaults. Owned by the layer until destroyed.
    static Controller& CreateCustomController(const std::string& name, std::vector<std::string> elementNames,
                                              ControllerMap defaults);
    static void DestroyCustomController(Controller& controller);

    using ListenerId = int;
    // Called at every input update before the actions are worked out (the MIDI pump).
    static ListenerId AddInputSourceUpdateHook(std::function<void()> hook);
    static void RemoveInputSourceUpdateHook(ListenerId id);
    // Called when a joystick is unplugged, before it is taken from its player (the game pauses).
    static ListenerId AddControllerPreDisconnectListener(std::function<void(InputPlayer*, const Controller&)> listener);
    static void RemoveControllerPreDisconnectListener(ListenerId id);

    // Rebinding: the next input the player moves is bound to the action and saved (see RebindCapture).
    static void StartRebind(InputPlayer& player, int action, bool forAxis, std::function<void(const RebindResult&)> done);
    static void CancelRebind();
    static bool IsRebinding();

    static const ControllerMapStore& MapStore();
};

}  // namespace engine
