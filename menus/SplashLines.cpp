/*
 * Cycles short messages through one label by a coroutine. Parse turns YAML text into three lists;
 * Restart stops the running routine and starts Rotate, which chooses the next list after each
 * pass, has Shuffled order it and hands one line at a time to ShowLine. The lists are read again
 * at each new pass, so a list replaced while the routine runs is used from the next shuffle on.
 */
#include "menus/SplashLines.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <yaml-cpp/yaml.h>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "menus/LocalDate.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr const char* AprilLine = "Uh oh, it's April Fools' again.\nYou know what that means, don't you?";

// A missing key or one that holds no sequence gives an empty list. Nested and empty entries are
// dropped, so callers get only text that can be shown.
std::vector<std::string> ReadList(const YAML::Node& root, const char* name) {
    std::vector<std::string> lines;
    const YAML::Node list = root[name];
    if (!list || !list.IsSequence()) return lines;
    for (const YAML::Node& line : list) {
        if (line.IsScalar() && !line.Scalar().empty()) lines.push_back(line.Scalar());
    }
    return lines;
}

}  // namespace

SplashLines::Lists SplashLines::Parse(std::string_view yaml) {
    try {
        const YAML::Node root = YAML::Load(std::string(yaml));
        // An empty document is not a map and ends here without a warning; only an exception is
        // logged.
        if (!root.IsMap()) return {};
        return {ReadList(root, "first"), ReadList(root, "more"), ReadList(root, "late")};
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("The splash lines are unreadable: ") + error.what());
        return {};
    }
}

void SplashLines::Restart() {
    // Without this stop, two routines would write to the same label in turns.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Rotate());
}

std::vector<std::string> SplashLines::Shuffled(std::vector<std::string> lines) const {
    // A random key per line, then the lines in the order of their keys.
    std::vector<std::pair<int, std::string>> keyed;
    // The list came by value, so moving its strings out leaves the component's own lists whole.
    // Equal keys keep their incoming order through the stable sort.
    for (std::string& line : lines) keyed.emplace_back(engine::Random::Range(0, 1 << 30), std::move(line));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shuffled;
    for (auto& [key, line] : keyed) shuffled.push_back(std::move(line));
    return shuffled;
}

void SplashLines::ShowLine(const std::string& line) {
    if (!label) return;
    std::string text = line;
    // The search goes on after the inserted name, so a name that itself contains "{0}" cannot loop
    // forever. In "Hi {0}" with the name "Al" the match is at 3 and the next search starts at 5.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + userName.size())) {
        text.replace(at, 3, userName);
    }
    label->text = text;
}

engine::Routine SplashLines::Rotate() {
    co_await engine::NextFrame{};
    std::vector<std::string> shown = Shuffled(lists.first);
    const double start = engine::Time::unscaledTimeAsDouble();
    bool lateInUse = false;
    for (;;) {
        // The date is asked again before every pass, so a run that crosses midnight can still show
        // the April line.
        if (!aprilTagShown && today) {
            if (LocalDate::IsAprilFirst(today())) {
                // Set before the wait: the flag is shared by all instances, so a Restart during
                // these seconds does not show the line again.
                aprilTagShown = true;
                ShowLine(AprilLine);
                co_await engine::WaitForSeconds{AprilSeconds};
            }
        }
        // Every line but the last of the shuffled list; the next shuffle may put that one first.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            // The bound i + 1 < size() also holds for an empty list, where size() - 1 would wrap
            // around. Five lines give four shown, 60 seconds at the normal pace.
            ShowLine(shown[i]);
            co_await engine::WaitForSeconds{lateInUse ? LateLineSeconds : LineSeconds};
        }
        if (shown.size() < 2) {
            // Too few lines to rotate: the one there is stays, and the routine rests.
            if (!shown.empty()) ShowLine(shown.front());
            // This wait is what keeps a pass without any line from spinning forever inside one
            // frame.
            co_await engine::WaitForSeconds{LineSeconds};
        }
        // The age is tested only between passes, so a pass under way at 600 seconds finishes
        // first. Without late lines the flag stays false and the first list alone is reshuffled
        // from then on.
        if (lateInUse || engine::Time::unscaledTimeAsDouble() - start >= LateAfterSeconds) {
            lateInUse = !lists.late.empty();
            shown = Shuffled(lateInUse ? lists.late : lists.first);
        } else {
            std::vector<std::string> both = lists.more;
            both.insert(both.end(), lists.first.begin(), lists.first.end());
            shown = Shuffled(std::move(both));
        }
    }
}

}  // namespace zanvel
