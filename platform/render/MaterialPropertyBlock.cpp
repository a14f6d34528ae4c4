/*
 * Keeps a renderer's own shader values as a list searched by name, and sends them over a
 * material's. Set and Clear take a new version only when the contents really change, which lets
 * the equality test reuse its last answer while both blocks stay as they were. Material::Apply
 * ends in this Apply when a block is given.
 */
#include "render/MaterialPropertyBlock.h"

#include <cstring>

#include "render/GL.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace engine {

// Sends nothing for a null texture, so the sampler keeps its earlier setting. textureUnit matters
// only for textures.
void SetShaderValue(Shader& shader, int location, const ShaderValue& value, int textureUnit) {
    if (const float* f = std::get_if<float>(&value)) {
        shader.SetFloat(location, *f);
    } else if (const glm::vec4* v = std::get_if<glm::vec4>(&value)) {
        shader.SetVector(location, *v);
    } else if (Texture* texture = std::get<Texture*>(value)) {
        texture->Bind(textureUnit);
        shader.SetInt(location, textureUnit);
    }
}

namespace {
// Bit for bit, so that a value set again unchanged leaves the block as it was and any other is a change.
bool SameBits(const ShaderValue& a, const ShaderValue& b) {
    // Types must match first, since std::get below throws on a different one. By bits, 0.0 and
    // -0.0 differ, while a NaN set again counts as unchanged.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    if (const glm::vec4* v = std::get_if<glm::vec4>(&a)) return std::memcmp(v, &std::get<glm::vec4>(b), sizeof(glm::vec4)) == 0;
    return std::get<Texture*>(a) == std::get<Texture*>(b);
}
}  // namespace

// Equal versions settle it at once. Otherwise the values are compared once per pair of versions
// and the result is kept for that latest pair. Order counts: the same values first set in a
// different order compare unequal.
bool MaterialPropertyBlock::operator==(const MaterialPropertyBlock& other) const {
    if (version_ == other.version_) return true;
    if (comparedVersion_ != version_ || comparedWith_ != other.version_) {
        comparedVersion_ = version_;
        comparedWith_ = other.version_;
        comparedEqual_ = values_ == other.values_;
    }
    return comparedEqual_;
}

void MaterialPropertyBlock::Changed() {
    static std::uint64_t versions = 0;
    version_ = ++versions;
}

// Replacing a value keeps its place in the list; a new name goes to the end.
void MaterialPropertyBlock::Set(const std::string& name, Value value) {
    for (auto& [key, stored] : values_) {
        if (key == name) {
            if (SameBits(stored, value)) return;
            stored = value;
            Changed();
            return;
        }
    }
    values_.emplace_back(name, value);
    Changed();
}

void MaterialPropertyBlock::Clear() {
    // Clearing an empty block keeps its version, so a remembered comparison still holds.
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

// The pointer leads into the block's own storage, so use it before the next Set or Clear.
const MaterialPropertyBlock::Value* MaterialPropertyBlock::Find(const std::string& name) const {
    for (const auto& [key, stored] : values_) {
        if (key == name) return &stored;
    }
    return nullptr;
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    const Value* value = Find(name);
    return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f;
}

glm::vec4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    const Value* value = Find(name);
    return value && std::holds_alternative<glm::vec4>(*value) ? std::get<glm::vec4>(*value) : glm::vec4(0);
}

Texture* MaterialPropertyBlock::GetTexture(const std::string& name) const {
    const Value* value = Find(name);
    return value && std::holds_alternative<Texture*>(*value) ? std::get<Texture*>(*value) : nullptr;
}

bool MaterialPropertyBlock::HasProperty(const std::string& name) const { return Find(name) != nullptr; }

void MaterialPropertyBlock::Apply(Shader& shader, int firstUnit) const {
    int unit = firstUnit;
    for (const auto& [name, value] : values_) {
        const int location = shader.UniformLocation(name);
        if (location < 0) continue;
        // Each texture found in the shader takes the next unit, even a null one: from 12, two
        // textures get 12 and 13.
        SetShaderValue(shader, location, value, std::holds_alternative<Texture*>(value) ? unit++ : 0);
    }
    // This also sends what Material::Apply set before, so it must run even for an empty block.
    shader.SendValues();
}

}  // namespace engine
