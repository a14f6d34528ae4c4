/*
 * Turns SDL events into controller element values and, once per frame, into the state of players
 * and keys. ProcessEvent finds the controller an event belongs to and stores the new value through
 * ChangeElement, which also feeds a running rebind. Update then lets hooks, players and key reads
 * look at those values before it closes the frame on each controller. All of it works on one
 * global InputState, created by Init or on first use. A second thread only has SDL read the
 * joysticks; their changes still arrive as events.
 */
#include "input/Input.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "input/ControllerPoller.h"
#include "input/InjectedKeys.h"
#include "input/TextInput.h"

namespace engine {

namespace {

// With pad set, joystick is only borrowed from it and pad is the handle to close; otherwise
// joystick itself is. The controller lives on the heap because players keep plain pointers to it,
// which must survive the vector moving its entries.
struct Joystick {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* pad = nullptr;  // set when SDL knows the device's layout
    std::unique_ptr<Controller> controller;
};

// Ids start at 1 and are not used again after Remove, so an old id cannot hit a newer listener.
// Removing an unknown id does nothing.
template <typename F>
struct Listeners {
    std::vector<std::pair<int, F>> entries;
    int next = 1;
    int Add(F f) {
        entries.emplace_back(next, std::move(f));
        return next++;
    }
    void Remove(int id) {
        std::erase_if(entries, [&](const auto& e) { return e.first == id; });
    }
};

struct InputState {
    explicit InputState(std::filesystem::path folder)
        : store(std::move(folder)),
          keyboard(DeviceKind::Keyboard, "keyboard", "Keyboard"),
          system(Input::SystemPlayerId, true, store) {
        for (int i = 0; i < Input::PlayerCount; ++i) players.push_back(std::make_unique<InputPlayer>(i, false, store));
        players[0]->AddController(&keyboard);
    }

