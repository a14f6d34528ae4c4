/*
 * Builds each fallback material on the first call for it and returns that same object afterwards,
 * so a change made through one pointer reaches all its users.
 */
#include "render/RenderSettings.h"

#include "render/Material.h"
#include "render/Shader.h"

namespace engine {

Material* RenderSettings::defaultSpriteMaterial() {
    static Material material(Shader::Find("Sprites/Default"));
    return &material;
}

Material* RenderSettings::defaultVertexColorMaterial() {
    static Material material(Shader::Find("Unlit/VertexColor"));
    return &material;
}

Material* RenderSettings::defaultUIMaterial() {
    static Material material(Shader::Find("UI/Default"));
    return &material;
}

}  // namespace engine
