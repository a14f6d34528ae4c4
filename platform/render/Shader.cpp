/*
 * Compiles GLSL programs on demand and sends them only the uniform values that changed. A Shader
 * holds its sources and, for the current GL context, one Program for each set of switches used.
 * For a draw, Use picks the program, the Set methods and ApplyGlobals stage values on it, and
 * SendValues compares these with what the program holds and sends the differences. The record of
 * the program in use is shared by all shaders, as are the registry of named shaders and the global
 * values. Locations and staged values belong to the program picked last, so Use has to come first.
 */
#include "render/Shader.h"

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec4.hpp>

#include "render/GL.h"
#include "render/Texture.h"

namespace engine {
namespace {

// viewUV divides by w and maps clip space from -1..1 to 0..1: x / w = -1 gives 0, and 1 gives 1.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec4 inColor;
uniform mat4 _MVP;
uniform vec4 _TextureScaleOffset;
out vec2 uv;
out vec4 color;
out float worldZ;
out vec2 viewUV;
void main() {
    gl_Position = _MVP * vec4(inPosition, 1.0);
    uv = inUV * _TextureScaleOffset.xy + _TextureScaleOffset.zw;
    color = inColor;
    worldZ = inPosition.z;
    viewUV = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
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

// First of three pieces joined into one source: it carries the "#version" line, and TrackFade has
// to follow it and precede the main that calls it.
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

// Each part in #ifdef leaves the colour as it is at its uniform's default (see SpriteSwitches).
const char* const kSpriteFragmentMain = R"(
void main() {
    vec4 c = texture(_MainTex, uv) * color * _Color;
#ifdef BLEND_COLOR
    c.rgb *= _BlendColor.rgb;
#endif
#ifdef SATURATION
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, _OutputSaturation);
#endif
#ifdef HUE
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
#endif
#ifdef TRACK_FADE
    c.a *= TrackFade(worldZ);
#endif
    fragColor = c;
}
)";

// The order fixes the bits given to Use: blend colour 1, saturation 2, hue 4, fade 8. Saturation
// with fade is therefore 10.
std::vector<Shader::Switch> SpriteSwitches() {
    return {{"_BlendColor", glm::vec4(1.0f), "BLEND_COLOR"},
            {"_OutputSaturation", 1.0f, "SATURATION"},
            {"_OutputHue", 0.0f, "HUE"},
            {"_FadeEnabled", 0.0f, "TRACK_FADE"}};
}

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

// Throws with GL's log, having deleted the object, when its compile or link step failed.
void CheckBuilt(GLuint object, GLenum status, void (*getStatus)(GLuint, GLenum, GLint*),
                void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*remove)(GLuint), const std::string& failure) {
    // Shaders and programs have matching query, log and delete functions in GL, so the caller
    // passes the set that fits the object.
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    // Zeroed so that it is a valid string even if GL writes nothing; a longer log is cut to fit.
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    remove(object);
    throw std::runtime_error(failure + log);
}

// The caller owns the shader object returned and has to delete it.
std::uint32_t Compile(GLenum stage, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    CheckBuilt(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
               "Shader " + name + " does not compile: ");
    return shader;
}

// The program in use in the context it was made current in, and the generation of what every
// shader believes its program holds (ForgetGLState starts a new one).
struct InUse {
    // Program 0 stands for none known. The generation starts at 1 and a new Program's
    // heldGeneration at 0, so the first SendValues on a program always starts with nothing held.
    std::uint32_t program = 0, context = 0;
    std::uint64_t generation = 1;
};
InUse& inUse() {
    static InUse state;
    return state;
}

// Uniform locations below this are held in a table by location; GL mostly hands out small ones, and
// larger ones (a driver's own numbering, or locations a shader sets itself) are held by key.
constexpr int kTableLocations = 256;

}  // namespace

// Makes no GL call, so a shader can be created before there is a context; compile errors only show
// at the first Use.
Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, std::vector<Switch> switches)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      switches_(std::move(switches)) {}

// Program ids mean something only in the context that made them. With another one current,
// deleting them could hit programs that are not ours.
Shader::~Shader() {
    if (context_ == CurrentGLContext()) DeletePrograms();
}

void Shader::DeletePrograms() {
    for (auto& [switchesOn, program] : programs_) {
        glDeleteProgram(program.id);
        // Its name may be handed out again to a program that is not in use.
        if (inUse().program == program.id && inUse().context == context_) inUse().program = 0;
    }
    programs_.clear();
    current_ = nullptr;
}