    // Has to stay ahead of players and system: members are initialised in this order, and both are
    // constructed with the store.
    ControllerMapStore store;
    Controller keyboard;
    std::vector<std::unique_ptr<InputPlayer>> players;
    InputPlayer system;
    std::vector<Joystick> joysticks;
    std::vector<std::unique_ptr<Controller>> customs;
    bool keyboardEnabled = true;
    // Tells Shutdown whether there is an SDL_InitSubSystem call to undo.
    bool subsystemsStarted = false;
    // Reads the joysticks; SDL guards its joystick state with its own lock, so this may run beside the
    // frame loop's event pump.
    ControllerPoller poller{[] { SDL_JoystickUpdate(); }};
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    // keyActive carries the state from one frame to the next; the other three are the answers
    // GetKey, GetKeyDown and GetKeyUp give until the next Update.
    std::array<bool, KeyCount> keyActive{}, keyHeld{}, keyPressed{}, keyReleased{};
    TextInput text;
    RebindCapture rebind;
    Listeners<std::function<void()>> updateHooks;
    Listeners<std::function<void(InputPlayer*, const Controller&)>> preDisconnect;
};

std::unique_ptr<InputState> g_state;
bool g_ready = false;

// Use before Init gets a state with no maps folder, no joysticks opened and the poller not
// started. Init later replaces it, and listeners and settings made on it go with it.
InputState& State() {
    if (!g_state) g_state = std::make_unique<InputState>(std::filesystem::path{});
    return *g_state;
}

// Hat directions in the order of the Hat elements: up, right, down, left.
constexpr Uint8 kHatBits[4] = {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN, SDL_HAT_LEFT};

// The negative range is one step longer, hence two divisors: 32767 gives 1 and -32768 gives
// exactly -1.
float NormaliseAxis(Sint16 raw) { return raw >= 0 ? raw / 32767.0f : raw / 32768.0f; }

// Null when nobody holds the controller, as with a joystick that found no free player.
InputPlayer* OwnerOf(InputState& s, const Controller& c) {
    for (auto& p : s.players)
        if (p->HasController(&c)) return p.get();
    return s.system.HasController(&c) ? &s.system : nullptr;
}

// Element changes from events go through here so that a rebind sees them. The resting values set
// in OpenJoystick bypass it and so cannot be captured as a choice.
void ChangeElement(InputState& s, Controller& c, InputElement element, float value) {
    c.SetElement(element, value);
    s.rebind.OnElementChanged(c, element, value, s.store);
}

void AssignJoystick(InputState& s, Controller& c) {
    // Starts at 1 because player 0 has the keyboard. Only joysticks count as taking a place; a
    // player holding just a custom controller can still get one.
    for (int i = 1; i < Input::PlayerCount; ++i) {
        InputPlayer& p = *s.players[static_cast<std::size_t>(i)];
        bool hasJoystick = std::any_of(p.controllers().begin(), p.controllers().end(),
                                       [](const Controller* other) { return other->kind() == ControllerKind::Joystick; });
        if (!hasJoystick) {
            p.AddController(&c);
            return;
        }
    }
    SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "No free player for controller %s", c.name().c_str());
}

// Asked only for devices opened as raw joysticks; those with a layout known to SDL are Gamepad
// even when they are guitars.
DeviceKind KindOfJoystick(SDL_Joystick* joystick) {
    switch (SDL_JoystickGetType(joystick)) {
        case SDL_JOYSTICK_TYPE_GUITAR: return DeviceKind::Guitar;
        case SDL_JOYSTICK_TYPE_DRUM_KIT: return DeviceKind::Drums;
        default: return DeviceKind::Joystick;
    }
}

// The pointer leads into the vector, so it is good only until a joystick is added or removed.
Joystick* FindJoystick(InputState& s, SDL_JoystickID instance) {
    for (auto& j : s.joysticks)
        if (j.controller->instanceId() == instance) return &j;
    return nullptr;
}

void OpenJoystick(InputState& s, int deviceIndex) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also announces devices present at startup, which Init has already opened; the second
    // attempt ends here. An instance below 0 means the device index is no longer valid.
    if (instance < 0 || FindJoystick(s, instance)) return;
    Joystick j;
    DeviceKind kind;
    // A device SDL knows the layout of is read in SDL's standard layout; guitars and drum kits of the
    // kind consoles use report their frets and pads on the standard face buttons.
    if (SDL_IsGameController(deviceIndex) && (j.pad = SDL_GameControllerOpen(deviceIndex))) {
        // Comes from the pad and is not closed separately.
        j.joystick = SDL_GameControllerGetJoystick(j.pad);
        kind = DeviceKind::Gamepad;
    } else {
        j.joystick = SDL_JoystickOpen(deviceIndex);
        kind = j.joystick ? KindOfJoystick(j.joystick) : DeviceKind::Joystick;
    }
    if (!j.joystick) {
        SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "Controller %d could not be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    // 32 hex digits and the terminating zero.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(j.joystick), guid, sizeof guid);
    const char* name = SDL_JoystickName(j.joystick);
    // This id names the device's map file. The kind is part of it because element numbers differ
    // between the standard layout and a raw joystick, so their maps must not mix. Controllers with
    // the same kind and GUID share their saved maps.
    j.controller = std::make_unique<Controller>(kind, std::string(DeviceKindName(kind)) + "-" + guid,
                                                name ? name : "Controller", SDL_JoystickInstanceID(j.joystick));
    // Taken before j is moved into the list. The controller itself stays where it is on the heap,
    // so c remains valid afterwards.
    Controller& c = *j.controller;
    // Start from where the axes and hats stand, so a trigger resting at one end is no press.
    if (j.pad) {
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            c.ResetElement({ElementType::Axis, a}, NormaliseAxis(SDL_GameControllerGetAxis(j.pad, static_cast<SDL_GameControllerAxis>(a))));
    } else {
        for (int a = 0; a < SDL_JoystickNumAxes(j.joystick); ++a)
            c.ResetElement({ElementType::Axis, a}, NormaliseAxis(SDL_JoystickGetAxis(j.joystick, a)));
        // Each hat becomes four on/off elements; down on the second hat is 1 * 4 + 2 = 6.
        for (int h = 0; h < SDL_JoystickNumHats(j.joystick); ++h)
            for (int d = 0; d < 4; ++d)
                c.ResetElement({ElementType::Hat, h * 4 + d}, (SDL_JoystickGetHat(j.joystick, h) & kHatBits[d]) ? 1.0f : 0.0f);
    }
    s.joysticks.push_back(std::move(j));
    AssignJoystick(s, c);
}

void CloseJoystick(InputState& s, SDL_JoystickID instance) {
    auto it = std::find_if(s.joysticks.begin(), s.joysticks.end(),
                           [&](const Joystick& j) { return j.controller->instanceId() == instance; });
    if (it == s.joysticks.end()) return;
    Controller& c = *it->controller;
    InputPlayer* owner = OwnerOf(s, c);
    // Listeners run first, while the controller still exists and still belongs to its owner. The
    // owner passed to them may be null.
    for (auto& [id, listener] : s.preDisconnect.entries) listener(owner, c);
    if (owner) owner->RemoveController(&c);
    // Player and rebind both have to let go of the controller before erase destroys it.
    s.rebind.Forget(&c);
    if (it->pad)
        SDL_GameControllerClose(it->pad);
    else
        SDL_JoystickClose(it->joystick);
    s.joysticks.erase(it);
    // A joystick that found no free player earlier may take the place that opened up.
    for (auto& j : s.joysticks)
        if (!OwnerOf(s, *j.controller)) AssignJoystick(s, *j.controller);
}

void SetHat(InputState& s, Controller& c, int hat, Uint8 value) {
    for (int d = 0; d < 4; ++d) {
        float now = (value & kHatBits[d]) ? 1.0f : 0.0f;
        // SDL reports the whole hat at once, so only directions that differ are passed on. Going
        // from up to up-right changes right alone, and up stays held without a second press.
        if (c.GetElementValue({ElementType::Hat, hat * 4 + d}) != now) ChangeElement(s, c, {ElementType::Hat, hat * 4 + d}, now);
    }
}

// Key numbers are SDL's scancodes.
void OnKey(InputState& s, int scancode, bool down, bool repeat) {
    // These keys produce no SDL text event, so they are added to the text by hand. This comes
    // before the repeat check, so holding Backspace keeps deleting.
    if (down) {
        switch (scancode) {
            case SDL_SCANCODE_BACKSPACE: s.text.AddCharacter(TextInput::Backspace); break;
            case SDL_SCANCODE_DELETE: s.text.AddCharacter(TextInput::Delete); break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER: s.text.AddCharacter(TextInput::Enter); break;
            default: break;
        }
    }
    // For key state a held key is one press, however often the system repeats it.
    if (repeat) return;
    ChangeElement(s, s.keyboard, {ElementType::Key, scancode}, down ? 1.0f : 0.0f);
}

// Works out raw key state from the keyboard's elements. The keyboardEnabled flag is not consulted,
// so these reads go on while players have the keyboard switched off.
void UpdateKeys(InputState& s) {
    for (int k = 0; k < KeyCount; ++k) {
        const ElementState* element = s.keyboard.FindElement({ElementType::Key, k});
        bool active = s.keyActive[k];
        bool wasHeld = s.keyHeld[k];
        BindingFrame frame = WalkEdges(active, *element, [](float v) { return v != 0.0f; });
        s.keyActive[k] = active;
        s.keyPressed[k] = frame.pressed;
        s.keyHeld[k] = frame.held;
        // Only a key reported as held in the previous update can be released, so the flag lasts
        // one update.
        s.keyReleased[k] = wasHeld && !frame.held;
    }
}

bool ValidKey(engine::Key key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < KeyCount; }

}  // namespace

