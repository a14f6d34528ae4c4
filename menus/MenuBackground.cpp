#include "menus/MenuBackground.h"

#include <array>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "menus/BlackMenu.h"
#include "menus/MenuSkin.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "shell/SpriteAtlas.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace zanvel {

namespace {

// Below every menu canvas (they use 0 and up).
constexpr int BackgroundSortingOrder = -100;

// All motion is in whole cycles of BlackMenu::AnimationPeriod (600 s), so the clock can wrap there without a
// jump. Two soft lights wander over the picture on slow loops, and the hues turn a little, in a
// wave that flows across it.
const char* const kAnimatedFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _uTime;
uniform vec4 _Dim;
out vec4 fragColor;

const float TAU = 6.2831853;

vec3 TurnHue(vec3 c, float angle) {
    const mat3 toYiq = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
    const mat3 toRgb = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);
    vec3 yiq = toYiq * c;
    float s = sin(angle), k = cos(angle);
    yiq.yz = mat2(k, s, -s, k) * yiq.yz;
    return toRgb * yiq;
}

float Light(vec2 p, vec2 centre, float radius) {
    vec2 d = p - centre;
    return exp(-dot(d, d) / (radius * radius));
}

void main() {
    float phase = _uTime * TAU / 600.0;
    // The picture breathes a little around its centre.
    vec2 drift = vec2(sin(phase * 3.0), cos(phase * 2.0)) * 0.01;
    vec2 st = (uv - 0.5) * 0.975 + 0.5 + drift;
    vec3 c = texture(_MainTex, st).rgb;
    c = max(TurnHue(c, 0.55 * sin(phase * 5.0 + uv.x * 2.2 + uv.y * 1.4)), 0.0);
    vec2 p = vec2(uv.x * 16.0 / 9.0, uv.y);
    vec2 a = vec2(0.89 + 0.6 * sin(phase * 7.0), 0.5 + 0.3 * sin(phase * 11.0 + 1.0));
    vec2 b = vec2(0.89 + 0.7 * cos(phase * 5.0 + 2.0), 0.5 + 0.35 * cos(phase * 9.0));
    vec3 light = vec3(0.10, 0.17, 0.30) * Light(p, a, 0.45) + vec3(0.20, 0.10, 0.26) * Light(p, b, 0.38);
    c = 1.0 - (1.0 - c) * (1.0 - light);
    c = mix(c, _Dim.rgb, _Dim.a);
    fragColor = vec4(c, 1.0) * color * _Color;
}
)";

// A picture with a colour laid over it by the colour's alpha, in one pass.
const char* const kDimmedFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Dim;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv) * color * _Color;
    fragColor = vec4(mix(c.rgb, _Dim.rgb, _Dim.a), c.a);
}
)";

// The two materials of a background dimmed by one colour.
struct DimmedMaterials {
    engine::Material animated;
    engine::Material picture;
};

DimmedMaterials& MaterialsDimmedBy(const engine::Color& dim) {
    // One pair per colour, kept with the shaders for the whole run; the screens use a couple.
    static std::map<std::array<float, 4>, std::unique_ptr<DimmedMaterials>> made;
    std::unique_ptr<DimmedMaterials>& slot = made[{dim.r, dim.g, dim.b, dim.a}];
    if (!slot) {
        slot = std::make_unique<DimmedMaterials>(DimmedMaterials{
            engine::Material(AnimatedBackgroundMaterial()->shader()),
            engine::Material(engine::Shader::Register("Menu/DimmedPicture", engine::Shader::DefaultVertexSource(),
                                                      kDimmedFragment))});
        for (engine::Material* material : {&slot->animated, &slot->picture}) {
            material->SetVector("_Dim", {dim.r, dim.g, dim.b, dim.a});
        }
    }
    return *slot;
}

bool IsAnimatedBackground(const engine::Material* material) {
    return material && material->shader() == AnimatedBackgroundMaterial()->shader();
}

// Whether every pixel of a texture is opaque, from its CPU copy.
bool AllOpaque(const engine::Texture& texture) {
    if (texture.format() != engine::TextureFormat::RGBA32) return false;
    const auto pixels = texture.GetRawTextureData();
    if (pixels.size() < static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4) return false;
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255) return false;
    }
    return true;
}

}  // namespace

engine::Rect CoverUvRect(float pictureAspect, float areaAspect) {
    if (pictureAspect <= 0 || areaAspect <= 0) return {0, 0, 1, 1};
    if (areaAspect > pictureAspect) {
        // Wider than the picture: its top and bottom are cut.
        const float height = pictureAspect / areaAspect;
        return {0, (1 - height) * 0.5f, 1, height};
    }
    const float width = areaAspect / pictureAspect;
    return {(1 - width) * 0.5f, 0, width, 1};
}

void CoverImage::Populate(engine::ui::UIDrawer& drawer) {
    engine::ui::RectTransform* rect = rectTransform();
    if (const engine::ui::Canvas* canvas = rect->canvas()) rect->sizeDelta = canvas->size();
    const engine::Rect r = rect->rect();
    if (texture && r.height > 0) {
        uvRect = CoverUvRect(static_cast<float>(texture->width()) / static_cast<float>(texture->height()), r.width / r.height);
    }
    RawImage::Populate(drawer);
}

bool CoverImage::FillsRectOpaquely() const {
    if (color.a < 1) return false;
    // The animated background writes opaque colour whatever its picture holds.
    if (!texture || IsAnimatedBackground(material)) return true;
    if (texture != checkedTexture_) {
        checkedTexture_ = texture;
        checkedOpaque_ = AllOpaque(*texture);
    }
    return checkedOpaque_;
}

engine::Material* AnimatedBackgroundMaterial() {
    static engine::Material material = [] {
        engine::Material undimmed(
            engine::Shader::Register("Menu/AnimatedBackground", engine::Shader::DefaultVertexSource(), kAnimatedFragment));
        undimmed.SetVector("_Dim", {0, 0, 0, 0});
        return undimmed;
    }();
    return &material;
}

BlackMenu* AddMenuBackgroundImage(engine::Transform* parent, const engine::Color& dim) {
    engine::GameObject* object = engine::GameObject::Create("Background", parent);
    object->AddComponent<engine::ui::RectTransform>();
    auto* image = object->AddComponent<CoverImage>();
    image->raycastTarget = false;
    auto* background = object->AddComponent<BlackMenu>();
    background->image = image;
    background->animatedMaterial = AnimatedBackgroundMaterial();
    if (dim.a > 0) {
        DimmedMaterials& dimmed = MaterialsDimmedBy(dim);
        background->animatedMaterial = &dimmed.animated;
        background->defaultMaterial = &dimmed.picture;
    }
    background->loadBackground = [](int value) {
        return SpriteAtlas::Shared(fmt::format("MenuBackground{:02}", value)).texture();
    };
    return background;
}

BlackMenu* BuildMenuBackground() {
    engine::ui::Canvas* canvas = CreateMenuCanvas("Menu Background");
    canvas->sortingOrder = BackgroundSortingOrder;
    return AddMenuBackgroundImage(canvas->transform());
}

}  // namespace zanvel
