#pragma once
// A GLSL 3.30 program. Every program reads the same vertex layout (position, uv, colour) and the
// matrix uniform "_MVP"; the built-in ones are found by name.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Texture;

class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    // Compiles on first use in the current context; throws std::runtime_error with the GL log.
    void Use();
    // Looked up by name without making a string, since every draw asks for several.
    int UniformLocation(std::string_view uniform);

    // "Sprites/Default": texture times vertex colour, with the highway's fade (_FadeEnabled,
    // _CloseLimit, _FarLimit, _FadeDistance, _FadeDistanceClose along world z), saturation
    // (_OutputSaturation, 0 grey to 1 own colours), a hue turn (_OutputHue, in turns: 0.5 is half
    // way round the colour wheel), a tint of the whole sprite (_BlendColor, white by default),
    // _TextureScaleOffset (xy scale, zw offset) and a material colour _Color. "Unlit/VertexColor": vertex colour only. "UI/Default": texture times
    // vertex colour with _Color.
    static Shader* Find(const std::string& name);
    // Adds a named shader that Find returns from now on (a name already taken keeps its shader,
    // which is returned, so materials never lose theirs); fragment shaders written
    // against DefaultVertexSource() receive uv, color and worldZ.
    static Shader* Register(const std::string& name, std::string vertexSource, std::string fragmentSource);
    static const char* DefaultVertexSource();
    // GLSL of the highway fade uniforms and `float TrackFade(float worldZ)`, for fragment shaders
    // that fade like the sprites do.
    static const char* TrackFadeSource();

    // Values every material's shader receives when it reads them (a material's own value of the
    // same name wins): "_OutputHue", "_GlobalWhammyTexture".
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalTexture(const std::string& name, Texture* texture);
    static float GetGlobalFloat(const std::string& name);
    static Texture* GetGlobalTexture(const std::string& name);
    // Whether it reads any of the globals set so far (true until it has been used on this context).
    bool ReadsGlobals();
    // Sets the globals on the shader in use; textures take units from firstUnit on.
    static void ApplyGlobals(Shader& shader, int firstUnit);

    // Vertex attribute slots.
    static constexpr int kPosition = 0, kUV = 1, kColor = 2;

private:
    std::string name_, vertexSource_, fragmentSource_;
    std::uint32_t program_ = 0;
    std::uint32_t context_ = 0;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
