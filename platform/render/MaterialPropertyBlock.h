#pragma once
// Shader values of one renderer that override its material's for that renderer only (fade limits,
// saturation, tail lengths), so that many renderers can share one material. Components read the
// renderer's block, change their own values and write it back, which keeps other components'
// values. Renderers with equal blocks still draw in one batch.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Shader;
class Texture;

// A value a shader is given by name.
using ShaderValue = std::variant<float, glm::vec4, Texture*>;
// Stages a value at a uniform location of the shader, which is in use (Shader::SendValues sends it); a
// texture is bound to textureUnit.
void SetShaderValue(Shader& shader, int location, const ShaderValue& value, int textureUnit);

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { Set(name, value); }
    void SetVector(const std::string& name, const glm::vec4& value) { Set(name, value); }
    void SetColor(const std::string& name, const glm::vec4& value) { Set(name, value); }
    void SetTexture(const std::string& name, Texture* texture) { Set(name, texture); }
    // 0, (0, 0, 0, 0) or null for a value the block does not hold.
    float GetFloat(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    Texture* GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
    // The value of that name, or null.
    const ShaderValue* Find(const std::string& name) const;
    bool isEmpty() const { return values_.empty(); }
    void Clear();

    // Sets every value on the shader in use, with whatever it staged before (Shader::SendValues);
    // textures take units from firstUnit on.
    void Apply(Shader& shader, int firstUnit) const;

    // The same values in the same order. Copies of one block compare by their version alone.
    // A version stands for the values it was given, so the answer for one pair of versions is kept:
    // draws compare the same blocks frame after frame.
    bool operator==(const MaterialPropertyBlock& other) const;
    // Changes with every change of the values; a copy keeps it, so an equal version means equal values.
    std::uint64_t version() const { return version_; }

private:
    using Value = ShaderValue;
    void Set(const std::string& name, Value value);
    void Changed();
    std::vector<std::pair<std::string, Value>> values_;  // in the order first set
    std::uint64_t version_ = 0;                         // 0: no value was ever set
    // The last comparison: with this version against the other's, and its answer.
    mutable std::uint64_t comparedVersion_ = 0, comparedWith_ = 0;
    mutable bool comparedEqual_ = true;
};

}  // namespace engine
