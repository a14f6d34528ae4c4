#pragma once
// A blurred copy of the scene behind a UI: while the component is enabled, what the cameras drew each
// frame is blurred and shown by `receiver`, which stays hidden until the first copy is ready.
#include "engine/Component.h"
#include "render/ScreenBlur.h"

namespace engine::ui {
class RawImage;
}

namespace zanvel {

class BlurScaler : public engine::Component {
public:
    engine::ui::RawImage* receiver = nullptr;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::ScreenBlur blur_;
    int disabledFrame_ = -1;
};

}  // namespace zanvel
