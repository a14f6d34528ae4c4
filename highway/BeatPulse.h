#pragma once
// A value that counts down from about 1 to 0 across each beat interval of the song's beat grid, up
// to the next line ahead, for effects that pulse with the song. It never reads a line time past the
// last line: after the last interval it stays where it was.
#include <functional>

#include "charts/BeatGrid.h"
#include "engine/Component.h"

namespace zanvel {

class BeatPulse final : public engine::Component {
public:
    // Taken from the scene driver at start unless set before.
    const BeatGrid* beatGrid = nullptr;
    std::function<double()> drawTime;

    int index = -1;
    float pulse = 0;
    float currentBeat = 0, nextBeat = 0, interval = 0;
    float lastTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void Advance();
};

}  // namespace zanvel
