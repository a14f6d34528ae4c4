#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "input/Input.h"

namespace engine {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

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

ScriptedInput ParseLine(std::string_view line) {
    const auto words = SplitWords(line);
    if (words.size() < 4 || words.size() > 5) throw std::runtime_error("expected: seconds player action down|up|axis [value]");
    ScriptedInput action;
    if (!ParseNumber(words[0], action.time) || !std::isfinite(action.time) || action.time < 0) {
        throw std::runtime_error("bad time '" + std::string(words[0]) + "'");
    }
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
    std::deque<ScriptedInput> queue;    // sorted by time
    std::deque<ScriptedInput> waiting;  // gated actions, section after section, times from their gate
};

State& state() {
    static State s;
    return s;
}

}  // namespace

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
        line = line.substr(0, line.find('#'));
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        if (words[0] == "after") {
            if (words.size() != 2) {
                throw std::runtime_error("input script line " + std::to_string(lineNumber) + ": expected: after FILE");
            }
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
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sections[a] != sections[b] ? sections[a] < sections[b] : actions[a].time < actions[b].time;
    });
    std::vector<ScriptedInput> sorted;
    sorted.reserve(actions.size());
    for (size_t i : order) sorted.push_back(std::move(actions[i]));
    return sorted;
}

std::vector<ScriptedInput> InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open input script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void InputInjection::SetSink(Sink sink) { state().sink = std::move(sink); }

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

void InputInjection::DeliverDue(double unscaledTime) {
    auto& s = state();
    if (!s.waiting.empty()) {
        std::error_code error;
        const std::filesystem::path gate = s.waiting.front().gate;
        if (std::filesystem::exists(gate, error)) {
            s.queue.clear();
            while (!s.waiting.empty() && s.waiting.front().gate == gate) {
                ScriptedInput action = std::move(s.waiting.front());
                s.waiting.pop_front();
                action.time += unscaledTime;
                s.queue.push_back(std::move(action));
            }
        }
    }
    while (!s.queue.empty() && s.queue.front().time <= unscaledTime) {
        const ScriptedInput action = s.queue.front();
        s.queue.pop_front();
        if (s.sink) s.sink(action);
    }
}

size_t InputInjection::pendingCount() { return state().queue.size() + state().waiting.size(); }

void InputInjection::Reset() {
    state().queue.clear();
    state().waiting.clear();
}

}  // namespace engine
