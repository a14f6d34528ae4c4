#pragma once
// The song's name and artist at the start of a song: shown for 3 s and faded out, or hidden at
// once in practice or with the song display turned off. The pause menu shows them while the game is
// paused (unless the song display is turned off).
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class CanvasFader;

class SongDetails final : public engine::Component {
public:
    static constexpr float hideDelay = 3.0f;

    static SongDetails* Build(engine::Transform* canvas);
    // The name line: the name, and the song speed in parentheses when it is not 100%.
    static std::string NameLine(const std::string& name, int speedPercent);
    // What the pause menu asks for: shown or hidden at once, or out of the way for a moment.
    void ShowNow();
    void HideNow();
    void Peek();

    engine::ui::Text* SongName = nullptr;
    engine::ui::Text* Artist = nullptr;
    CanvasFader* canvasFader = nullptr;

protected:
    void Start() override;

private:
    bool turnedOff_ = false;
};

// The count of spectators of an online game, shown only while there are some.
class SpectatorCount final : public engine::Component {
public:
    // Builds it in the top right corner of the canvas.
    static SpectatorCount* Build(engine::Transform* canvas);

    // The connected game's spectator count; unset (no spectators) until an online game sets it.
    static inline int (*source)() = nullptr;

    engine::ui::Text* label = nullptr;
    int shown = -1;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace zanvel
