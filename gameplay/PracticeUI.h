#pragma once
// The practice panel of the gameplay scene: the practice speed, the hit percent of the current and the
// best run of the looped range, the notes hit, the notes per second of the range, and fret ghosts (or,
// for a drum kit, the dynamics notes hit). The gameplay driver tells it when a range starts, when the
// loop restarts and when the speed changes. Outside practice it removes itself.
#include <string>
#include <vector>

#include <functional>
#include <map>
#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

class BasePlayer;
class GameManager;
class PracticeSectionDisplay;

class PracticeUI : public engine::Component {
public:
    struct Row {
        engine::ui::Image* background = nullptr;
        engine::ui::Text* name = nullptr;
        engine::ui::Text* value = nullptr;
    };

    GameManager* gameManager = nullptr;
    PracticeSectionDisplay* sectionDisplay = nullptr;
    // Makes one row under the panel (scene layout); rows are built in the order of the row names.
    std::function<Row(int index)> makeRow;

    // A new range: the practised sections' names and start times, its notes and its length in song seconds.
    void StartPractice(std::vector<std::string> sectionNames, std::vector<float> sectionTimes, int noteCount, float rangeLength);
    void OnLoopRestart(int noteCount, float rangeLength);
    void ResetStats();
    void SetSpeed(int percent);
    void RestartRun();

    // "<b>n</b> nps": (notes - 1) over the range played at the speed, truncated to two decimals.
    static std::string NotesPerSecondText(int noteCount, float rangeLength, int speedPercent);
    // The value shown in the row of that name; empty for a row the panel has not built.
    std::string Value(const std::string& rowName) const;
    bool RowsBuilt() const { return rowsBuilt_; }

    int bestHitPercent = 0;
    int currentHitPercent = 0;
    int hitsCounted = 0;
    int noteCount = 0;
    int speedPercent = 100;
    float rangeLength = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    BasePlayer* Player() const;
    void BuildRows();
    void Show(const std::string& rowName, const std::string& value);
    void RefreshNotesPerSecond();

    std::vector<std::string> rowNames_;
    std::vector<Row> rows_;
    std::map<std::string, std::string> values_;
    bool rowsBuilt_ = false;
};

}  // namespace zanvel