// Starts from nothing: references to players and controllers from before this call are no longer
// valid, and listeners must be added again.
void Input::Init(const std::filesystem::path& mapsFolder) {
    Shutdown();
    g_state = std::make_unique<InputState>(mapsFolder);
    InputState& s = *g_state;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) {
        s.subsystemsStarted = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenJoystick(s, i);
        // Started after the devices present now have been opened.
        s.poller.Start();
    } else {
        // Not fatal: the keyboard still works, and IsReady becomes true all the same.
        SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "Controllers are not available: %s", SDL_GetError());
    }
    g_ready = true;
}

void Input::Shutdown() {
    if (g_state) {
        // The poll thread calls into SDL's joystick code, so it has to end before the handles are
        // closed and the subsystem quits.
        g_state->poller.Stop();
        for (auto& j : g_state->joysticks) {
            if (j.pad)
                SDL_GameControllerClose(j.pad);
            else
                SDL_JoystickClose(j.joystick);
        }
        if (g_state->subsystemsStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    g_state.reset();
    g_ready = false;
}

bool Input::IsReady() { return g_ready; }

void Input::ProcessEvent(const SDL_Event& event) {
    InputState& s = State();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(s, static_cast<int>(event.key.keysym.scancode), event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT: s.text.AddText(event.text.text); break;
        // The added event carries a device index, the removed event below an instance id; the two
        // are not interchangeable.
        case SDL_JOYDEVICEADDED: OpenJoystick(s, event.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED: CloseJoystick(s, event.jdevice.which); break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // For a device opened as a pad, SDL sends both joystick and controller events. The pad
            // test here and its opposite in the controller cases let each device through in one
            // numbering only, so no press counts twice.
            if (Joystick* j = FindJoystick(s, event.jbutton.which); j && !j->pad)
                ChangeElement(s, *j->controller, {ElementType::Button, event.jbutton.button}, event.jbutton.state ? 1.0f : 0.0f);
            break;
        case SDL_JOYAXISMOTION:
            if (Joystick* j = FindJoystick(s, event.jaxis.which); j && !j->pad)
                ChangeElement(s, *j->controller, {ElementType::Axis, event.jaxis.axis}, NormaliseAxis(event.jaxis.value));
            break;
        case SDL_JOYHATMOTION:
            if (Joystick* j = FindJoystick(s, event.jhat.which); j && !j->pad) SetHat(s, *j->controller, event.jhat.hat, event.jhat.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Joystick* j = FindJoystick(s, event.cbutton.which); j && j->pad)
                ChangeElement(s, *j->controller, {ElementType::Button, event.cbutton.button}, event.cbutton.state ? 1.0f : 0.0f);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Joystick* j = FindJoystick(s, event.caxis.which); j && j->pad)
                ChangeElement(s, *j->controller, {ElementType::Axis, event.caxis.axis}, NormaliseAxis(event.caxis.value));
            break;
        default: break;
    }
}

void Input::Update() {
    InputState& s = State();
    // Seconds since the current state was created.
    Update(std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count());
}

void Input::Update(double unscaledTime) {
    InputState& s = State();
    // Hooks may add or remove hooks; run over a copy.
    auto hooks = s.updateHooks.entries;
    // Hooks come before the players, so a value one of them sets on a controller counts in this
    // same update. A hook removed by an earlier one still runs this time.
    for (auto& [id, hook] : hooks) hook();
    for (auto& p : s.players) p->Update(unscaledTime, s.keyboardEnabled);
    s.system.Update(unscaledTime, s.keyboardEnabled);
    UpdateKeys(s);
    s.text.Update();
    // EndFrame comes last, once the players and UpdateKeys have read what happened in this frame.
    s.keyboard.EndFrame();
    for (auto& j : s.joysticks) j.controller->EndFrame();
    for (auto& c : s.customs) c->EndFrame();
}

InputPlayer& Input::GetPlayer(int index) {
    InputState& s = State();
    if (index < 0 || index >= PlayerCount) throw std::out_of_range("no input player " + std::to_string(index));
    return *s.players[static_cast<std::size_t>(index)];
}

InputPlayer& Input::GetSystemPlayer() { return State().system; }

InputPlayer* Input::PlayerOf(const Controller& controller) { return OwnerOf(State(), controller); }

void Input::SetKeyboardEnabled(bool enabled) { State().keyboardEnabled = enabled; }
bool Input::IsKeyboardEnabled() { return State().keyboardEnabled; }
Controller& Input::Keyboard() { return State().keyboard; }

// Lists opened joysticks, with or without a player, but not the keyboard or custom controllers. A
// pointer is good until its device is removed or Shutdown runs.
std::vector<Controller*> Input::Joysticks() {
    std::vector<Controller*> list;
    for (auto& j : State().joysticks) list.push_back(j.controller.get());
    return list;
}

// The rate belongs to the current state, so set it after Init; a new state begins at the poller's
// own default.
void Input::SetJoystickRefreshRate(int hz) { State().poller.SetRate(hz); }
int Input::GetJoystickRefreshRate() { return State().poller.rate(); }
std::uint64_t Input::ControllerPollCount() { return State().poller.pollCount(); }

// ValidKey comes first in all three reads, so an out-of-range key gives false without indexing the
// arrays.
bool Input::GetKey(engine::Key key) { return ValidKey(key) && State().keyHeld[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(engine::Key key) { return ValidKey(key) && State().keyPressed[static_cast<std::size_t>(key)]; }
bool Input::GetKeyUp(engine::Key key) { return ValidKey(key) && State().keyReleased[static_cast<std::size_t>(key)]; }
const std::u32string& Input::TypedCharacters() { return State().text.characters(); }
void Input::InjectTypedCharacters(const std::u32string& characters) {
    for (char32_t c : characters) State().text.AddCharacter(c);
}

void InjectKey(Key key, bool down) {
    // Takes the path of a real, non-repeating key event, so Return or Backspace also reaches the
    // text input. A letter changes only its key, as typed characters come from SDL's text events.
    if (ValidKey(key) && key != Key::Unknown) OnKey(State(), static_cast<int>(key), down, false);
}

Controller& Input::CreateCustomController(const std::string& name, std::vector<std::string> elementNames,
                                          ControllerMap defaults) {
    InputState& s = State();
    // Instance -1 keeps it apart from SDL's devices, whose ids start at 0. The new controller has
    // no player until one is given it.
    auto c = std::make_unique<Controller>(DeviceKind::Custom, "custom-" + name, name, -1, std::move(elementNames));
    c->SetDefaultMap(std::move(defaults));
    s.customs.push_back(std::move(c));
    return *s.customs.back();
}

// As in CloseJoystick, player and rebind let go before the controller is destroyed, but the
// disconnect listeners are not called. The reference is dead afterwards.
void Input::DestroyCustomController(Controller& controller) {
    InputState& s = State();
    if (InputPlayer* owner = OwnerOf(s, controller)) owner->RemoveController(&controller);
    s.rebind.Forget(&controller);
    std::erase_if(s.customs, [&](const auto& c) { return c.get() == &controller; });
}

Input::ListenerId Input::AddInputSourceUpdateHook(std::function<void()> hook) { return State().updateHooks.Add(std::move(hook)); }
void Input::RemoveInputSourceUpdateHook(ListenerId id) { State().updateHooks.Remove(id); }

Input::ListenerId Input::AddControllerPreDisconnectListener(std::function<void(InputPlayer*, const Controller&)> listener) {
    return State().preDisconnect.Add(std::move(listener));
}
void Input::RemoveControllerPreDisconnectListener(ListenerId id) { State().preDisconnect.Remove(id); }

void Input::StartRebind(InputPlayer& player, int action, bool forAxis, std::function<void(const RebindResult&)> done) {
    // Progress depends on ChangeElement, so the capture sees input only as events are processed.
    State().rebind.Start(player, action, forAxis, std::move(done));
}
void Input::CancelRebind() { State().rebind.Cancel(); }
bool Input::IsRebinding() { return State().rebind.IsActive(); }

const ControllerMapStore& Input::MapStore() { return State().store; }

}  // namespace engine
