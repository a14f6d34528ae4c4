#pragma once
// A label that mirrors another one: its text and whether it is shown.
#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class TipText : public engine::Component {
public:
    engine::ui::Text* text = nullptr;  // the label to mirror

protected:
    void Update() override;
};

}  // namespace zanvel
