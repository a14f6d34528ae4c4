#pragma once
// The name of the song section being practised: at a section change the old name fades out for half a
// second, then the new one fades in for half a second.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace zanvel {

class GameManager;

class PracticeSectionDisplay : public engine::Component {
public:
    static constexpr float FadeLength = 0.5f;

    engine::ui::Text* sectionDisplay = nullptr;
    GameManager* gameManager = nullptr;

    // The practised sections' names and their start times in song seconds.
    void SetSections(std::vector<std::string> names, std::vector<float> startTimes);
    void ShowSectionAtCurrentTime();
    // One step of the fade at that song time; the scene steps it every frame.
    void Step(double songTime);

    int currentIndex = 0;
    bool nameShown = false;
    bool settled = false;

protected:
    void Awake() override;
    void Update() override;

private:
    double SongTime() const;
    void SetAlpha(float alpha);

    std::vector<std::string> names_;
    std::vector<float> startTimes_;
};

}  // namespace zanvel
