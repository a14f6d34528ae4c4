#pragma once
// A shader with named values: colours, vectors, floats and textures. Values a material does not set
// take the shader's defaults (colour white, saturation 1, no fade, texture scale 1 and offset 0,
// white texture).
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/Image.h"

namespace engine {

class MaterialPropertyBlock;
class Shader;
class Texture;

class Material {
public:
    explicit Material(Shader* shader);
    Material(const Material&) = default;  // a copy with its own values
    Material& operator=(const Material&) = default;
    // The same shader with the same values.
    bool operator==(const Material& other) const { return shader_ == other.shader_ && values_ == other.values_; }

    Shader* shader() const { return shader_; }
    void SetShader(Shader* shader) {
        shader_ = shader;
        Changed();
    }

    void SetFloat(const std::string& name, float value) { Set(name, value); }
    void SetColor(const std::string& name, const Color& value) { Set(name, value); }
    void SetVector(const std::string& name, const glm::vec4& value) { Set(name, value); }
    void SetTexture(const std::string& name, Texture* texture) { Set(name, texture); }
    float GetFloat(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    Texture* GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return values_.count(name) != 0; }

    Color color() const { return HasProperty("_Color") ? GetVector("_Color") : Color(1); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    glm::vec2 mainTextureOffset() const;
    void SetMainTextureOffset(const glm::vec2& offset);
    glm::vec2 mainTextureScale() const;
    void SetMainTextureScale(const glm::vec2& scale);

    // Uses the shader and sets the defaults, the global values (Shader::SetGlobal...), its own
    // values and then a renderer's (properties, when not null) over them; mainTexture overrides
    // _MainTex when not null. The shader's program leaves out the switches that all these values
    // leave neutral, and only values the program does not hold already are sent.
    void Apply(const glm::mat4& mvp, Texture* mainTexture = nullptr, const MaterialPropertyBlock* properties = nullptr) const;

    // Texture units: the material's own from 0, the globals' from GlobalUnits, a renderer's
    // property block's from PropertyBlockUnits.
    static constexpr int GlobalUnits = 8, PropertyBlockUnits = 12;

    // A number no other shader and values of any material had: new with every change, kept by a
    // copy, so that what is worked out from a material can be kept until it changes.
    std::uint64_t version() const { return version_; }

private:
    using Value = std::variant<float, glm::vec4, Texture*>;
    void Set(const std::string& name, const Value& value) {
        values_[name] = value;
        Changed();
    }
    void Changed();
    std::uint32_t SwitchesOn(const MaterialPropertyBlock* properties) const;
    Shader* shader_;
    std::map<std::string, Value> values_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
