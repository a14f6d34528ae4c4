#pragma once
// The two hidden sequences of the menus. "NoteBomber" turns on the chaotic look for the rest of the run:
// its picture is shown spinning and the list menus and note renderers add random disorder. "AprilFools"
// opens the hidden Pong game. The sequences are registered with the cheat manager while this component
// is enabled.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "menus/ModifierLabels.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class NoteBomber : public engine::Component {
public:
    static inline const std::vector<int> BomberSequence{2, 2, 3, 3, 4, 2, 3, 4};  // yellow yellow blue blue orange yellow blue orange
    static inline const std::vector<int> AprilFoolsSequence{4, 3, 2, 3, 4};       // orange blue yellow blue orange
    static constexpr const char* PongScene = "Pongers";

    // Scene values: what bomber mode shows, and the three spinning pictures inside it.
    engine::GameObject* bomberObject = nullptr;
    std::array<engine::GameObject*, 3> spinners{};

    int bomberCheat = -1;
    int aprilFoolsCheat = -1;

    void BomberMode();
    void OpenPong();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void RegisterCheats();

    std::array<RotateScript, 3> rotations_{};
    bool spinning_ = false;
};

}  // namespace zanvel
