#include "render/Shader.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "render/GL.h"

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

const char* const kSpriteFragment = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _OutputSaturation;
uniform float _FadeEnabled;
uniform float _CloseLimit;
uniform float _FarLimit;
uniform float _FadeDistance;
uniform float _FadeDistanceClose;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv) * color * _Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, _OutputSaturation);
    if (_FadeEnabled > 0.5) {
        float far = clamp((_FarLimit - worldZ) / max(_FadeDistance, 1e-5), 0.0, 1.0);
        float close = clamp((worldZ - _CloseLimit) / max(_FadeDistanceClose, 1e-5), 0.0, 1.0);
        c.a *= far * close;
    }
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

int Shader::UniformLocation(const std::string& uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, uniform.c_str());
    locations_.emplace(uniform, location);
    return location;
}

namespace {
std::map<std::string, std::unique_ptr<Shader>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>> shaders = [] {
        std::map<std::string, std::unique_ptr<Shader>> builtIn;
        builtIn["Sprites/Default"] = std::make_unique<Shader>("Sprites/Default", kVertex, kSpriteFragment);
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

}  // namespace engine