Shader::Program Shader::Build(std::uint32_t switchesOn) const {
    // The switches' names go right after the "#version" line, which must come first.
    std::string fragmentSource = fragmentSource_;
    std::string defines;
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        // The shift binds before the mask, so this tests bit i: with switchesOn = 5 the first and
        // third switches are defined.
        if (switchesOn >> i & 1u) defines += "#define " + switches_[i].define + "\n";
    }
    const std::size_t afterVersion = fragmentSource.find('\n');
    fragmentSource.insert(afterVersion == std::string::npos ? fragmentSource.size() : afterVersion + 1, defines);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource_, name_);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // GL keeps attached shaders until their program is deleted, so they can be given up now. Doing
    // it before the check leaves only the program to delete when linking fails.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    CheckBuilt(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
               "Shader " + name_ + " does not link: ");
    Program program;
    program.id = id;
    static constexpr const char* kCommon[] = {"_MVP", "_Color", "_TextureScaleOffset", "_OutputSaturation",
                                              "_FadeEnabled", "_OutputHue", "_BlendColor", "_MainTex"};
    // Checks only the number of names. Their order must follow the enum Common too, since
    // CommonLocation indexes by it.
    static_assert(std::size(kCommon) == static_cast<std::size_t>(Common::Count));
    for (std::size_t i = 0; i < program.common.size(); ++i) {
        // A uniform this variant does not have gets -1, which Stage later ignores.
        program.common[i] = glGetUniformLocation(id, kCommon[i]);
        program.locations.emplace(kCommon[i], program.common[i]);
    }
    return program;
}

void Shader::Use(std::uint32_t switchesOn) {
    if (context_ != CurrentGLContext()) {
        // Programs of another context went with it.
        programs_.clear();
        current_ = nullptr;
        context_ = CurrentGLContext();
    }
    // Drops bits that stand for no switch, so that equal programs share one key: with four
    // switches the default ~0u becomes 15, and with none it becomes 0. Shifting by 32 would be
    // undefined, hence the other branch.
    switchesOn &= switches_.size() < 32 ? (1u << switches_.size()) - 1 : ~0u;
    auto found = programs_.find(switchesOn);
    // Build runs before anything is added, so when it throws the map has no half-made entry and
    // the next Use tries again.
    if (found == programs_.end()) found = programs_.emplace(switchesOn, Build(switchesOn)).first;
    // Map entries do not move when others are added, so this pointer holds until programs_ is
    // cleared.
    current_ = &found->second;
    InUse& current = inUse();
    if (current.program == current_->id && current.context == context_) return;
    glUseProgram(current_->id);
    current.program = current_->id;
    current.context = context_;
}

void Shader::Stage(int location, UniformKind kind, const void* value, std::size_t floats) {
    if (location < 0 || current_ == nullptr) return;  // GL ignores a uniform the program does not have
    Uniform& uniform = UniformAt(*current_, location);
    // Unknown means never staged on this program, so each location enters the list once.
    if (uniform.kind == UniformKind::Unknown) current_->known.push_back(location);
    uniform.kind = kind;
    // The unused words are zeroed because two values are compared over all sixteen: a float fills
    // one word, a matrix all of them.
    uniform.staged = Value{kind, {}};
    std::memcpy(uniform.staged.bits.data(), value, floats * sizeof(std::uint32_t));
    uniform.isStaged = true;
}

// The location must not be negative, which Stage makes sure of. The reference may be broken by a
// later call that grows the table, so it is not kept. Location 255 is the last one in the table;
// 256 goes to the map.
Shader::Uniform& Shader::UniformAt(Program& program, int location) {
    if (location >= kTableLocations) return program.farUniforms[location];
    std::vector<Uniform>& uniforms = program.uniforms;
    if (static_cast<std::size_t>(location) >= uniforms.size()) uniforms.resize(static_cast<std::size_t>(location) + 1);
    return uniforms[static_cast<std::size_t>(location)];
}

// The glUniform calls act on the program GL has in use, so this has to be the one the location
// came from.
void Shader::Send(int location, const Value& value) {
    const auto* floats = reinterpret_cast<const float*>(value.bits.data());
    switch (value.kind) {
        case UniformKind::Float: glUniform1f(location, floats[0]); break;
        case UniformKind::Int: glUniform1i(location, static_cast<GLint>(value.bits[0])); break;
        case UniformKind::Vector: glUniform4fv(location, 1, floats); break;
        // Not transposed, as glm stores matrices by column just as GL expects them.
        case UniformKind::Matrix: glUniformMatrix4fv(location, 1, GL_FALSE, floats); break;
        case UniformKind::Unknown: break;
    }
}

void Shader::SendValues() {
    if (current_ == nullptr) return;
    Program& program = *current_;
    // Catches up with ForgetGLState. A cleared held value has the kind Unknown, which equals no
    // staged value, so everything is sent again.
    if (program.heldGeneration != inUse().generation) {
        for (Uniform& uniform : program.uniforms) uniform.held = {};
        for (auto& [location, uniform] : program.farUniforms) uniform.held = {};
        program.heldGeneration = inUse().generation;
    }
    for (const int location : program.known) {
        Uniform& uniform = UniformAt(program, location);
        // Not staged for this draw: the value of a program just linked.
        if (!uniform.isStaged) uniform.staged = Value{uniform.kind, {}};
        // Staging lasts for one draw. If a float is 0.5 in one draw and left out of the next two,
        // the first of those sends 0 and the second finds 0 already held and sends nothing.
        uniform.isStaged = false;
        if (uniform.held == uniform.staged) continue;
        Send(location, uniform.staged);
        uniform.held = uniform.staged;
    }
}

void Shader::SetFloat(int location, float value) { Stage(location, UniformKind::Float, &value, 1); }

