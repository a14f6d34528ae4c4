/*
 * Turns script text into timed input actions and hands them out as game time reaches them. Parse
 * cuts the text into lines, ParseLine recognises the form of each, and the result comes back
 * sorted within its sections. InputInjection keeps one process-wide State: ungated actions go into
 * a queue sorted by time, while gated ones wait in a second list until DeliverDue finds their file
 * and moves them over, their times shifted to that frame.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "input/Input.h"
#include "input/Key.h"
#include "text/Utf8.h"

namespace engine {

namespace {

// The whole word must be the number: "12x" stops from_chars at the x and fails, as does an empty
// word. For floating point from_chars also reads "inf" and "nan", so callers test isfinite
// themselves.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The words are views into `line`, and callers use their addresses to work out offsets, so they
// must not become copies. A '\r' counts as a blank, which lets scripts with CRLF line ends read
// the same.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

double ParseTime(std::string_view word) {
    double time = 0;
    // NaN must not get through: it compares false with every time, which would break the ordering
    // that the sort in Parse and the search in Queue rely on.
    if (!ParseNumber(word, time) || !std::isfinite(time) || time < 0) throw std::runtime_error("bad time '" + std::string(word) + "'");
    return time;
}

// Where a comment starts: the first '#' outside a quoted text.
size_t CommentStart(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Skips the character behind a backslash, so an escaped quote does not end the text: in
        // "a\"#b" the # is still quoted.
        if (quoted && line[i] == '\\') ++i;
        else if (line[i] == '"') quoted = !quoted;
        else if (!quoted && line[i] == '#') return i;
    }
    return std::string_view::npos;
}

// The quoted text that `rest` holds, with its escapes worked out; nothing but blanks may follow it.
std::u32string ParseQuotedText(std::string_view rest) {
    const auto words = SplitWords(rest);
    if (words.empty() || words[0].front() != '"') throw std::runtime_error("text needs a quoted value");
    // words[0] points into `rest`, so the difference is the number of leading blanks, and one more
    // steps over the quote. With two blanks in front the text starts at index 3.
    rest = rest.substr(static_cast<size_t>(words[0].data() - rest.data()) + 1);
    std::string utf8;
    size_t at = 0;
    for (;; ++at) {
        if (at == rest.size()) throw std::runtime_error("text has no closing quote");
        const char c = rest[at];
        if (c == '"') break;
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (++at == rest.size()) throw std::runtime_error("text has no closing quote");
        switch (rest[at]) {
            case '"': utf8 += '"'; break;
            case '\\': utf8 += '\\'; break;
            case 'b': utf8 += '\b'; break;
            case 'n': utf8 += '\n'; break;
            default: throw std::runtime_error(std::string("unknown escape '\\") + rest[at] + "' in text");
        }
    }
    if (!SplitWords(rest.substr(at + 1)).empty()) throw std::runtime_error("nothing may follow the text");
    std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) throw std::runtime_error("text is empty");
    if (text.find(U'\uFFFD') != std::u32string::npos) throw std::runtime_error("text is not UTF-8");
    return text;
}

// Tells the forms apart by word count and by the words at fixed places. The text form must be
// tried before the check for 4 or 5 words, since a quoted text may hold blanks: 2.5 0 text "a b c"
// splits into six words here. Errors carry no line number; Parse adds it.
ScriptedInput ParseLine(std::string_view line) {
    const auto words = SplitWords(line);
    if (words.size() == 2 && words[1] == "quit") {
        ScriptedInput quit;
        quit.kind = ScriptedInput::Kind::Quit;
        quit.time = ParseTime(words[0]);
        return quit;
    }
    if (words.size() == 3 && words[1] == "screenshot") {
        ScriptedInput shot;
        shot.kind = ScriptedInput::Kind::Screenshot;
        shot.time = ParseTime(words[0]);
        shot.file = std::filesystem::path(std::string(words[2]));
        return shot;
    }
    if (words.size() == 4 && words[1] == "mouse") {
        ScriptedInput mouse;
        mouse.time = ParseTime(words[0]);
        if (words[2] == "left" || words[2] == "right") {
            if (words[3] != "down" && words[3] != "up") throw std::runtime_error("a mouse button goes down or up");
            mouse.kind = ScriptedInput::Kind::PointerButton;
            mouse.secondaryButton = words[2] == "right";
            mouse.value = words[3] == "down" ? 1.0f : 0.0f;
            return mouse;
        }
        mouse.kind = ScriptedInput::Kind::PointerMove;
        if (!ParseNumber(words[2], mouse.x) || !ParseNumber(words[3], mouse.y) || !std::isfinite(mouse.x) ||
            !std::isfinite(mouse.y)) {
            throw std::runtime_error("mouse needs a pixel x y, or left|right down|up");
        }
        return mouse;
    }
    if (words.size() >= 3 && words[2] == "text") {
        ScriptedInput typed;
        typed.kind = ScriptedInput::Kind::Text;
        typed.time = ParseTime(words[0]);
        // Text is typed on the keyboard, which is player 0's.
        if (words[1] != "0") throw std::runtime_error("text comes from the keyboard, player 0");
        // Cuts from the original line behind the word `text`, not from the split words, so that
        // runs of blanks inside the quotes survive.
        typed.text = ParseQuotedText(line.substr(static_cast<size_t>(words[2].data() - line.data()) + words[2].size()));
        return typed;
    }
    if (words.size() >= 3 && words[2] == "key") {
        ScriptedInput pressed;
        pressed.kind = ScriptedInput::Kind::Key;
        pressed.time = ParseTime(words[0]);
        if (words[1] != "0") throw std::runtime_error("keys are on the keyboard, player 0");
        if (words.size() != 5 || (words[4] != "down" && words[4] != "up")) throw std::runtime_error("expected: seconds 0 key NAME down|up");
        pressed.key = InputScript::KeyNamed(words[3]);
        if (pressed.key == 0) throw std::runtime_error("unknown key '" + std::string(words[3]) + "'");
        pressed.value = words[4] == "down" ? 1.0f : 0.0f;
        return pressed;
    }
    if (words.size() < 4 || words.size() > 5) {
        throw std::runtime_error("expected: seconds player action down|up|axis [value], seconds 0 text \"TEXT\", seconds 0 key NAME down|up, seconds mouse x y, seconds mouse left|right down|up, seconds screenshot FILE.png, or seconds quit");
    }
    ScriptedInput action;
    action.time = ParseTime(words[0]);
    // -1 is the system player; anything past the last player would have no one to reach.
    if (!ParseNumber(words[1], action.player) || action.player < -1 || action.player >= Input::PlayerCount) {
        throw std::runtime_error("bad player '" + std::string(words[1]) + "'");
    }
    if (!ParseNumber(words[2], action.action) || action.action < 0) {
        throw std::runtime_error("bad action '" + std::string(words[2]) + "'");
    }
    const std::string_view kind = words[3];
    if (kind == "down" || kind == "up") {
        if (words.size() != 4) throw std::runtime_error("down and up take no value");
        action.kind = kind == "down" ? ScriptedInput::Kind::Down : ScriptedInput::Kind::Up;
        action.value = kind == "down" ? 1.0f : 0.0f;
    } else if (kind == "axis") {
        if (words.size() != 5 || !ParseNumber(words[4], action.value) || !std::isfinite(action.value)) {
            throw std::runtime_error("axis needs a number value");
        }
        action.kind = ScriptedInput::Kind::Axis;
    } else {
        throw std::runtime_error("unknown state '" + std::string(kind) + "' (down, up or axis)");
    }
    return action;
}

struct State {
    InputInjection::Sink sink;
    InputInjection::ScreenshotSink screenshotSink;
    std::deque<ScriptedInput> queue;    // sorted by time
    std::deque<ScriptedInput> waiting;  // gated actions, section after section, times from their gate
};

State& state() {
    static State s;
    return s;
}

// An action's, a key's or a mouse button's release.
bool IsRelease(const ScriptedInput& action) {
    using Kind = ScriptedInput::Kind;
    // Down and up of a key or button share one Kind, so only the value tells them apart. ParseLine
    // writes exactly 0.0f for up, which makes the equality test enough.
    return action.kind == Kind::Up || ((action.kind == Kind::Key || action.kind == Kind::PointerButton) && action.value == 0.0f);
}

}  // namespace

// `gate` and `section` carry over from line to line until the next `after`. Blank and comment-only
// lines yield nothing but still count in lineNumber, so errors name the line as an editor shows
// it.
std::vector<ScriptedInput> InputScript::Parse(std::string_view text) {
    std::vector<ScriptedInput> actions;
    std::vector<size_t> sections;  // the section of each action
    std::filesystem::path gate;
    size_t section = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        line = line.substr(0, CommentStart(line));
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        if (words[0] == "after") {
            if (words.size() != 2) {
                throw std::runtime_error("input script line " + std::to_string(lineNumber) + ": expected: after FILE");
            }
            // A word is never empty, so this gate differs from the empty path that marks the first
            // section. Only actions carry it on: a section without any leaves nothing in the
            // result.
            gate = std::filesystem::path(std::string(words[1]));
            ++section;
            continue;
        }
        try {
            actions.push_back(ParseLine(line));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("input script line " + std::to_string(lineNumber) + ": " + e.what());
        }
        actions.back().gate = gate;
        sections.push_back(section);
    }
    // Sections keep their order; times sort inside each.
    std::vector<size_t> order(actions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than the actions, because the comparison needs the section stored at
    // the original position. Times 2.0, 1.0, 1.0 in one section give the order 1, 2, 0: the stable
    // sort keeps equal times as written.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sections[a] != sections[b] ? sections[a] < sections[b] : actions[a].time < actions[b].time;
    });
    std::vector<ScriptedInput> sorted;
    sorted.reserve(actions.size());
    for (size_t i : order) sorted.push_back(std::move(actions[i]));
    return sorted;
}

// Tries the table first, then works out F keys, letters and digits by arithmetic, which needs F1
// to F12, A to Z and Num1 to Num9 to be consecutive in Key. Names are case-sensitive: "a" gives 0.
int InputScript::KeyNamed(std::string_view name) {
    static const std::pair<std::string_view, Key> named[] = {
        {"Escape", Key::Escape}, {"Return", Key::Return}, {"Space", Key::Space},   {"Tab", Key::Tab},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Home", Key::Home}, {"End", Key::End},
        {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Up", Key::Up},     {"Down", Key::Down},
        {"Left", Key::Left},     {"Right", Key::Right}};
    for (const auto& [text, key] : named) {
        if (name == text) return static_cast<int>(key);
    }
    int number = 0;
    // The size test leaves a lone "F" to the letter rule below. "F12" gives Key::F1 + 11; "F13"
    // fails the range and ends as 0.
    if (name.size() > 1 && name[0] == 'F' && ParseNumber(name.substr(1), number) && number >= 1 && number <= 12) {
        return static_cast<int>(Key::F1) + number - 1;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<int>(Key::A) + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return static_cast<int>(Key::Num1) + (name[0] - '1');
    if (name == "0") return static_cast<int>(Key::Num0);
    return 0;
}

std::vector<ScriptedInput> InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open input script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void InputInjection::SetSink(Sink sink) { state().sink = std::move(sink); }

void InputInjection::SetScreenshotSink(ScreenshotSink sink) { state().screenshotSink = std::move(sink); }

// Gated actions are appended unsorted, so a section's actions must arrive together and by time, as
// Parse returns them. Others go in behind queued actions of equal time: 2 put into 1, 2, 2, 3
// lands just before the 3.
void InputInjection::Queue(const ScriptedInput& action) {
    if (!action.gate.empty()) {
        state().waiting.push_back(action);
        return;
    }
    auto& queue = state().queue;
    auto at = std::upper_bound(queue.begin(), queue.end(), action.time,
                               [](double time, const ScriptedInput& queued) { return time < queued.time; });
    queue.insert(at, action);
}

void InputInjection::Queue(const std::vector<ScriptedInput>& actions) {
    for (const auto& action : actions) Queue(action);
}

// Looks at one gate per call, that of the front waiting action, so sections open in the order they
// were queued even if a later file exists already. Delivery stops at the first action that is not
// due, which is why the queue must be sorted.
void InputInjection::DeliverDue(double unscaledTime) {
    auto& s = state();
    if (!s.waiting.empty()) {
        std::error_code error;
        const std::filesystem::path gate = s.waiting.front().gate;
        // The error_code overload gives false for a failed look-up instead of throwing, so the
        // gate is simply tried again in the next call.
        if (std::filesystem::exists(gate, error)) {
            // A press cut off before its release would leave its button held for the rest of the run,
            // which no player does (and which keeps every menu waiting for the release): the sections
            // before hand over their releases now and drop the rest.
            std::erase_if(s.queue, [](const ScriptedInput& action) { return !IsRelease(action); });
            // Stamped with the current time, the releases are due in the loop at the end of this
            // very call. They also stay ahead of the new section, whose parsed times are never
            // negative.
            for (ScriptedInput& release : s.queue) release.time = unscaledTime;
            while (!s.waiting.empty() && s.waiting.front().gate == gate) {
                ScriptedInput action = std::move(s.waiting.front());
                s.waiting.pop_front();
                // With the gate found at 12.0 seconds, an action at 1.5 becomes due at 13.5.
                action.time += unscaledTime;
                s.queue.push_back(std::move(action));
            }
        }
    }
    while (!s.queue.empty() && s.queue.front().time <= unscaledTime) {
        // Copied and popped before the call, so a sink may queue more or reset without disturbing
        // the action it was given.
        const ScriptedInput action = s.queue.front();
        s.queue.pop_front();
        if (action.kind == ScriptedInput::Kind::Quit) {
            Application::Quit(0);
        } else if (action.kind == ScriptedInput::Kind::Screenshot) {
            if (s.screenshotSink) s.screenshotSink(action.file);
        } else if (s.sink) {
            s.sink(action);
        }
    }
}

size_t InputInjection::pendingCount() { return state().queue.size() + state().waiting.size(); }

// The sinks stay installed.
void InputInjection::Reset() {
    state().queue.clear();
    state().waiting.clear();
}

}  // namespace engine
