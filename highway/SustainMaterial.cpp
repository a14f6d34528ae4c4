#include "highway/SustainMaterial.h"

#include <string>

#include "render/Material.h"
#include "render/Shader.h"

namespace zanvel {
namespace {

// _uSustainProperties: (whammy slot, -1 for none, tail length in highway units, scroll distance, texture column
// of now / 1024). The whammy texture's columns are 5 ms apart, so a point d units down the tail
// shows the whammy of d / 7 seconds ago at the default note speed.
const char* const kSustainHead = R"(#version 330 core
in vec2 uv;
in vec4 color;
in float worldZ;
uniform sampler2D _MainTex;
uniform sampler2D _GlobalWhammyTexture;
uniform vec4 _Color;
uniform vec4 _uSustainProperties;
uniform vec4 _uUVProperties;
out vec4 fragColor;
)";

const char* const kSustainMain = R"(
void main() {
    vec2 st = uv;
    vec2 span = _uUVProperties.zw - _uUVProperties.xy;
    if (span.x > 0.0 && span.y > 0.0 && _uSustainProperties.x >= 0.0 && _uSustainProperties.y > 0.0) {
        float across = (uv.x - _uUVProperties.x) / span.x;
        float along = (uv.y - _uUVProperties.y) / span.y * _uSustainProperties.y;
        float column = _uSustainProperties.w - along / 7.0 / 5.12;
        float row = (_uSustainProperties.x + 0.5) / 24.0;
        float whammy = texture(_GlobalWhammyTexture, vec2(fract(column), row)).r;
        float wave = sin(6.2831853 * (along - _uSustainProperties.z) * 0.9);
        across += whammy * 0.3 * wave;
        if (across < 0.0 || across > 1.0) discard;
        st.x = _uUVProperties.x + across * span.x;
    }
    vec4 c = texture(_MainTex, st) * color * _Color;
    c.a *= TrackFade(worldZ);
    fragColor = c;
}
)";

}  // namespace

engine::Material* SustainMaterial() {
    static engine::Material material(engine::Shader::Register(
        "Highway/Sustain", engine::Shader::DefaultVertexSource(),
        std::string(kSustainHead) + engine::Shader::TrackFadeSource() + kSustainMain));
    return &material;
}

}  // namespace zanvel
