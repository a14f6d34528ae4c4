#pragma once
// Materials renderers fall back on when they name none.
namespace engine {

class Material;

class RenderSettings {
public:
    static Material* defaultSpriteMaterial();       // "Sprites/Default"
    static Material* defaultVertexColorMaterial();  // "Unlit/VertexColor"
    static Material* defaultUIMaterial();           // "UI/Default"
};

}  // namespace engine