void Shader::SetInt(int location, int value) { Stage(location, UniformKind::Int, &value, 1); }

void Shader::SetVector(int location, const glm::vec4& value) {
    Stage(location, UniformKind::Vector, glm::value_ptr(value), 4);
}

void Shader::SetMatrix(int location, const glm::mat4& value) {
    Stage(location, UniformKind::Matrix, glm::value_ptr(value), 16);
}

// Reaches every shader without a list of them: the next Use makes its program current again, and
// each program notices the new generation in its next SendValues.
void Shader::ForgetGLState() {
    inUse().program = 0;
    ++inUse().generation;
}

// Gives -1 before the first Use. The Set methods ignore that, so a caller need not test it.
int Shader::UniformLocation(std::string_view uniform) { return current_ ? LocationIn(*current_, uniform) : -1; }

int Shader::LocationIn(Program& program, std::string_view uniform) {
    auto found = program.locations.find(uniform);
    // A name that was not found is remembered as -1 as well, so asking again costs no GL call.
    if (found != program.locations.end()) return found->second;
    // GL needs a terminated string, which a string_view does not promise; the copy is made only on
    // the first lookup of a name.
    std::string name(uniform);
    const int location = glGetUniformLocation(program.id, name.c_str());
    program.locations.emplace(std::move(name), location);
    return location;
}

namespace {
// Filled on the first call. The shaders are held by pointer and nothing removes them, so a Shader*
// from Find or Register stays valid until the registry is destroyed at exit.
std::map<std::string, std::unique_ptr<Shader>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>> shaders = [] {
        std::map<std::string, std::unique_ptr<Shader>> builtIn;
        // Only this built-in shader has switches; the others compile to a single program each.
        builtIn["Sprites/Default"] = std::make_unique<Shader>(
            "Sprites/Default", kVertex, std::string(kSpriteFragmentHead) + kTrackFade + kSpriteFragmentMain, SpriteSwitches());
        builtIn["Unlit/VertexColor"] = std::make_unique<Shader>("Unlit/VertexColor", kVertex, kVertexColorFragment);
        builtIn["UI/Default"] = std::make_unique<Shader>("UI/Default", kVertex, kUIFragment);
        builtIn["Sprites/Mask"] = std::make_unique<Shader>("Sprites/Mask", kVertex, kMaskFragment);
        return builtIn;
    }();
    return shaders;
}
}  // namespace

Shader* Shader::Find(const std::string& name) {
    // An unknown name gives null, with no fallback shader.
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second.get();
}

Shader* Shader::Register(const std::string& name, std::string vertexSource, std::string fragmentSource) {
    auto& slot = Registry()[name];
    // When the name is taken, the new sources are dropped unread. Shaders added here get no
    // switches, so whatever Use is given picks the same program.
    if (!slot) slot = std::make_unique<Shader>(name, std::move(vertexSource), std::move(fragmentSource));
    return slot.get();
}

const char* Shader::DefaultVertexSource() { return kVertex; }
const char* Shader::TrackFadeSource() { return kTrackFade; }

namespace {
// Textures are held by plain pointer and not owned. Names are never erased, so whoever destroys a
// global texture first has to set its name to null or to another texture.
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

const float* Shader::FindGlobalFloat(const std::string& name) {
    const auto found = globals().floats.find(name);
    // The pointer leads into the map and stays valid, showing later values set under that name.
    return found == globals().floats.end() ? nullptr : &found->second;
}

float Shader::GetGlobalFloat(const std::string& name) {
    const float* value = FindGlobalFloat(name);
    // An unset name reads as 0, just like one set to 0; FindGlobalFloat tells them apart.
    return value ? *value : 0.0f;
}

Texture* Shader::GetGlobalTexture(const std::string& name) {
    const auto found = globals().textures.find(name);
    return found == globals().textures.end() ? nullptr : found->second;
}

bool Shader::ReadsGlobals() {
    if (programs_.empty() || context_ != CurrentGLContext()) return true;
    // Looks at every variant compiled so far, not only the one in use, as locations can be asked
    // of any linked program. The answer can change when a new global is set or another variant is
    // compiled.
    for (auto& [switchesOn, program] : programs_) {
        for (const auto& entry : globals().floats) {
            if (LocationIn(program, entry.first) >= 0) return true;
        }
        for (const auto& entry : globals().textures) {
            if (LocationIn(program, entry.first) >= 0) return true;
        }
    }
    return false;
}

// The shader must be in use. The values are only staged, so one staged afterwards for the same
// uniform replaces the global, and SendValues still has to follow.
void Shader::ApplyGlobals(Shader& shader, int firstUnit) {
    for (const auto& [name, value] : globals().floats) shader.SetFloat(shader.UniformLocation(name), value);
    int unit = firstUnit;
    for (const auto& [name, texture] : globals().textures) {
        const int location = shader.UniformLocation(name);
        // Skipped textures take no unit: from firstUnit 1, with the second of three names unread,
        // the first gets unit 1 and the third unit 2.
        if (location < 0 || texture == nullptr) continue;
        texture->Bind(unit);
        shader.SetInt(location, unit++);
    }
}

}  // namespace engine
