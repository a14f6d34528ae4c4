/*
 * Resolves a material's named values and hands them to its shader for a draw. Each change takes a
 * new version from one counter. Apply first has SwitchesOn pick the program variant, then sets
 * values in rising precedence: defaults, globals, the material's own, the renderer's property
 * block. A later layer overwrites an earlier one, so the order of those steps decides what is
 * drawn.
 */
#include "render/Material.h"

#include "render/GL.h"
#include "render/MaterialPropertyBlock.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace engine {

// A null shader falls back to Sprites/Default here, but SetShader stores what it is given. Taking
// a version at once keeps new materials apart from one another.
Material::Material(Shader* shader) : shader_(shader ? shader : Shader::Find("Sprites/Default")) { Changed(); }

void Material::Changed() {
    static std::uint64_t versions = 0;
    version_ = ++versions;
}

// A missing name, or one stored as another type, reads as 0, not as the default that Apply would
// set.
float Material::GetFloat(const std::string& name) const {
    auto found = values_.find(name);
    return found != values_.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second) : 0;
}

glm::vec4 Material::GetVector(const std::string& name) const {
    auto found = values_.find(name);
    return found != values_.end() && std::holds_alternative<glm::vec4>(found->second)
               ? std::get<glm::vec4>(found->second)
               : glm::vec4(0);
}

Texture* Material::GetTexture(const std::string& name) const {
    auto found = values_.find(name);
    return found != values_.end() && std::holds_alternative<Texture*>(found->second) ? std::get<Texture*>(found->second)
                                                                                      : nullptr;
}

// One vector holds both settings, scale in x and y, offset in z and w, so each setter reads the
// other half and writes it back. Setting offset (0.5, 0) on a fresh material stores (1, 1, 0.5,
// 0).
glm::vec2 Material::mainTextureOffset() const {
    return HasProperty("_TextureScaleOffset") ? glm::vec2(GetVector("_TextureScaleOffset").z, GetVector("_TextureScaleOffset").w)
                                              : glm::vec2(0);
}

glm::vec2 Material::mainTextureScale() const {
    return HasProperty("_TextureScaleOffset") ? glm::vec2(GetVector("_TextureScaleOffset")) : glm::vec2(1);
}

void Material::SetMainTextureOffset(const glm::vec2& offset) {
    const glm::vec2 scale = mainTextureScale();
    SetVector("_TextureScaleOffset", {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetMainTextureScale(const glm::vec2& scale) {
    const glm::vec2 offset = mainTextureOffset();
    SetVector("_TextureScaleOffset", {scale.x, scale.y, offset.x, offset.y});
}

// Builds a mask with bit i set when switch i's effective value is not neutral: with only switches
// 0 and 2 away from neutral it returns 5. It must look values up in the same precedence as Apply
// sets them, or the chosen program would not fit the values sent.
std::uint32_t Material::SwitchesOn(const MaterialPropertyBlock* properties) const {
    std::uint32_t on = 0;
    const auto& switches = shader_->switches();
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Shader::Switch& part = switches[i];
        // The value the program gets: the renderer's over the material's over the global one.
        const ShaderValue* value = properties ? properties->Find(part.uniform) : nullptr;
        if (value == nullptr) {
            const auto own = values_.find(part.uniform);
            if (own != values_.end()) value = &own->second;
        }
        // Declared outside the if because value may point at it until the comparison below.
        ShaderValue global;
        if (value == nullptr) {
            if (const float* globalFloat = Shader::FindGlobalFloat(part.uniform)) {
                global = *globalFloat;
                value = &global;
            }
        }
        // The comparison covers the type too, so a vector never equals a float neutral. A switch
        // with no value anywhere stays off.
        if (value != nullptr && !(*value == part.neutral)) on |= 1u << i;
    }
    return on;
}

void Material::Apply(const glm::mat4& mvp, Texture* mainTexture, const MaterialPropertyBlock* properties) const {
    Shader& shader = *shader_;
    shader.Use(SwitchesOn(properties));
    using Common = Shader::Common;
    shader.SetMatrix(shader.CommonLocation(Common::MVP), mvp);
    // Defaults first, so that a value left unset never keeps what the previous material set.
    shader.SetVector(shader.CommonLocation(Common::Color), {1, 1, 1, 1});
    shader.SetVector(shader.CommonLocation(Common::TextureScaleOffset), {1, 1, 0, 0});
    shader.SetFloat(shader.CommonLocation(Common::OutputSaturation), 1);
    shader.SetFloat(shader.CommonLocation(Common::FadeEnabled), 0);
    shader.SetFloat(shader.CommonLocation(Common::OutputHue), 0);
    shader.SetVector(shader.CommonLocation(Common::BlendColor), {1, 1, 1, 1});
    Shader::ApplyGlobals(shader, GlobalUnits);
    // Unit 0 is kept for _MainTex, so other textures count up from 1 and must stay below
    // GlobalUnits, which leaves them 1 to 7.
    int unit = 1;
    bool mainBound = false;
    for (const auto& [name, value] : values_) {
        const int location = shader.UniformLocation(name);
        if (location < 0) continue;
        int slot = 0;
        if (Texture* const* texture = std::get_if<Texture*>(&value)) {
            // A null texture takes no unit, and a stored _MainTex gives way to the caller's
            // texture, which is bound after the loop.
            if (*texture == nullptr || (name == "_MainTex" && mainTexture)) continue;
            slot = name == "_MainTex" ? 0 : unit++;
            mainBound |= slot == 0;
        }
        SetShaderValue(shader, location, value, slot);
    }
    // Reached with the caller's texture, or with no usable _MainTex, where white stands in.
    if (!mainBound) {
        (mainTexture ? mainTexture : Texture::white())->Bind(0);
        shader.SetInt(shader.CommonLocation(Common::MainTex), 0);
    }
    // The renderer's values win over the material's; they are sent with them.
    if (properties) {
        properties->Apply(shader, PropertyBlockUnits);
    } else {
        shader.SendValues();
    }
}

}  // namespace engine
