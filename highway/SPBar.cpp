/*
 * Drives a meter whose look is computed in a fragment shader from a few uniforms. Start gives the
 * bar its own material and writes the palette colours and the sprite's texture rectangle into it.
 * SetFill then sends the fill and the spark switch and places the arrows, while Update advances
 * the spark clock. The palette and the renderer have to be set before Start, which is where the
 * colours are read and the material is made.
 */
#include "highway/SPBar.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/SpriteRenderer.h"

namespace zanvel {
namespace {

// The sprite may be a part of a larger texture, so uv is first mapped to 0..1 within the rectangle
// in _uUVProperties (xy its low corner, zw its high one); a rectangle without area leaves uv as it
// is. With y from 0.25 to 0.75, a uv of 0.5 becomes 0.5 of the height, and a fill of 0.4 discards
// that pixel.
const char* const kMeterFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _uBarColor;
uniform vec4 _uElectricityColor;
uniform vec4 _uUVProperties;
uniform float _uFillHeight;
uniform float _uElectricityEffect;
uniform float _uTime;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}

void main() {
    vec2 span = _uUVProperties.zw - _uUVProperties.xy;
    vec2 st = span.x > 0.0 && span.y > 0.0 ? (uv - _uUVProperties.xy) / span : uv;
    if (st.y > _uFillHeight) discard;
    vec4 tube = texture(_MainTex, uv);
    // The bar colour lit from inside, with the tube's shine over it.
    vec3 rgb = _uBarColor.rgb * (0.6 + 1.4 * tube.rgb) + vec3(pow(tube.r, 6.0) * 0.22);
    // A brighter band at the top of the fill.
    rgb += _uBarColor.rgb * 0.35 * smoothstep(0.05, 0.0, _uFillHeight - st.y);
    if (_uElectricityEffect > 0.5) {
        float n = Noise(vec2(st.x * 6.0, st.y * 18.0 - _uTime * 3.0)) * 0.6 + Noise(vec2(st.x * 11.0 + _uTime, st.y * 30.0)) * 0.4;
        float streak = pow(clamp(1.0 - abs(n - 0.5) * 7.0, 0.0, 1.0), 2.0);
        rgb = mix(rgb, _uElectricityColor.rgb * 1.4, streak);
    }
    fragColor = vec4(rgb, tube.a) * color * _Color;
}
)";

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The material is created on the first call and the same one is returned afterwards. Writing to it
// would change what bars started later copy.
engine::Material* StarPowerMeterMaterial() {
    static engine::Material material(
        engine::Shader::Register("Highway/StarPowerMeter", engine::Shader::DefaultVertexSource(), kMeterFragment));
    return &material;
}

SPBar::SPBar() = default;
SPBar::~SPBar() = default;

engine::Material* SPBar::BarMaterial() const { return material_.get(); }

void SPBar::Start() {
    for (engine::GameObject* arrow : {topArrow, bottomArrow}) {
        if (!arrow || !palette) continue;
        if (auto* renderer = arrow->GetComponent<engine::SpriteRenderer>()) renderer->color = palette->spBarArrow;
    }
    if (barRenderer) {
        // Each bar writes its own fill and spark time, so it needs a copy; with a shared material
        // the last bar to write would set the look of all. A material already on the renderer is
        // preferred as the source.
        material_ = std::make_unique<engine::Material>(barRenderer->sharedMaterial ? *barRenderer->sharedMaterial
                                                                                   : *StarPowerMeterMaterial());
        barRenderer->sharedMaterial = material_.get();
        if (palette) {
            material_->SetColor("_uBarColor", palette->spBarColor);
            material_->SetColor("_uElectricityColor", palette->spBarElec);
        }
        if (barRenderer->sprite) material_->SetVector("_uUVProperties", barRenderer->sprite->uvRect());
    }
    SetShown(bottomArrow, false);
    // lastFill starts at -1, so this first call gets past the unchanged test and writes the empty
    // state.
    SetFill(0, false);
}

void SPBar::Update() {
    // The sparks move only while they show.
    if (!material_ || material_->GetFloat("_uElectricityEffect") < 0.5f) return;
    // The clock stands still while the sparks are off and goes on from the same value later.
    sparkTime_ += engine::Time::deltaTime();
    material_->SetFloat("_uTime", sparkTime_);
}

void SPBar::SetFill(float fill, bool active) {
    // Star power switching on or off at an unchanged fill still changes the sparks and arrows.
    if (fill == lastFill && active == lastActive) return;
    lastFill = fill;
    lastActive = active;
    if (material_) {
        material_->SetFloat("_uFillHeight", fill);
        material_->SetFloat("_uElectricityEffect", active || fill >= 0.5f ? 1.0f : 0.0f);
    }
    // An empty meter hides both arrows even while star power is active.
    if (fill <= 0) {
        SetShown(topArrow, false);
        SetShown(bottomArrow, false);
        return;
    }
    SetShown(topArrow, fill >= 0.5f || active);
    SetShown(bottomArrow, fill > 0);
    if (!topArrow) return;
    glm::vec3 position;
    // The climb has two legs that meet at arrowHalfPosition, so the arrow does not jump at 0.5. A
    // fill of 0.25 is halfway along the first leg, 0.75 halfway along the second.
    if (fill <= 0.5f) {
        position = arrowEmptyPosition + (arrowHalfPosition - arrowEmptyPosition) * std::clamp(2 * fill, 0.0f, 1.0f);
    } else {
        position = arrowHalfPosition + (arrowFullPosition - arrowHalfPosition) * std::clamp((fill - 0.5f) * 2, 0.0f, 1.0f);
    }
    topArrow->transform()->SetLocalPosition(position);
}

}  // namespace zanvel
