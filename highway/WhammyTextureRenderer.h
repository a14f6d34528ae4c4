#pragma once
// The recent whammy history of every lane of every player, as one small texture the sustain
// shaders sample ("_GlobalWhammyTexture"): 1024 columns of time by 24 rows of slots (lane +
// player index x 6). Every 5 ms of unscaled time the slots' current values go into the next
// column, so a shader reading along a row sees the last 5.12 s of that lane's whammy.
// Three copies take turns: a frame's upload goes into the one neither of the two frames before
// drew with. The software driver draws a frame while the next one is built, and it lets go of a
// drawn frame's textures only a little after it reports the frame done, so an upload into the copy
// of the frame before last found it still held about every other frame and waited for the frame
// being drawn to finish.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "render/Image.h"

namespace engine {
class Texture;
}

namespace zanvel {

class BasePlayer;
class GameManager;
class Note;

class WhammyTextureRenderer {
public:
    static constexpr int Columns = 1024;
    static constexpr int Slots = 24;
    static constexpr int LanesPerPlayer = 6;
    static constexpr std::int64_t StepMicroseconds = 5000;
    // The whammy lane of an open sustain. The six-fret one is the lane its renderer writes to and
    // the lane a finished open sustain clears: one constant, so the row written is the row cleared.
    static constexpr int FiveFretOpenLane = 5;
    static constexpr int SixFretOpenLane = 1;
    static constexpr std::uint16_t OpenNoteMask = 64;

    // Whether an online game is connected (columns keep moving while paused then).
    static inline std::function<bool()> onlineGameConnected = [] { return false; };

    explicit WhammyTextureRenderer(GameManager* driver);
    ~WhammyTextureRenderer();

    static int SlotIndex(int lane, int playerIndex) { return lane + playerIndex * LanesPerPlayer; }

    // Creates the texture, makes it the global "_GlobalWhammyTexture" and clears every slot.
    void Initialize();
    void SetWhammy(int slot, float value);
    // Clears the slots of a finished sustain's lanes (its open lane for an open note).
    void UpdatePlayer(const BasePlayer& player, const Note& note, std::uint16_t laneMask);
    void UpdatePlayer(int playerIndex, bool sixFret, const Note& note, std::uint16_t laneMask);
    // Moves every per-lane level towards 1 by `step`, never past it.
    void EaseLaneValues(float step);
    // Advances by the unscaled frame time.
    void Tick();
    void Tick(double unscaledFrameTime);
    // Releases the texture and forgets the driver.
    void Dispose();

    int column() const { return column_; }
    std::int64_t stepTimerMicroseconds() const { return stepTimer_; }
    const std::array<float, LanesPerPlayer>& laneValues() const { return laneValues_; }
    // The copy the sustains sample now.
    engine::Texture* texture() const { return textures_[shown_].get(); }
    // The byte stored for a slot in a column (its red channel).
    std::uint8_t ValueAt(int column, int slot) const;
    // For a whole picture's step (tests): sets the timer.
    void SetStepTimerMicroseconds(std::int64_t value) { stepTimer_ = value; }

private:
    void ClearSlot(int lane, int playerIndex);
    void WriteColumn(bool hold);
    bool Holding() const;

    GameManager* driver_;
    void SetPixel(int column, int slot, engine::Color32 color);

    std::array<std::unique_ptr<engine::Texture>, 3> textures_;
    int shown_ = 0;
    std::array<float, Slots> values_{};
    std::array<engine::Color32, Slots> colors_{};
    std::array<float, LanesPerPlayer> laneValues_{};
    bool valuesStale_ = true;
    int column_ = 0;
    std::int64_t stepTimer_ = 0;
    bool dirty_ = false;
};

}  // namespace zanvel
