#pragma once
// A GLSL 3.30 program. Every program reads the same vertex layout (position, uv, colour) and the
// matrix uniform "_MVP"; the built-in ones are found by name.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/MaterialPropertyBlock.h"

namespace engine {

class Texture;

class Shader {
public:
    // A part of the fragment shader, compiled only where its preprocessor name is defined, that
    // leaves every colour as it was while its uniform holds the neutral value. A software
    // rasteriser runs every instruction of a program for every pixel, branches or not, so drawing
    // with the part left out is much cheaper.
    struct Switch {
        std::string uniform;
        ShaderValue neutral;
        std::string define;
    };

    Shader(std::string name, std::string vertexSource, std::string fragmentSource, std::vector<Switch> switches = {});
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<Switch>& switches() const { return switches_; }
    // Uses the program with the switches whose bits are set (bit i for switches()[i]), compiled on
    // first use in the current context; throws std::runtime_error with the GL log. A program
    // already in use is not made current again.
    void Use(std::uint32_t switchesOn = ~0u);
    // In the program in use; looked up by name without making a string, since every draw asks for
    // several.
    int UniformLocation(std::string_view uniform);
    // The uniforms every material sets, looked up once per program.
    enum class Common { MVP, Color, TextureScaleOffset, OutputSaturation, FadeEnabled, OutputHue, BlendColor, MainTex, Count };
    int CommonLocation(Common uniform) const { return current_ ? current_->common[static_cast<std::size_t>(uniform)] : -1; }
    // Stage a uniform value of this shader (a later value of the same uniform wins); SendValues
    // sends the staged values its program does not hold already. A program keeps its uniforms, so
    // batches of one material send only what changed; a uniform staged before but not for this
    // draw goes back to zero, as a program just linked holds it, so that no draw sees a value an
    // earlier one left (a tail without whammy values drawn after one with them).
    void SetFloat(int location, float value);
    void SetInt(int location, int value);
    void SetVector(int location, const glm::vec4& value);
    void SetMatrix(int location, const glm::mat4& value);
    // Sends the staged values to the program, which is in use.
    void SendValues();
    // Forgets which program is in use and the uniforms every shader holds, for when GL calls were
    // made that did not reach the driver.
    static void ForgetGLState();

    // "Sprites/Default": texture times vertex colour, with the highway's fade (_FadeEnabled,
    // _CloseLimit, _FarLimit, _FadeDistance, _FadeDistanceClose along world z), saturation
    // (_OutputSaturation, 0 grey to 1 own colours), a hue turn (_OutputHue, in turns: 0.5 is half
    // way round the colour wheel), a tint of the whole sprite (_BlendColor, white by default),
    // _TextureScaleOffset (xy scale, zw offset) and a material colour _Color. "Unlit/VertexColor": vertex colour only. "UI/Default": texture times
    // vertex colour with _Color.
    static Shader* Find(const std::string& name);
    // Adds a named shader that Find returns from now on (a name already taken keeps its shader,
    // which is returned, so materials never lose theirs); fragment shaders written
    // against DefaultVertexSource() receive uv, color, worldZ and viewUV (where the fragment lies in
    // the view drawn, 0 to 1 from the bottom-left corner).
    static Shader* Register(const std::string& name, std::string vertexSource, std::string fragmentSource);
    static const char* DefaultVertexSource();
    // GLSL of the highway fade uniforms and `float TrackFade(float worldZ)`, for fragment shaders
    // that fade like the sprites do.
    static const char* TrackFadeSource();

    // Values every material's shader receives when it reads them (a material's own value of the
    // same name wins): "_OutputHue", "_GlobalWhammyTexture".
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalTexture(const std::string& name, Texture* texture);
    // The global float of that name, or null when none is set.
    static const float* FindGlobalFloat(const std::string& name);
    static float GetGlobalFloat(const std::string& name);
    static Texture* GetGlobalTexture(const std::string& name);
    // Whether any of its programs reads any of the globals set so far (true until it has been used
    // on this context).
    bool ReadsGlobals();
    // Stages the globals on the shader in use; textures take units from firstUnit on.
    static void ApplyGlobals(Shader& shader, int firstUnit);

    // Vertex attribute slots.
    static constexpr int kPosition = 0, kUV = 1, kColor = 2;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // By uniform location, the value a program holds and the one staged, as bits (NaN and -0 kept
    // apart), with what kind of value each is.
    enum class UniformKind : std::uint8_t { Unknown, Float, Int, Vector, Matrix };
    struct Value {
        UniformKind kind = UniformKind::Unknown;
        std::array<std::uint32_t, 16> bits{};
        bool operator==(const Value&) const = default;
    };
    struct Uniform {
        Value held, staged;
        bool isStaged = false;
        UniformKind kind = UniformKind::Unknown;  // of the values staged so far
    };
    struct Program {
        std::uint32_t id = 0;
        std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations;
        std::array<int, static_cast<std::size_t>(Common::Count)> common{};
        std::vector<Uniform> uniforms;                  // by location, for the small ones
        std::unordered_map<int, Uniform> farUniforms;  // the others
        std::vector<int> known;  // every location ever staged, so that SendValues can zero those not staged
        std::uint64_t heldGeneration = 0;
    };
    Program Build(std::uint32_t switchesOn) const;
    void DeletePrograms();
    static int LocationIn(Program& program, std::string_view uniform);
    void Stage(int location, UniformKind kind, const void* value, std::size_t floats);
    static Uniform& UniformAt(Program& program, int location);
    static void Send(int location, const Value& value);

    std::string name_, vertexSource_, fragmentSource_;
    std::vector<Switch> switches_;
    std::map<std::uint32_t, Program> programs_;  // by the switches compiled in
    Program* current_ = nullptr;
    std::uint32_t context_ = 0;
};

}  // namespace engine
