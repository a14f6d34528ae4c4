#pragma once
// The rotating line under the main menu's title (the build tag). The lines come in three lists of the
// built-in file "SplashLines.yaml": the first list is shown shuffled, each line for 15 seconds; once
// it is used up the first and the more lists are shuffled together and shown again, and after ten
// minutes the late list takes over, each of its lines for two minutes. On the first of April the
// rotation starts with the April line. "{0}" in a line stands for the user's name.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class SplashLines : public engine::Component {
public:
    struct Lists {
        std::vector<std::string> first, more, late;
    };
    static constexpr const char* ResourceName = "SplashLines";
    static constexpr float LineSeconds = 15, LateLineSeconds = 120, LateAfterSeconds = 600, AprilSeconds = 10;

    // The lists of the file's text; a malformed text gives empty lists (and a warning).
    static Lists Parse(std::string_view yaml);

    engine::ui::Text* label = nullptr;
    Lists lists;
    std::string userName;
    // Today's local date; none: never the first of April.
    std::function<std::chrono::year_month_day()> today;

    // Starts the rotation from the beginning (the main menu does when it is shown).
    void Restart();

private:
    engine::Routine Rotate();
    std::vector<std::string> Shuffled(std::vector<std::string> lines) const;
    void ShowLine(const std::string& line);

    engine::RoutineHandle routine_;
    // The April line is shown once per run.
    static inline bool aprilTagShown = false;
};

}  // namespace zanvel
