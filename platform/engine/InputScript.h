#pragma once
// Input actions given from outside the devices: timed actions from a script file (ZANVEL_INPUT_SCRIPT) and
// actions injected by tests. The input layer installs the sink; the frame loop hands it every action that is
// due before the input hooks run. A script is text, one action per line, '#' starts a comment:
//
//   # seconds  player  action  down|up|axis  [value]
//   1.25       0       5       down
//   1.30       0       5       up
//   2.00       0       17      axis  -0.5
//   2.50       0       text    "Herald"
//   3.00       0       key     F12  down
//   3.50       mouse   960     540
//   3.60       mouse   left    down
//   4.00       screenshot  menu.png
//   9.00       quit
//
// Times are seconds of unscaled game time since the first frame; player is the input player's index
// (-1 the system player); action is the numeric action id. A text line types its quoted UTF-8 text as the
// keyboard would, in one frame; inside the quotes \" is a quote, \\ a backslash, \b backspace, \n enter.
// A key line presses or lets go of a raw keyboard key by its name (F1 to F12, Escape, Return, Space,
// Tab, Backspace, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right, A to Z, 0 to 9), for what
// reads keys rather than actions.
// A mouse line with two numbers moves the pointer to that pixel (x from the left, y from the top of the
// window); one with left or right and down or up presses or lets go of that mouse button.
// A quit line ends the game as closing its window does, with exit code 0, at that moment of game time.
// A screenshot line writes that frame, whole, to the PNG file it names, as ZANVEL_SCREENSHOT does; in a
// section after a gate it is a frame taken at a moment the test has seen the run reach.
//
// A line "after FILE" starts a section that waits for FILE to exist: the times of its actions count
// from the first frame that finds the file, and whatever the sections before it have not delivered by
// then is dropped, but for releases (of actions, keys and mouse buttons), which come in that frame: no
// press is left held. So a test can move a run on to its next part once it has seen the run get there.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptedInput {
    enum class Kind { Down, Up, Axis, Quit, Text, Key, PointerMove, PointerButton, Screenshot };
    double time = 0;
    int player = 0;
    int action = 0;
    Kind kind = Kind::Down;
    float value = 1.0f;  // 1 for down, 0 for up, the axis value for axis
    std::u32string text = {};  // what a text line types
    int key = 0;               // a key line's key (engine::Key); value 1 down, 0 up
    float x = 0, y = 0;        // where a pointer move goes, in window pixels from the top-left
    bool secondaryButton = false;  // a pointer button line's right button (value 1 down, 0 up)
    std::filesystem::path gate{};  // empty: from the first frame; else from the frame that finds this file
    std::filesystem::path file{};  // the PNG file a screenshot line writes
};

class InputScript {
public:
    // Each section sorted by time (equal times keep their order), sections in script order. Throws
    // std::runtime_error naming the line.
    static std::vector<ScriptedInput> Parse(std::string_view text);
    static std::vector<ScriptedInput> Load(const std::filesystem::path& file);
    // The key of a key line's name; 0 (Key::Unknown) for a name it does not know.
    static int KeyNamed(std::string_view name);
};

class InputInjection {
public:
    using Sink = std::function<void(const ScriptedInput&)>;
    static void SetSink(Sink sink);
    // Where a screenshot line's file is handed in the frame it is due (none: the line does nothing).
    using ScreenshotSink = std::function<void(const std::filesystem::path&)>;
    static void SetScreenshotSink(ScreenshotSink sink);
    // Queues actions; each is delivered in the first frame whose unscaled time has reached its time
    // (for a gated action: its time after the frame that found its gate file).
    static void Queue(const ScriptedInput& action);
    static void Queue(const std::vector<ScriptedInput>& actions);
    // Frame loop side. Without a sink, due actions are dropped.
    static void DeliverDue(double unscaledTime);
    static size_t pendingCount();
    static void Reset();
};

}  // namespace engine
