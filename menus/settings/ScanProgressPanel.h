#pragma once
// The song scan's progress over the screen it stands on (the main menu, the settings): while the scan
// driver asks for its progress to be shown, a box with the stage, the folder being read and the
// counters; hidden otherwise.
#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::ui {
class Text;
}

namespace zanvel {

class SongScan;

class ScanProgressPanel : public engine::Component {
public:
    SongScan* songScan = nullptr;
    engine::GameObject* box = nullptr;
    engine::ui::Text* mainText = nullptr;
    engine::ui::Text* folderText = nullptr;
    engine::ui::Text* countText = nullptr;
    engine::ui::Text* errorText = nullptr;

protected:
    void Update() override;
};

// The box over the whole screen, hidden until the scan asks for its progress to be shown.
ScanProgressPanel* BuildScanProgressPanel(engine::Transform* parent, SongScan* scan);

}  // namespace zanvel
