#pragma once
// The header over the song list that names the active filters: closed (a thin strip) while no
// filter is on, opened to show them, its height animated between the two through a curve.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace zanvel {

class FilterDisplayPanel : public engine::Component {
public:
    float openSize = 110;
    float closedSize = 50;
    float animationTime = 0.3f;
    engine::ui::RectTransform* headerTransform = nullptr;
    engine::ui::Text* filterLabel = nullptr;  // the filters' names
    // Eases the fraction of the animation passed (0 to 1); smooth in and out by default.
    std::function<float(float)> animationCurve = [](float t) { return t * t * (3 - 2 * t); };

    // Animates the header's height from `start` to `end`, keeping its width; at the end the height
    // is exactly `end`.
    void Resize(float start, float end);
    float height() const;
    // The label text for the active filters: their names joined by " | ".
    static std::string FiltersText();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ResizeRoutine(float start, float end);
    void SetHeight(float value);

    engine::RoutineHandle running_;
    std::vector<std::string> shownNames_;
    bool open_ = false;
};

}  // namespace zanvel
