#pragma once
// The clock of animated notes: the frame numbers every note object reads for its highlight
// (noteFrame, at the `note_animation` rate) and its star-power look (starFrame, at the
// `star_animation` rate), both cycling through frameCount frames. Ticked by the gameplay driver.
#include "engine/Component.h"

namespace zanvel {

class NoteAnimator final : public engine::Component {
public:
    static inline int noteFrame = 0;
    static inline int starFrame = 0;

    // Advances by the scaled frame time (frozen while the game is paused).
    void Tick();
    // Advances by frameTime seconds; a long frame steps several frames.
    void Tick(float frameTime);

    int frameCount = 16;
    float noteFrameTime = 0.05f;
    float starFrameTime = 0.05f;
    float noteElapsed = 0;
    float starElapsed = 0;

protected:
    void Start() override;
};

}  // namespace zanvel
