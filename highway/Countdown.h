#pragma once
// The countdown of one player's long break: once the last note is over (and 0.2 s more), a next
// note that lies 10 s or more after it starts a count of the whole seconds left (or, in measure
// mode, of the measures left) over a draining fill; it fades out over its third-to-last second and
// hides with 2 s left, then looks at the next note again. When the player has no note left it stops.
//
// The clock is the state machine, fed the song time and the player's notes once a frame; the
// component draws it in the player's column.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

class BasePlayer;
class GameManager;

class CountdownClock {
public:
    static constexpr double minimumGap = 10.0;
    static constexpr double afterLastNote = 0.2;

    // What the player has next: an id that tells notes apart, its time, the end (time plus
    // length) of the note before it (none for the first note) and, in measure mode, the measure
    // it falls in.
    struct NextNote {
        const void* id = nullptr;
        double time = 0.0;
        std::optional<double> previousEnd;
        int measure = 0;
    };

    bool measureMode = false;

    // One frame: the song time, the next note (none when the player has no note left) and the
    // grid's current measure.
    void Step(double songTime, const std::optional<NextNote>& next, int currentMeasure);

    bool shown() const { return shown_; }
    bool finished() const { return finished_; }
    const std::string& text() const { return text_; }
    float fill() const { return fill_; }
    float alpha() const { return alpha_; }

private:
    void Hide();

    const void* seenNote_ = nullptr;
    bool counting_ = false;
    double start_ = 0.0, end_ = 0.0;
    int noteMeasure_ = 0;
    int shownValue_ = -1;
    bool shown_ = false, finished_ = false;
    std::string text_;
    float fill_ = 1.0f, alpha_ = 1.0f;
};

class Countdown final : public engine::Component {
public:
    // Builds it hidden in a column of the HUD canvas (fractions of the screen's width), in the upper
    // part of the player's view, which stands on the bottom edge and takes `viewHeight` of the
    // screen's height: in a split screen it shrinks with the view and stays below the shared score box.
    static Countdown* Build(engine::Transform* canvas, BasePlayer* player, float columnLeft, float columnRight,
                            float viewHeight = 1.0f);

    BasePlayer* player = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::ui::Image* timerImage = nullptr;
    engine::ui::Text* timerText = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    CountdownClock clock;
    bool active = false;

    // The player's next note as the clock takes it.
    static std::optional<CountdownClock::NextNote> NextNoteOf(const BasePlayer& player, const GameManager* manager);

protected:
    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    GameManager* gameManager_ = nullptr;
};

}  // namespace zanvel
