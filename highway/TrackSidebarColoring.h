#pragma once
// Colours a side rail of the highway for the modes that mark it (Drunk Mode, Precision Mode)
// through the rail renderer's "_BlendColor".
#include "engine/Component.h"
#include "highway/HighwayTuning.h"
#include "render/Image.h"
#include "render/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

enum class SidebarColorMode { DrunkMode = 0, PrecisionMode = 1 };

class TrackSidebarColoring final : public engine::Component {
public:
    void SetMode(SidebarColorMode mode);

    engine::Color drunkModeColor = HighwayTuning::drunkModeRailColor;
    engine::Color precisionModeColor = HighwayTuning::precisionModeRailColor;

protected:
    void Awake() override;

private:
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    engine::MaterialPropertyBlock propertyBlock_;
};

}  // namespace zanvel
