#include "render/Shader.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "render/GL.h"
#include "render/Texture.h"

namespace engine {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec4 inColor;
uniform mat4 _MVP;
uniform vec4 _TextureScaleOffset;
out vec2 uv;
out vec4 color;
out float worldZ;
void main() {
    gl_Position = _MVP * vec4(inPosition, 1.0);
    uv = inUV * _TextureScaleOffset.xy + _TextureScaleOffset.zw;
    color = inColor;
    worldZ = inPosition.z;
}
)";

// The highway's fade along world z: how much of a fragment's alpha is left between the limits.
const char* const kTrackFade = R"(
uniform float _FadeEnabled;
uniform float _CloseLimit;
uniform float _FarLimit;
uniform float _FadeDistance;
uniform float _FadeDistanceClose;
float TrackFade(float z) {
    if (_FadeEnabled <= 0.5) return 1.0;
    float far = clamp((_FarLimit - z) / max(_FadeDistance, 1e-5), 0.0, 1.0);
    float close = clamp((z - _CloseLimit) / max(_FadeDistanceClose, 1e-5), 0.0, 1.0);
    return far * close;
}
)";

const char* const kSpriteFragmentHead = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _OutputSaturation;
uniform float _OutputHue;
uniform vec4 _BlendColor;
out vec4 fragColor;
)";

const char* const kSpriteFragmentMain = R"(
void main() {
    vec4 c = texture(_MainTex, uv) * color * _Color;
    c.rgb *= _BlendColor.rgb;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, _OutputSaturation);
    if (_OutputHue != 0.0) {
        // Turns the colour about the grey axis in YIQ space, which keeps its brightness.
        float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        float i = dot(c.rgb, vec3(0.596, -0.274, -0.322));
        float q = dot(c.rgb, vec3(0.211, -0.523, 0.312));
        float angle = _OutputHue * 6.2831853;
        float ci = i * cos(angle) - q * sin(angle);
        float cq = i * sin(angle) + q * cos(angle);
        c.rgb = clamp(vec3(y + 0.956 * ci + 0.621 * cq, y - 0.272 * ci - 0.647 * cq, y - 1.106 * ci + 1.703 * cq), 0.0, 1.0);
    }
    c.a *= TrackFade(worldZ);
    fragColor = c;
}
)";

const char* const kVertexColorFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = color * _Color; }
)";

const char* const kUIFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv) * color * _Color; }
)";

// Sprite masks: only the shape counts; fragments where the sprite is nearly transparent are dropped.
const char* const kMaskFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    if (c.a < 0.1) discard;
    fragColor = c;
}
)";

std::uint32_t Compile(GLenum stage, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("Shader " + name + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

Shader::~Shader() {
    if (program_ != 0 && context_ == CurrentGLContext()) glDeleteProgram(program_);
}

void Shader::Use() {
    if (program_ == 0 || context_ != CurrentGLContext()) {
        const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource_, name_);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource_, name_);
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            glDeleteProgram(program);
            throw std::runtime_error("Shader " + name_ + " does not link: " + log);
        }
        program_ = program;
        context_ = CurrentGLContext();
        locations_.clear();
    }
    glUseProgram(program_);
}

int Shader::UniformLocation(std::string_view uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    std::string name(uniform);
    const int location = glGetUniformLocation(program_, name.c_str());
    locations_.emplace(std::move(name), location);
    return location;
}

namespace {
std::map<std::string, std::unique_ptr<Shader>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>> shaders = [] {
        std::map<std::string, std::unique_ptr<Shader>> builtIn;
        builtIn["Sprites/Default"] = std::make_unique<Shader>(
            "Sprites/Default", kVertex, std::string(kSpriteFragmentHead) + kTrackFade + kSpriteFragmentMain);
        builtIn["Unlit/VertexColor"] = std::make_unique<Shader>("Unlit/VertexColor", kVertex, kVertexColorFragment);
        builtIn["UI/Default"] = std::make_unique<Shader>("UI/Default", kVertex, kUIFragment);
        builtIn["Sprites/Mask"] = std::make_unique<Shader>("Sprites/Mask", kVertex, kMaskFragment);
        return builtIn;
    }();
    return shaders;
}
}  // namespace

Shader* Shader::Find(const std::string& name) {
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second.get();
}

Shader* Shader::Register(const std::string& name, std::string vertexSource, std::string fragmentSource) {
    auto& slot = Registry()[name];
    if (!slot) slot = std::make_unique<Shader>(name, std::move(vertexSource), std::move(fragmentSource));
    return slot.get();
}

const char* Shader::DefaultVertexSource() { return kVertex; }
const char* Shader::TrackFadeSource() { return kTrackFade; }

namespace {
struct Globals {
    std::map<std::string, float> floats;
    std::map<std::string, Texture*> textures;
};
Globals& globals() {
    static Globals values;
    return values;
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) { globals().floats[name] = value; }
void Shader::SetGlobalTexture(const std::string& name, Texture* texture) { globals().textures[name] = texture; }

float Shader::GetGlobalFloat(const std::string& name) {
    const auto found = globals().floats.find(name);
    return found == globals().floats.end() ? 0.0f : found->second;
}

Texture* Shader::GetGlobalTexture(const std::string& name) {
    const auto found = globals().textures.find(name);
    return found == globals().textures.end() ? nullptr : found->second;
}

bool Shader::ReadsGlobals() {
    if (program_ == 0 || context_ != CurrentGLContext()) return true;
    for (const auto& entry : globals().floats) {
        if (UniformLocation(entry.first) >= 0) return true;
    }
    for (const auto& entry : globals().textures) {
        if (UniformLocation(entry.first) >= 0) return true;
    }
    return false;
}

void Shader::ApplyGlobals(Shader& shader, int firstUnit) {
    for (const auto& [name, value] : globals().floats) {
        const int location = shader.UniformLocation(name);
        if (location >= 0) glUniform1f(location, value);
    }
    int unit = firstUnit;
    for (const auto& [name, texture] : globals().textures) {
        const int location = shader.UniformLocation(name);
        if (location < 0 || texture == nullptr) continue;
        texture->Bind(unit);
        glUniform1i(location, unit++);
    }
}

}  // namespace engine
